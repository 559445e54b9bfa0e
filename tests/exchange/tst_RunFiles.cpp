// What the long runs write, byte for byte: the board files of an import, of a generation run
// with a fixed random source and of an export that computes missing tables, and the export
// file, against files the program wrote before its runs were made faster. And how the import
// makes its files durable: the syncs and renames it asks of the system, as strace would see them.
#include "editing/frmGenerate.h"
#include "exchange/PbnWriter.h"
#include "play/Analysis.h"
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// The syncs and renames of the whole program, in the order they returned: a sync names the file
// or folder it was asked for, a rename its target (and `from`, its source).
struct FileEvent {
    enum Kind { FileSync, FolderSync, Rename } kind;
    QString path, from;
};
std::mutex eventsMutex;
std::vector<FileEvent> events;

void Record(FileEvent e) {
    const std::lock_guard<std::mutex> lock(eventsMutex);
    events.push_back(std::move(e));
}

std::vector<FileEvent> Events() {
    const std::lock_guard<std::mutex> lock(eventsMutex);
    return events;
}

}  // namespace

// This program's own fsync and rename stand before the C library's and record each call.
extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    char target[4096] = {};
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target,
                               sizeof target - 1);
    struct stat st {};
    const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    const int r = real(fd);
    Record({folder ? FileEvent::FolderSync : FileEvent::FileSync,
            QString::fromLocal8Bit(target, n > 0 ? int(n) : 0), {}});
    return r;
}

extern "C" int rename(const char* from, const char* to) {
    static auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    const int r = real(from, to);
    if (r == 0) Record({FileEvent::Rename, QString::fromLocal8Bit(to), QString::fromLocal8Bit(from)});
    return r;
}

namespace {

// A table of its own for every deal, from the deal's text.
struct DealSolver : FakeSolver {
    SolveResult Solve(const std::string& deal, DdTable& out) override {
        const SolveResult r = FakeSolver::Solve(deal, out);
        if (!r.ok) return r;
        unsigned h = 7;
        for (char c : deal) h = h * 31 + unsigned(c);
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s < 5; ++s) out[d][s] = int((h >> (d + s)) % 14);
        return r;
    }
};

struct Window {
    QTemporaryDir dir;
    ModBrinvale m;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    MemorySettings settings;
    DealSolver solver;
    Mt19937Random random{20261219};
    ErrorReporter errors{prompter, desktop};
    AppServices services{prompter, desktop, settings, solver, random, errors};
    std::unique_ptr<frmMain> w;

    explicit Window(bool autoMakeable) {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Club");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", autoMakeable ? "True" : "False");
        QDir(dir.path()).mkpath("Club");
    }
    QString Library() const { return dir.path() + "/Club/"; }
    void Open() {
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }
};

// Every file of `folder` equals the one of that name in the fixture folder, and no file is
// missing or left over.
void SameFiles(const QString& folder, const QString& fixture) {
    const QStringList expected = QDir(FixturePath(fixture)).entryList(QDir::Files, QDir::Name);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& name : expected)
        QVERIFY2(ReadBytes(folder + name) == ReadBytes(FixturePath(fixture + "/" + name)),
                 qPrintable(name));
}

}  // namespace

class TestRunFiles : public QObject {
    Q_OBJECT
private slots:
    void importWritesTheSameBoardFiles();
    void importSyncsEveryFileAndSharesFolderSyncs();
    void generationWritesTheSameBoardFiles();
    void exportWritesTheSameFiles();
};

namespace {

// A PBN file of `boards` boards with auctions, a few with tables, in the window's folder; the
// empty text when a deal could not be made.
QString ImportFile(const Window& f, int boards) {
    ModBrinvale source;
    source.FillConstantTables();
    source.RankName = {"A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
    PbnWriter writer({true, false, "Brinvale 1.20 - Club"});
    for (int n = 1; n <= boards; ++n) {
        const auto parsed = ParseBoardFile(ShuffledBoardFile(n));
        if (!parsed) return {};
        BoardData b = *parsed;
        b.nBids = n % 5;
        const char* calls[] = {"1C", "Dbl", "1H", "Pass", "2NT"};
        for (int k = 1; k <= b.nBids; ++k) b.Bids[k] = calls[(n + k) % 5];
        if (n % 3 == 0) {
            b.MakeableValid = 1;
            for (int d = 0; d < 4; ++d)
                for (int s = 0; s < 5; ++s) b.Makeable[d][s] = (n + d * 5 + s) % 14;
        }
        BoardToState(b, source);
        source.BoardNo = n;
        source.Dealer = DealerOf(n);
        writer.AddBoard(n, source);
    }
    const QString pbn = f.dir.path() + "/club.pbn";
    WriteBytes(pbn, writer.Finish());
    return pbn;
}

}  // namespace

// 60 boards with auctions, a few with tables, from a PBN file.
void TestRunFiles::importWritesTheSameBoardFiles() {
    Window f(false);
    const QString pbn = ImportFile(f, 60);
    QVERIFY(!pbn.isEmpty());
    f.Open();
    f.prompter.ExpectFile(pbn);
    f.prompter.Expect("60 hands (1-60) have been saved to the library - Club", Answer::OK);
    f.w->mnuImport->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));
    SameFiles(f.Library(), "runs/import");
}

// Each board file of an import is synced under its temporary name before it is renamed into
// place, and the count is shown only once a folder sync has followed the last rename; the folder
// syncs are shared among many renames, not one a board.
void TestRunFiles::importSyncsEveryFileAndSharesFolderSyncs() {
    constexpr int boards = 200;
    Window f(false);
    const QString pbn = ImportFile(f, boards);
    QVERIFY(!pbn.isEmpty());
    f.Open();
    const QString folder = QDir(f.Library()).absolutePath();
    f.prompter.ExpectFile(pbn);
    size_t shownAt = 0;
    f.prompter.ExpectWhile("200 hands (1-200) have been saved to the library - Club", Answer::OK,
                           [&] { shownAt = Events().size(); });
    const size_t before = Events().size();
    f.w->mnuImport->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(),
             qPrintable(f.prompter.unexpected.join("|")));

    const std::vector<FileEvent> all = Events();
    QVERIFY(shownAt > before);
    std::map<QString, size_t> syncedAt;  // file path -> its latest sync
    int renames = 0, folderSyncs = 0;
    size_t lastRename = 0, lastFolderSync = 0;
    for (size_t i = before; i < shownAt; ++i) {
        const FileEvent& e = all[i];
        if (e.kind == FileEvent::FileSync) syncedAt[e.path] = i;
        if (e.kind == FileEvent::FolderSync && e.path == folder) {
            ++folderSyncs;
            lastFolderSync = i;
        }
        if (e.kind == FileEvent::Rename && QFileInfo(e.path).absolutePath() == folder) {
            ++renames;
            lastRename = i;
            QVERIFY2(syncedAt.count(e.from), qPrintable(e.path + " was renamed unsynced"));
        }
    }
    QCOMPARE(renames, boards);
    QVERIFY2(lastFolderSync > lastRename, "the count was shown before the folder was synced");
    QVERIFY2(folderSyncs <= boards / 10, qPrintable(QString::number(folderSyncs) + " folder syncs"));
}

// Boards 1..50 dealt with a fixed seed and analysed, no preview.
void TestRunFiles::generationWritesTheSameBoardFiles() {
    Window f(true);
    f.Open();
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* g = qobject_cast<frmGenerate*>(QApplication::activeModalWidget())) {
            g->cmbBoards[0]->setCurrentIndex(0);
            g->cmbBoards[1]->setCurrentIndex(49);
            g->chkPreview->setChecked(false);
            g->cmdGo->click();
            if (g->isVisible()) g->cmdCancel->click();  // a failed check: do not hang
        }
    });
    answer.start();
    f.w->cmdGenerate->click();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    SameFiles(f.Library(), "runs/generate");
}

// The export fixture's boards, repeated to 30, exported as PBN with automatic analysis: the
// complete boards without a table get theirs in their files.
void TestRunFiles::exportWritesTheSameFiles() {
    Window f(true);
    for (int b = 1; b <= 30; ++b)
        WriteBytes(BoardFilePath(f.Library(), b),
                   b <= 4 ? ReadBytes(FixturePath("export/library/" + QString("%1.txt").arg(b, 3, 10, QChar('0'))))
                          : ShuffledBoardFile(b));
    f.Open();
    const QString out = f.dir.path() + "/club.pbn";
    f.m.ExportFrom = 1;
    f.m.ExportTo = 30;
    f.m.ExportFile = out;
    f.prompter.Expect("1 hand is incomplete:-\r\n3 ", Answer::OK);
    f.w->WritePBN();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join("|")));
    QVERIFY(QFile::rename(out, f.dir.path() + "/out.pbn.txt"));
    SameFiles(f.Library(), "runs/export/library");
    QCOMPARE(ReadBytes(f.dir.path() + "/out.pbn.txt"), ReadBytes(FixturePath("runs/export/out.pbn")));
}

QTEST_MAIN(TestRunFiles)
#include "tst_RunFiles.moc"
