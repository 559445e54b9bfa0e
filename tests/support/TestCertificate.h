#pragma once
// A self-signed certificate for 127.0.0.1, made by `openssl` when a test asks for it, so that no
// certificate that could expire or leak lies in the repository.

#include <QByteArray>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

namespace brinvale::test {

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    QString error;  // why none could be made; empty when it was

    TestCertificate() {
        QTemporaryDir dir;
        const QString keyPath = dir.filePath("key.pem");
        const QString certPath = dir.filePath("cert.pem");
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                  "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", keyPath,
                                  "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1",
                                  "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
            openssl.exitCode() != 0) {
            error = "openssl failed: " + openssl.errorString() + " " +
                    QString::fromLocal8Bit(openssl.readAll());
            return;
        }
        QFile c(certPath), k(keyPath);
        if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) {
            error = "openssl wrote no certificate";
            return;
        }
        certificate = QSslCertificate(c.readAll(), QSsl::Pem);
        key = QSslKey(k.readAll(), QSsl::Ec, QSsl::Pem);
        if (certificate.isNull() || key.isNull()) error = "the certificate does not read";
    }
    bool Valid() const { return error.isEmpty(); }
};

}  // namespace brinvale::test
