// The network client against a loopback server: headers both ways, the body in chunks, HTTP
// error statuses, refused and broken connections, and the time-outs.
#include "shell/Errors.h"
#include "shell/HttpClient.h"
#include "support/LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QTest>

using namespace brinvale;
using namespace brinvale::test;

namespace {

QByteArray Pattern(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char('a' + (i * 7) % 26);
    return b;
}

}  // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    void headersBothWaysAndTheBodyInChunks();
    void errorStatusIsAnAnswer();
    void failures_data();
    void failures();
    void stalledBodyTimesOut();
};

void TestHttpClient::headersBothWaysAndTheBodyInChunks() {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route = LoopbackHttpServer::File(Pattern(50000));
    server.routes["f.bin"] = route;
    NetworkHttpClient client(5000);
    auto reply = client.Get(server.Url("f.bin"), {{"Range", "bytes=0-"}});
    QVERIFY(reply->WaitForHeaders());
    QCOMPARE(reply->Status(), 200);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests[0].headers.value("range"), QByteArray("bytes=0-"));
    // Header names are found whatever their case.
    QCOMPARE(reply->Header("Last-modified"), QString("Wed, 21 Oct 2026 07:28:00 GMT"));
    QCOMPARE(reply->Header("content-length"), QString("50000"));
    QCOMPARE(reply->Header("X-Missing"), QString());

    QList<qsizetype> sizes;
    QByteArray all;
    for (int guard = 0; guard < 10; ++guard) {
        HttpError e;
        const QByteArray chunk = reply->ReadChunk(20480, e);
        QVERIFY(!e);
        sizes << chunk.size();
        if (chunk.isEmpty()) break;
        all += chunk;
    }
    // Only the last chunk is short: a short one never comes from bytes still on the way.
    QCOMPARE(sizes, (QList<qsizetype>{20480, 20480, 9040, 0}));
    QCOMPARE(all, route.body);
    QVERIFY(!reply->Error());
}

void TestHttpClient::errorStatusIsAnAnswer() {
    LoopbackHttpServer server;
    NetworkHttpClient client(5000);
    auto reply = client.Get(server.Url("missing.txt"), {});
    QVERIFY(reply->WaitForHeaders());
    QCOMPARE(reply->Status(), 404);
    QCOMPARE(reply->Header("Last-modified"), QString());
}

void TestHttpClient::failures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("headers");  // the response headers came before the failure
    QTest::newRow("nothing listens") << "refused" << Err::DeviceIO << false;
    QTest::newRow("no http address") << "ftp" << Err::DeviceIO << false;
    QTest::newRow("no address at all") << "garbage" << Err::DeviceIO << false;
    QTest::newRow("server never answers") << "silent" << Err::TimeOut << false;
    QTest::newRow("body cut short") << "short" << Err::DeviceIO << true;
}

void TestHttpClient::failures() {
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(bool, headers);
    LoopbackHttpServer server;
    LoopbackHttpServer::Route silent;
    silent.silent = true;
    server.routes["silent"] = silent;
    LoopbackHttpServer::Route cut = LoopbackHttpServer::File(Pattern(1000));
    cut.announced = 8000;
    server.routes["short"] = cut;

    QString url = server.Url(kind);
    if (kind == "refused") {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        url = QString("http://127.0.0.1:%1/x").arg(closed.serverPort());
        closed.close();
    } else if (kind == "ftp") {
        url = "ftp://127.0.0.1/x";
    } else if (kind == "garbage") {
        url = "not an address";
    }
    NetworkHttpClient client(1500);
    auto reply = client.Get(url, {});
    QCOMPARE(reply->WaitForHeaders(), headers);
    HttpError e;
    QByteArray chunk;
    for (int guard = 0; guard < 5 && !e; ++guard) {
        chunk = reply->ReadChunk(20480, e);
        if (!e && chunk.isEmpty()) break;
    }
    QCOMPARE(e.number, number);
    QVERIFY(!e.description.isEmpty());
    QCOMPARE(reply->Error().number, number);
}

void TestHttpClient::stalledBodyTimesOut() {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route stall = LoopbackHttpServer::File(Pattern(30000));
    stall.stallAfter = 100;
    server.routes["stall"] = stall;
    NetworkHttpClient client(300);
    auto reply = client.Get(server.Url("stall"), {});
    QVERIFY(reply->WaitForHeaders());
    HttpError e;
    const QByteArray chunk = reply->ReadChunk(20480, e);
    QCOMPARE(e.number, Err::TimeOut);
    QCOMPARE(e.description, ErrorDescription(Err::TimeOut));
    QVERIFY(chunk.isEmpty());
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_HttpClient.moc"
