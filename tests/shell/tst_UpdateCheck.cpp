// The update check in the start window, offscreen, against two loopback update sites (the
// first https with a certificate made for the test, the second plain http, as the real ones):
// the log, the question, the download with its progress, Stop, the time-outs and deadlines,
// and the checked start of the installer.
#include "shell/HttpClient.h"
#include "shell/Settings.h"
#include "shell/UpdateCheck.h"
#include "SecondVolume.h"
#include "shell/dlgSplash.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificate.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

using Route = LoopbackHttpServer::Route;

// Each byte depends on its position (7, 38, 69 and so on), and because 31 is odd the pattern runs
// through all 256 byte values before it repeats. Chunks lost or written twice change the length or
// the checksum. At 5 MiB the product i * 31 is about 163 million, still well inside an int.
QByteArray Installer(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(i * 31 + 7);
    return b;
}

QString Sha256(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// An address where nothing listens.
QString ClosedSite() {
    // Port 0 lets the system pick a free port. It has to be read while s is alive; s closes the
    // port when it goes out of scope, so a later connection finds no listener.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return QString("http://127.0.0.1:%1/").arg(s.serverPort());
}

// One certificate for the whole run: openssl takes a moment.
const TestCertificate& Certificate() {
    // Built on the first call and kept until the program ends, so the pointer handed to site1
    // outlives every Fixture.
    static const TestCertificate c;
    return c;
}

// Short limits, so that a trickle is cut off in seconds: 3 s for the probe and the version
// file; 5 s plus one second a MiB for the installer.
const UpdateLimits kLimits{{1500, 3000, 0}, {3000, 5000, 1 << 20}};

// The order of the members matters, as each is built from those above it: w takes m, check takes
// m, http and w, and sites asks both servers for their addresses. The client is given the test
// certificate so that it can accept site1. Tests change routes, sites and the expected answers
// first, then call Run once and look at what is left in the window, the prompter and the servers.
struct Fixture : StandIns<0> {
    ModBrinvale m;
    dlgSplash w{m, services};
    LoopbackHttpServer site1{&Certificate()}, site2;
    NetworkHttpClient http{{Certificate().certificate}};
    UpdateCheck check{m, services, http, w, ProgramVersion{1, 20, 0}, kLimits};
    QStringList sites{site1.Url("files/docs/quorndell/"), site2.Url()};
    bool ended = false;
    const QString cwd = QDir::currentPath();

    Fixture() {
        settings.Set(SettingsApp, SectionOptions, "ShowMessage", "12000");
        // Without a certificate the https site cannot serve, so the whole run is aborted with the
        // reason. A QVERIFY here would only leave the constructor and let the test go on.
        if (!Certificate().Valid()) qFatal("%s", qPrintable(Certificate().error));
    }
    // Runs as well when a failed QVERIFY returns early from a test. The working directory is put
    // back before the folder is removed, so the removal does not start from inside it.
    ~Fixture() {
        QDir::setCurrent(cwd);
        QDir(check.DownloadFolder()).removeRecursively();  // kept by a finished download
    }

    // Routes are keyed by path without a leading slash. site1 is addressed below kBase and so
    // needs it as base; site2 is addressed at its root and takes the default.
    void Offer(LoopbackHttpServer& site, const QByteArray& versionFile, const QString& base = {}) {
        site.routes[base + "brinvaleversion.txt"] = LoopbackHttpServer::File(versionFile);
    }
    // Runs the check inside the window's own start. The sites are copied to m only here, so a test
    // may still replace an entry of sites before calling Run. EndNowCalled is caught within the
    // callback, which lets RunMain finish normally and leaves ended as the sign that the program
    // would have closed.
    void Run() {
        w.RunMain(QDir::tempPath(), ProgramVersion{1, 20, 0}, [&](StartWindow&) {
            m.UpdateSites = sites;
            try {
                check.Run();
            } catch (const EndNowCalled&) {
                ended = true;
            }
        });
    }
    // Reads the lines from the list widget itself, top to bottom, so the tests compare what the
    // user sees.
    QStringList Log() const {
        QStringList out;
        for (int i = 0; i < w.lstLog->count(); ++i) out << w.lstLog->item(i)->text();
        return out;
    }
};

// Must stay the same as the path given to site1 in Fixture::sites, or the routes are never hit.
// The closing slash is needed because file names are appended directly.
const char* kBase = "files/docs/quorndell/";

}  // namespace

// Lets Route be a column of a test table and be read by QFETCH. The macro has to stand outside
// every namespace, with the full name, and before the first addColumn<Route>.
Q_DECLARE_METATYPE(brinvale::test::LoopbackHttpServer::Route)

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void secondSiteOffersTheUpdate();
    void question_data();
    void question();
    void sitesThatGiveNothing_data();
    void sitesThatGiveNothing();
    void download_data();
    void download();
    void installerOnAFullDiskIsNeverStarted_data();
    void installerOnAFullDiskIsNeverStarted();
};

void TestUpdateCheck::secondSiteOffersTheUpdate() {
    Fixture f;
    // The same version as the running 1.20.0, so the first site counts as up-to-date and the check
    // moves on to the second.
    f.Offer(f.site1, "1,20,0\r\nSame\r\n", kBase);
    f.Offer(f.site2, "1,21,0\r\nBetter\r\n");
    // Only a part of the text is needed to match a question; the full wording is compared after
    // the run.
    f.prompter.Expect("Version 1.21.0 is available", Answer::No);
    f.Run();
    QCOMPARE(f.Log(), (QStringList{"Checking internet", "- connected", "- contacting ZEMB website",
                                   "Checking for updates", "The latest version is 1.20.0",
                                   "Your version of Brinvale is up-to-date",
                                   "- contacting Tregarth website", "Checking for updates",
                                   "Version 1.21.0 is available for download"}));
    QCOMPARE(f.prompter.shown,
             QStringList{"Version 1.21.0 is available for download\r\n\r\nBetter\r\n\r\n"
                         "Do you want to download and install the update\r\n"
                         "from the Tregarth website?"});
    QCOMPARE(f.prompter.buttonSets.front(), Buttons::YesNo);
    QVERIFY(f.prompter.unexpected.isEmpty());
    // Probe then fetch on each site; the probe asks for the body from its first byte. After No
    // nothing is downloaded and the start goes on.
    const QString v = QString(kBase) + "brinvaleversion.txt";
    QCOMPARE(f.site1.Paths(), (QStringList{v, v}));
    QCOMPARE(f.site1.requests[0].headers.value("range"), QByteArray("bytes=0-"));
    QCOMPARE(f.site2.Paths(), (QStringList{"brinvaleversion.txt", "brinvaleversion.txt"}));
    QVERIFY(f.desktop.started.isEmpty());
    QVERIFY(!f.w.fraDownload->isVisible());
    // A child widget reports itself invisible when its window is hidden. The visible button shows
    // that the window is still open, so the hidden download frame above is a real result.
    QVERIFY(f.w.cmdLaunch->isVisible());
}

// The first three fields are the version, and each field after them becomes one line of notes.
// Quotes keep a comma inside a field, while the unquoted "Notes, two" splits into two lines and
// loses its space. Without notes the blank lines around them remain, hence three line breaks in a
// row.
void TestUpdateCheck::question_data() {
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<QString>("question");
    const QString ask =
        "Do you want to download and install the update\r\nfrom the ZEMB website?";
    QTest::newRow("no notes") << QByteArray("1,20,1\r\n")
                              << "Version 1.20.1 is available for download\r\n\r\n\r\n" + ask;
    QTest::newRow("quoted and unquoted commas")
        << QByteArray("1,20,1\r\n\"Deals, faster\"\r\nNotes, two\r\n")
        << "Version 1.20.1 is available for download\r\n\r\nDeals, faster\r\nNotes\r\ntwo\r\n\r\n" +
               ask;
    // 2.0.7 counts as newer than 1.20.0 although 0 is below 20: the first number decides. The
    // spaces after the commas do not reach the question.
    QTest::newRow("numbers as read") << QByteArray("2, 0, 7")
                                     << "Version 2.0.7 is available for download\r\n\r\n\r\n" + ask;
}

// The first site offers a newer version: the second is not asked.
void TestUpdateCheck::question() {
    QFETCH(QByteArray, versionFile);
    QFETCH(QString, question);
    Fixture f;
    f.Offer(f.site1, versionFile, kBase);
    // Higher than the version in any row, so a check that looked for the newest of both sites
    // would show a different question.
    f.Offer(f.site2, "9,0,0");
    f.prompter.Expect("", Answer::No);
    f.Run();
    QCOMPARE(f.prompter.shown, QStringList{question});
    QVERIFY(f.site2.requests.isEmpty());
    QCOMPARE(f.Log().filter("contacting").size(), 1);
}

void TestUpdateCheck::sitesThatGiveNothing_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QStringList>("log");  // the first site's lines after "- contacting"
    // The body offers a newer version, so the version cannot be why this site is passed over.
    Route noDate;
    noDate.body = "1,21,0";
    QTest::newRow("no Last-modified")
        << noDate << QStringList{"- can't access ZEMB website at present"};
    Route missing = LoopbackHttpServer::File("gone");
    missing.status = 404;
    // The log is compared as whole lines, so the digits that follow "present" without a space are
    // part of the expected text.
    QTest::newRow("version file missing")
        << missing
        << QStringList{"- can't access ZEMB website at present194",
                       "Update information could not be found"};
    QTest::newRow("one byte") << LoopbackHttpServer::File("1")
                              << QStringList{"Update information could not be found"};
    QTest::newRow("numbers that do not read")
        << LoopbackHttpServer::File("1,twenty,0") << QStringList{"Checking for updates"};
    // A byte every 400 ms: headers that trickle show no progress and meet the quiet time-out;
    // a version file that trickles never trips it, and the deadline ends it.
    Route slowHead = LoopbackHttpServer::File("1,21,0\r\nBetter\r\n");
    // The 400 ms between bytes is well within the 1.5 s quiet time-out. The 16 bytes of the
    // version file would take 6.4 s in all, so the 3 s deadline comes first.
    slowHead.trickleMs = 400;
    slowHead.trickleHead = true;
    QTest::newRow("headers trickle")
        << slowHead << QStringList{"- can't access ZEMB website at present"};
    Route slowBody = slowHead;
    slowBody.trickleHead = false;
    QTest::newRow("version file trickles")
        << slowBody
        << QStringList{"- can't access ZEMB website at present8BB1",
                       "Update information could not be found"};
    Route toHttp;
    toHttp.status = 302;
    toHttp.headers = {{"Location", "http://127.0.0.1:9/brinvaleversion.txt"}};
    QTest::newRow("redirect to http")
        << toHttp << QStringList{"- can't access ZEMB website at present"};
}

// Each time the check goes on with the other site, which cannot be reached at all.
void TestUpdateCheck::sitesThatGiveNothing() {
    QFETCH(Route, route);
    QFETCH(QStringList, log);
    Fixture f;
    f.site1.routes[QString(kBase) + "brinvaleversion.txt"] = route;
    // Has to come before Run, which hands the list to the check.
    f.sites[1] = ClosedSite();
    // Tied to the row's name: if that row is renamed, its message is no longer expected and the
    // test fails.
    const bool badNumbers = QTest::currentDataTag() == QString("numbers that do not read");
    if (badNumbers) f.prompter.Expect("Type mismatch", Answer::Yes);
    f.Run();
    const QStringList expected = QStringList{"Checking internet", "- connected",
                                             "- contacting ZEMB website"} +
                                 log +
                                 QStringList{"- contacting Tregarth website",
                                             "- can't access Tregarth website at present"};
    QCOMPARE(f.Log(), expected);
    QVERIFY(f.prompter.unexpected.isEmpty());
    // Together with the check above, this means that exactly the scripted messages appeared, no
    // more and no fewer.
    QVERIFY(f.prompter.AllAnswered());
    if (badNumbers) QVERIFY(f.prompter.shown.front().contains("modStartUp"));
    QVERIFY(f.w.cmdLaunch->isVisible());
}

void TestUpdateCheck::download_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("checksum");   // "right", "wrong", "none"
    // "whole", "stall", "silent" (never answers), "cut", "trickle", "to http"
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("secure");        // the https site offers it, else the http one
    // Stop is clicked once the bar shows this (with "stall", a moment after: while the site is
    // quiet; with "silent", a moment after the question); -1 never.
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QStringList>("messages");  // after the question, each answered OK but Cancel
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("kept");          // the installer lies at UpdateFile
    QTest::addColumn<bool>("frame");         // the download frame still shows

    const QString close = "Brinvale will now close whilst the update is installed";
    const QString saved = "The update has been saved as ";
    const QString lost = "Connection to the internet has been lost";
    const int big = 5 * 1024 * 1024;
    QTest::newRow("checked and started")
        << 50000 << "right" << "whole" << true << -1 << QStringList{close} << true << true << true;
    QTest::newRow("5 MB at full speed")
        << big << "right" << "whole" << true << -1 << QStringList{close} << true << true << true;
    QTest::newRow("smallest installer, Cancel")
        << 5000 << "right" << "whole" << true << -1 << QStringList{"Cancel:" + close} << false
        << true << true;
    QTest::newRow("no checksum: kept, not started")
        << 50000 << "none" << "whole" << true << -1 << QStringList{saved} << false << true << true;
    QTest::newRow("plain http site: kept, not started")
        << 50000 << "right" << "whole" << false << -1 << QStringList{saved} << false << true
        << true;
    QTest::newRow("5 MB from the plain http site")
        << big << "right" << "whole" << false << -1 << QStringList{saved} << false << true << true;
    QTest::newRow("checksum differs")
        << 50000 << "wrong" << "whole" << true << -1 << QStringList{"Download failed"} << false
        << false << false;
    QTest::newRow("announced below 5000")
        << 4999 << "right" << "whole" << true << -1 << QStringList{"Download failed"} << false
        << false << false;
    QTest::newRow("stopped")
        << 50000 << "right" << "whole" << true << 0 << QStringList{"Download was stopped"} << false
        << false << false;
    QTest::newRow("5 MB stopped half-way")
        << big << "right" << "whole" << true << 50 << QStringList{"Download was stopped"} << false
        << false << false;
    // Stop while the site sends nothing: stopped at once, not failed at the end of the quiet
    // time-out (the bar stands where the bytes stopped).
    QTest::newRow("stopped while the connection is quiet")
        << 50000 << "right" << "stall" << true << 40 << QStringList{"Download was stopped"}
        << false << false << false;
    QTest::newRow("stopped before the site answers")
        << 50000 << "right" << "silent" << true << 0 << QStringList{"Download was stopped"}
        << false << false << false;
    QTest::newRow("connection goes quiet")
        << 50000 << "right" << "stall" << true << -1 << QStringList{lost, "Download failed"}
        << false << false << false;
    QTest::newRow("5 MB goes quiet mid-way")
        << big << "right" << "stall" << true << -1 << QStringList{lost, "Download failed"} << false
        << false << false;
    QTest::newRow("trickle past the deadline")
        << 50000 << "right" << "trickle" << true << -1 << QStringList{lost, "Download failed"}
        << false << false << false;
    QTest::newRow("connection cut")
        << 50000 << "right" << "cut" << true << -1
        << QStringList{"Error trying to download - ", "Download failed"} << false << false << false;
    QTest::newRow("redirected to http")
        << 50000 << "right" << "to http" << true << -1 << QStringList{"Download failed"} << false
        << false << false;
}

void TestUpdateCheck::download() {
    QFETCH(int, size);
    QFETCH(QString, checksum);
    QFETCH(QString, server);
    QFETCH(bool, secure);
    QFETCH(int, stopAt);
    QFETCH(QStringList, messages);
    QFETCH(bool, started);
    QFETCH(bool, kept);
    QFETCH(bool, frame);
    const QString saved = "The update has been saved as ";

    Fixture f;
    const QByteArray installer = Installer(size);
    QByteArray versionFile = "1,21,0\r\nBetter\r\n";
    if (checksum == "right") versionFile += "SHA256:" + Sha256(installer).toLatin1() + "\r\n";
    if (checksum == "wrong") versionFile += "SHA256:" + Sha256("other").toLatin1() + "\r\n";
    LoopbackHttpServer& site = secure ? f.site1 : f.site2;
    const QString base = secure ? kBase : "";
    if (!secure) f.Offer(f.site1, "1,20,0\r\nSame\r\n", kBase);
    f.Offer(site, versionFile, base);
    Route r = LoopbackHttpServer::File(installer);
    if (server == "stall") r.stallAfter = size / 2;
    if (server == "silent") r.silent = true;
    if (server == "cut") {
        r.body = installer.left(30000);
        r.announced = size;
    }
    if (server == "trickle") {
        r.trickleMs = 400;  // 8 s for the 50 KB
        r.trickleBytes = 2500;
    }
    if (server == "to http") {
        f.site2.routes["brinvaleupdate.exe"] = r;
        r = Route{};
        r.status = 302;
        r.headers = {{"Location", f.site2.Url("brinvaleupdate.exe").toLatin1()}};
    }
    site.routes[base + "brinvaleupdate.exe"] = r;

    const auto clickStop = [&] { QTest::mouseClick(f.w.cmdStop, Qt::LeftButton); };
    if (server == "silent")
        f.prompter.ExpectWhile("Do you want to download and install the update", Answer::Yes,
                               [&] { QTimer::singleShot(200, &f.w, clickStop); });
    else
        f.prompter.Expect("Do you want to download and install the update", Answer::Yes);
    for (QString m : messages) {
        const bool cancel = m.startsWith("Cancel:");
        f.prompter.Expect(cancel ? m.mid(7) : m, cancel ? Answer::Cancel : Answer::OK);
    }
    int stoppedAt = -1;
    if (stopAt >= 0)
        QObject::connect(f.w.ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            if (stoppedAt < 0 && value >= stopAt) {
                stoppedAt = value;
                if (server == "stall")
                    QTimer::singleShot(200, &f.w, clickStop);
                else
                    clickStop();
            }
        });
    f.Run();

    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.ended, started);
    QCOMPARE(f.desktop.started, started ? QStringList{f.check.UpdateFile} : QStringList{});
    QCOMPARE(QFileInfo::exists(f.check.UpdateFile), kept);
    if (kept) {
        QFile file(f.check.UpdateFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == installer);
        // Private: nobody else may swap the file before it runs.
        QCOMPARE(QFileInfo(QFileInfo(f.check.UpdateFile).path()).permissions() &
                     (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup),
                 QFileDevice::Permissions{});
        QCOMPARE(f.w.ProgressBar1->value(), 100);
        QVERIFY(f.w.LblTimeRemaining->text().endsWith(" secs remaining"));
        QVERIFY(f.w.LblTimeRemaining->text().contains(" of " + FormatBytes(size) + " - "));
        QCOMPARE(site.requests.last().headers.value("range"), QByteArray("bytes=0-"));
    }
    if (messages.last() == saved) QVERIFY(f.prompter.shown.last().contains(f.check.UpdateFile));
    // Nothing but the finished installer is left in the download folder.
    const QStringList left = QDir(f.check.DownloadFolder()).entryList(QDir::Files);
    QCOMPARE(left, kept ? (QStringList{"BrinvaleUpdate.exe", "version.txt"})
                        : QStringList{"version.txt"});
    if (stopAt >= 0 && server != "silent") {
        // The loop ended after the chunk that brought the bar there.
        QCOMPARE(f.w.ProgressBar1->value(), stoppedAt);
        if (size == 50000)
            QCOMPARE(f.w.LblTimeRemaining->text().left(17), QString("20 kb of 49 kb - "));
    }
    // The bar follows the bytes up to where the server went quiet, half-way.
    if (server == "stall") QVERIFY(f.w.ProgressBar1->value() >= 40);
    if (server == "cut") QVERIFY(f.prompter.shown[1].endsWith(" - 57"));
    if (server == "to http") QVERIFY(f.site2.requests.isEmpty());
    if (size < 5000) QCOMPARE(f.w.LblTimeRemaining->text(), QString());
    QCOMPARE(f.w.fraDownload->isVisible(), frame);
    // Only the real end stops the start; the stand-in's end returns here.
    QVERIFY(f.w.cmdLaunch->isVisible());
}

QTEST_MAIN(TestUpdateCheck)
// The download folder on a disk too small for the installer: a write that fails as it goes, or
// one whose failure shows only when the file is closed; a file that is not the checked installer
// is never started and not left behind.
void TestUpdateCheck::installerOnAFullDiskIsNeverStarted_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pagesLeft");  // of 4 KiB, once the volume is filled; -1: not filled
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("5 MB on 1 MB")
        << 5 * 1024 * 1024 << -1
        << QStringList{"Error trying to download - Path/File access error - 75", "Download failed"};
    QTest::newRow("50 KB into 8 KB")
        << 50000 << 2
        << QStringList{"Error trying to download - Path/File access error - 75", "Download failed"};
    QTest::newRow("6 KB, room for the version file only") << 6000 << 1 << QStringList{"Download failed"};
}

void TestUpdateCheck::installerOnAFullDiskIsNeverStarted() {
    QFETCH(int, size);
    QFETCH(int, pagesLeft);
    QFETCH(QStringList, messages);
    SecondVolume volume("1m");
    if (!volume.ok()) QSKIP("no tmpfs can be mounted here");
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(volume.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmp); });
    Fixture f;
    f.check.DownloadFolder();  // made before the disk fills, as at a real start
    if (pagesLeft >= 0) QVERIFY(volume.Fill(pagesLeft));
    const QByteArray installer = Installer(size);
    f.Offer(f.site1, "1,21,0\r\nBetter\r\nSHA256:" + Sha256(installer).toLatin1() + "\r\n", kBase);
    f.site1.routes[QString(kBase) + "brinvaleupdate.exe"] = LoopbackHttpServer::File(installer);
    f.prompter.Expect("Do you want to download and install the update", Answer::Yes);
    for (const QString& m : messages) f.prompter.Expect(m, Answer::OK);
    f.Run();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(!f.ended);
    QVERIFY(f.desktop.started.isEmpty());
    QVERIFY(!QFileInfo::exists(f.check.UpdateFile));
}

#include "tst_UpdateCheck.moc"
