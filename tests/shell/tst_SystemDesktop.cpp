// The real desktop's opener: xdg-open's exit status, read without holding up the window. A
// stand-in xdg-open first on PATH plays a desktop with or without a program for the document.
#include "shell/Desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace brinvale;

namespace {

// An xdg-open that waits until the test lets it go, then ends with `status`.
void WriteOpener(const QString& folder, int status) {
    QFile script(folder + "/xdg-open");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\n"
                         "echo \"$1\" > \"%1/asked\"\n"
                         "while [ ! -e \"%1/go\" ]; do sleep 0.02; done\n"
                         "touch \"%1/done\"\n"
                         "exit %2\n")
                     .arg(folder)
                     .arg(status)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class TestSystemDesktop : public QObject {
    Q_OBJECT
private slots:
    void openerStatusTellsWhetherAnythingOpened_data();
    void openerStatusTellsWhetherAnythingOpened();
    void noOpenerAtAll();
};

void TestSystemDesktop::openerStatusTellsWhetherAnythingOpened_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("notOpened");
    QTest::newRow("opened") << 0 << false;
    QTest::newRow("no such file") << 2 << true;
    QTest::newRow("no program found") << 3 << true;
    QTest::newRow("the program failed") << 4 << true;
}

void TestSystemDesktop::openerStatusTellsWhetherAnythingOpened() {
    QFETCH(int, status);
    QFETCH(bool, notOpened);
    QTemporaryDir dir;
    WriteOpener(dir.path(), status);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
    SystemDesktop desktop;
    int told = 0;
    const QString address = "https://analysis.example/page?lin=pn%7CAnn%7C";
    // The call returns while the opener still runs.
    QVERIFY(desktop.OpenUrl(address, [&] { ++told; }));
    qputenv("PATH", path);
    QTRY_VERIFY(QFile::exists(dir.path() + "/asked"));
    QCOMPARE(told, 0);
    QFile asked(dir.path() + "/asked");
    QVERIFY(asked.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(asked.readAll()).trimmed(), address);
    QFile(dir.path() + "/go").open(QIODevice::WriteOnly);
    if (notOpened) {
        QTRY_COMPARE(told, 1);
    } else {
        // Time for its end to be seen.
        QTRY_VERIFY(QFile::exists(dir.path() + "/done"));
        QTest::qWait(300);
        QCOMPARE(told, 0);
    }
}

void TestSystemDesktop::noOpenerAtAll() {
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    SystemDesktop desktop;
    int told = 0;
    const bool started = desktop.OpenUrl("https://analysis.example/", [&] { ++told; });
    qputenv("PATH", path);
    QVERIFY(!started);
    QCOMPARE(told, 0);  // the caller says so, once
}

QTEST_MAIN(TestSystemDesktop)
#include "tst_SystemDesktop.moc"
