#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of the update check: one request per
// connection, answers from a table of routes, and records every request it was sent. Given a
// certificate it speaks https.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QSslServer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

#include "support/TestCertificate.h"

namespace brinvale::test {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;  // besides Content-Length
        qint64 announced = -1;       // Content-Length sent; -1: the body's size
        bool noContentLength = false;
        qint64 stallAfter = -1;      // body bytes sent before the server goes quiet for good
        bool silent = false;         // accepts the request and never answers
        int trickleMs = 0;           // sends `trickleBytes` of the body every so often
        int trickleBytes = 1;
        bool trickleHead = false;    // ... and of the status line and headers as well
    };
    struct Request {
        QString path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
    };

    // A plain file as a web server gives it, with a Last-Modified header.
    static Route File(const QByteArray& body) {
        Route r;
        r.body = body;
        r.headers = {{"Last-Modified", "Wed, 21 Oct 2026 07:28:00 GMT"}};
        return r;
    }

    // Plain http, or https with `tls`.
    explicit LoopbackHttpServer(const TestCertificate* tls = nullptr) {
        if (tls) {
            auto ssl = std::make_unique<QSslServer>();
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.setLocalCertificate(tls->certificate);
            c.setPrivateKey(tls->key);
            ssl->setSslConfiguration(c);
            server_ = std::move(ssl);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        server_->listen(QHostAddress::LocalHost, 0);
        // Emitted once a connection is ready: for https, after its handshake.
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(),
                         [this] {
                             while (QTcpSocket* s = server_->nextPendingConnection()) Serve(s);
                         });
    }

    // "http://127.0.0.1:<port>/<path>" (https with a certificate)
    QString Url(const QString& path = {}) const {
        return QString("%1://127.0.0.1:%2/%3")
            .arg(qobject_cast<QSslServer*>(server_.get()) ? "https" : "http")
            .arg(server_->serverPort())
            .arg(path);
    }

    QMap<QString, Route> routes;  // by path, without the leading "/"
    QList<Request> requests;

    QStringList Paths() const {
        QStringList out;
        for (const Request& r : requests) out << r.path;
        return out;
    }

private:
    void Serve(QTcpSocket* socket) {
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->clear();
            Request req;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.path = QString::fromLatin1(first.value(1)).mid(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    req.headers[lines[i].left(colon).trimmed().toLower()] =
                        lines[i].mid(colon + 1).trimmed();
            }
            requests << req;
            Route missing;
            missing.status = 404;
            missing.body = "not here";
            Answer(socket, routes.value(req.path, missing));
        });
    }

    void Answer(QTcpSocket* socket, const Route& r) {
        if (r.silent) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
        for (const auto& [name, value] : r.headers) head += name + ": " + value + "\r\n";
        if (!r.noContentLength)
            head += "Content-Length: " +
                    QByteArray::number(r.announced >= 0 ? r.announced : r.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        if (r.trickleMs > 0) {
            Trickle(socket, r.trickleHead ? head + r.body : r.body, r.trickleMs, r.trickleBytes);
            if (!r.trickleHead) socket->write(head);
            return;
        }
        socket->write(head);
        if (r.stallAfter >= 0) {
            socket->write(r.body.left(r.stallAfter));
            return;  // stays open and quiet
        }
        socket->write(r.body);
        socket->disconnectFromHost();
    }

    // A few bytes at a time, then the connection closes.
    static void Trickle(QTcpSocket* socket, const QByteArray& bytes, int everyMs, int step) {
        auto* timer = new QTimer(socket);
        auto* sent = new qsizetype(0);
        QObject::connect(timer, &QObject::destroyed, [sent] { delete sent; });
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent, step] {
            if (*sent >= bytes.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(bytes.mid(*sent, step));
            *sent += step;
        });
        timer->start(everyMs);
    }

    std::unique_ptr<QTcpServer> server_;
};

}  // namespace brinvale::test
