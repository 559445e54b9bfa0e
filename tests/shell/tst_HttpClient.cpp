// The network client against loopback servers: headers both ways, the body in chunks, HTTP
// error statuses, refused and broken connections, the time-outs and deadlines, https with a
// certificate made for the test, and redirects.
#include "shell/Errors.h"
#include "shell/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificate.h"

#include <QElapsedTimer>
#include <QTest>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// The step 7 and the 26 letters share no factor, so the text runs a, h, o, v, c and repeats only
// after 26 bytes. A lost chunk of 20480 bytes would shift the rest by 18 places (20480 = 787 * 26
// + 18), so comparing with the pattern shows misplaced bytes as well as a wrong length.
QByteArray Pattern(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char('a' + (i * 7) % 26);
    return b;
}

// Reads the body to its end; the error of a failed read, if any.
QByteArray ReadAll(HttpReply& reply, HttpError& e) {
    QByteArray all;
    // An empty chunk without an error is the end of the body. On an error the bytes gathered so
    // far are still returned, and only e tells the caller that they are incomplete.
    for (;;) {
        const QByteArray chunk = reply.ReadChunk(20480, e);
        if (e || chunk.isEmpty()) return all;
        all += chunk;
    }
}

}  // namespace

// The values of HttpLimits are, in order, the quiet time-out and the deadline, both in
// milliseconds, and the minimum rate in bytes a second that lengthens the deadline for an
// announced body. A rate of 0 leaves the deadline fixed.
class TestHttpClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void headersBothWaysAndTheBodyInChunks();
    void errorStatusIsAnAnswer();
    void failures_data();
    void failures();
    void stalledBodyTimesOut();
    void largeBodyAtFullSpeed();
    void deadlineEndsATrickle_data();
    void deadlineEndsATrickle();
    void deadlineGrowsWithTheAnnouncedBody_data();
    void deadlineGrowsWithTheAnnouncedBody();
    void httpsTrustsTheGivenCertificateOnly_data();
    void httpsTrustsTheGivenCertificateOnly();
    void redirectsKeepTheirScheme_data();
    void redirectsKeepTheirScheme();

private:
    // Both are shared by the tests and never changed: own_ is what the https servers present,
    // other_ is a valid certificate that no server here uses.
    const TestCertificate own_, other_;
};

// Qt Test runs this first and skips the other tests if it fails, so a certificate that could not
// be made is reported as such and not as a failed https connection.
void TestHttpClient::initTestCase() {
    QVERIFY2(own_.Valid() && other_.Valid(), qPrintable(own_.error + other_.error));
}

void TestHttpClient::headersBothWaysAndTheBodyInChunks() {
    LoopbackHttpServer server;
    // The map gets a copy, so route.body stays at hand for the comparison at the end.
    LoopbackHttpServer::Route route = LoopbackHttpServer::File(Pattern(50000));
    server.routes["f.bin"] = route;
    NetworkHttpClient client;
    auto reply = client.Get(server.Url("f.bin"), {{"Range", "bytes=0-"}});
    QVERIFY(reply->WaitForHeaders());
    QCOMPARE(reply->Status(), 200);
    QVERIFY(!reply->Secure());
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests[0].headers.value("range"), QByteArray("bytes=0-"));
    // Header names are found whatever their case.
    QCOMPARE(reply->Header("Last-modified"), QString("Wed, 21 Oct 2026 07:28:00 GMT"));
    QCOMPARE(reply->Header("content-length"), QString("50000"));
    // A header the server did not send reads as an empty string and is no error.
    QCOMPARE(reply->Header("X-Missing"), QString());

    QList<qsizetype> sizes;
    QByteArray all;
    // The guard turns a client that never reports the end into a failed comparison of sizes
    // instead of an endless loop. 50000 bytes need four reads: 20480, 20480, the remaining 9040,
    // and the empty one that marks the end.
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

// WaitForHeaders tells whether an answer came, not whether it was a good one: a 404 gives true,
// and the caller has to look at Status().
void TestHttpClient::errorStatusIsAnAnswer() {
    LoopbackHttpServer server;
    NetworkHttpClient client;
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

// The kind doubles as the route's name: "silent" and "short" are served under it, while the other
// three replace the address altogether.
void TestHttpClient::failures() {
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(bool, headers);
    LoopbackHttpServer server;
    LoopbackHttpServer::Route silent;
    silent.silent = true;
    server.routes["silent"] = silent;
    LoopbackHttpServer::Route cut = LoopbackHttpServer::File(Pattern(1000));
    // The head promises 8000 bytes and the body has 1000, so the headers arrive in order and the
    // failure can only show while reading.
    cut.announced = 8000;
    server.routes["short"] = cut;

    QString url = server.Url(kind);
    if (kind == "refused") {
        // Port 0 lets the system pick a free port. Once the socket is closed nothing listens on
        // that number, and the connection is refused.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        url = QString("http://127.0.0.1:%1/x").arg(closed.serverPort());
        closed.close();
    } else if (kind == "ftp") {
        url = "ftp://127.0.0.1/x";
    } else if (kind == "garbage") {
        url = "not an address";
    }
    NetworkHttpClient client;
    // The 30 second deadline is far off, so it is the quiet time-out of 1500 ms that ends the wait
    // for the silent server.
    auto reply = client.Get(url, {}, HttpLimits{1500, 30000, 0});
    QCOMPARE(reply->WaitForHeaders(), headers);
    HttpError e;
    QByteArray chunk;
    // Bytes may still be handed out before the failure, so the loop reads on until the error
    // comes. A body that ended without one would leave the number at 0 and fail the comparison
    // below.
    for (int guard = 0; guard < 5 && !e; ++guard) {
        chunk = reply->ReadChunk(20480, e);
        if (!e && chunk.isEmpty()) break;
    }
    QCOMPARE(e.number, number);
    QVERIFY(!e.description.isEmpty());
    // The reply keeps the error after the failing read has reported it.
    QCOMPARE(reply->Error().number, number);
}

void TestHttpClient::stalledBodyTimesOut() {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route stall = LoopbackHttpServer::File(Pattern(30000));
    // The server falls silent after 100 of the 30000 bytes. The read asks for 20480, keeps
    // waiting, and after 300 quiet milliseconds fails without handing out the 100 bytes it had.
    stall.stallAfter = 100;
    server.routes["stall"] = stall;
    NetworkHttpClient client;
    auto reply = client.Get(server.Url("stall"), {}, HttpLimits{300, 30000, 0});
    QVERIFY(reply->WaitForHeaders());
    HttpError e;
    const QByteArray chunk = reply->ReadChunk(20480, e);
    QCOMPARE(e.number, Err::TimeOut);
    QCOMPARE(e.description, ErrorDescription(Err::TimeOut));
    QVERIFY(chunk.isEmpty());
}

// Served as fast as loopback goes, the body is far larger than the bytes the network layer may
// hold ahead of the reader: the reads must keep freeing that room.
void TestHttpClient::largeBodyAtFullSpeed() {
    LoopbackHttpServer server;
    // 5 MiB is 256 full chunks of 20480 bytes. If reading did not make room for more, the transfer
    // would stand still and end in the 2 second quiet time-out.
    const QByteArray body = Pattern(5 * 1024 * 1024);
    server.routes["big"] = LoopbackHttpServer::File(body);
    NetworkHttpClient client;
    auto reply = client.Get(server.Url("big"), {}, HttpLimits{2000, 30000, 0});
    QVERIFY(reply->WaitForHeaders());
    HttpError e;
    const QByteArray all = ReadAll(*reply, e);
    QVERIFY2(!e, qPrintable(QString("%1 after %2 bytes").arg(e.description).arg(all.size())));
    QCOMPARE(all.size(), body.size());
    QVERIFY(all == body);
}

// A byte every 200 ms. Headers that trickle show no progress and meet the quiet time-out; a
// body that trickles never trips it, and the deadline ends it.
void TestHttpClient::deadlineEndsATrickle_data() {
    QTest::addColumn<bool>("head");
    QTest::newRow("headers trickle") << true;
    QTest::newRow("body trickles") << false;
}

// Forty bytes at 200 ms each would take 8 seconds. With trickling headers the quiet limit of 1000
// ms comes first; in the other row each byte restarts it, and the 1500 ms deadline cuts the body
// short.
void TestHttpClient::deadlineEndsATrickle() {
    QFETCH(bool, head);
    LoopbackHttpServer server;
    LoopbackHttpServer::Route trickle = LoopbackHttpServer::File(Pattern(40));
    trickle.trickleMs = 200;
    trickle.trickleHead = head;
    server.routes["t"] = trickle;
    NetworkHttpClient client;
    auto reply = client.Get(server.Url("t"), {}, HttpLimits{1000, 1500, 0});
    QCOMPARE(reply->WaitForHeaders(), !head);
    HttpError e;
    const QByteArray body = ReadAll(*reply, e);
    QCOMPARE(e.number, Err::TimeOut);
    QCOMPARE(reply->Error().number, Err::TimeOut);
    QVERIFY(body.size() < 40);
}

// 200 KB at 100 KB a second outlasts a fixed deadline of half a second, not one that allows
// 40 KB a second on top of it.
void TestHttpClient::deadlineGrowsWithTheAnnouncedBody_data() {
    QTest::addColumn<qint64>("minimumRate");
    QTest::addColumn<int>("number");
    QTest::newRow("fixed deadline") << qint64(0) << Err::TimeOut;
    QTest::newRow("deadline scales") << qint64(40000) << 0;
}

// Twenty portions of 10000 bytes, 100 ms apart, take about 2 seconds. With rate 0 the limit stays
// at 500 ms; with 40000 it becomes 500 ms + 200000 / 40000 s = 5.5 s. The gaps stay well below the
// quiet limit of 1000 ms in both rows.
void TestHttpClient::deadlineGrowsWithTheAnnouncedBody() {
    QFETCH(qint64, minimumRate);
    QFETCH(int, number);
    LoopbackHttpServer server;
    LoopbackHttpServer::Route steady = LoopbackHttpServer::File(Pattern(200000));
    steady.trickleMs = 100;
    steady.trickleBytes = 10000;
    server.routes["s"] = steady;
    NetworkHttpClient client;
    auto reply = client.Get(server.Url("s"), {}, HttpLimits{1000, 500, minimumRate});
    QVERIFY(reply->WaitForHeaders());
    HttpError e;
    const QByteArray body = ReadAll(*reply, e);
    QCOMPARE(e.number, number);
    if (!e) QVERIFY(body == steady.body);
}

void TestHttpClient::httpsTrustsTheGivenCertificateOnly_data() {
    QTest::addColumn<QString>("trust");
    QTest::addColumn<bool>("answered");
    QTest::newRow("the server's certificate") << "own" << true;
    QTest::newRow("another certificate") << "other" << false;
    QTest::newRow("the system's authorities") << "system" << false;
}

void TestHttpClient::httpsTrustsTheGivenCertificateOnly() {
    QFETCH(QString, trust);
    QFETCH(bool, answered);
    LoopbackHttpServer server(&own_);
    server.routes["f"] = LoopbackHttpServer::File(Pattern(30000));
    // The "system" row leaves the list empty, so the client falls back on the system's
    // authorities, which do not know a certificate made for this run.
    QList<QSslCertificate> trusted;
    if (trust == "own") trusted = {own_.certificate};
    if (trust == "other") trusted = {other_.certificate};
    NetworkHttpClient client(trusted);
    QVERIFY(server.Url("f").startsWith("https://"));
    auto reply = client.Get(server.Url("f"), {}, HttpLimits{3000, 30000, 0});
    QCOMPARE(reply->WaitForHeaders(), answered);
    QCOMPARE(reply->Secure(), answered);
    HttpError e;
    const QByteArray body = ReadAll(*reply, e);
    if (answered) {
        QVERIFY(!e);
        QVERIFY(body == Pattern(30000));
    } else {
        QCOMPARE(e.number, Err::DeviceIO);
        // The certificate is checked before the request is sent, so a refused server never learns
        // what was asked for.
        QVERIFY(server.requests.isEmpty());
    }
}

void TestHttpClient::redirectsKeepTheirScheme_data() {
    QTest::addColumn<bool>("fromHttps");
    QTest::addColumn<bool>("toHttps");
    QTest::newRow("http to http") << false << false;
    QTest::newRow("https to https") << true << true;
    QTest::newRow("http to https") << false << true;
    QTest::newRow("https to http") << true << false;
}

void TestHttpClient::redirectsKeepTheirScheme() {
    QFETCH(bool, fromHttps);
    QFETCH(bool, toHttps);
    // Both https ends present own_, which the client trusts, so a failure in the mixed rows comes
    // from the change of scheme and not from the certificate.
    LoopbackHttpServer from(fromHttps ? &own_ : nullptr), to(toHttps ? &own_ : nullptr);
    to.routes["target"] = LoopbackHttpServer::File(Pattern(6000));
    LoopbackHttpServer::Route moved;
    moved.status = 302;
    moved.body = "moved";
    moved.headers = {{"Location", to.Url("target").toLatin1()}};
    from.routes["start"] = moved;
    NetworkHttpClient client({own_.certificate});
    auto reply = client.Get(from.Url("start"), {}, HttpLimits{3000, 30000, 0});
    const bool followed = fromHttps == toHttps;
    QCOMPARE(reply->WaitForHeaders(), followed);
    HttpError e;
    const QByteArray body = ReadAll(*reply, e);
    if (followed) {
        QCOMPARE(reply->Status(), 200);
        QVERIFY(!e);
        QVERIFY(body == Pattern(6000));
        QCOMPARE(reply->Secure(), fromHttps);
    } else {
        // A change of scheme is refused in both directions. The reply then counts as not secure
        // even where the first server was https, and the target is never contacted.
        QCOMPARE(e.number, Err::DeviceIO);
        QVERIFY(!reply->Secure());
        QVERIFY(to.requests.isEmpty());
    }
}

// The client needs an event loop but no windows, so the test runs without a display.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_HttpClient.moc"
