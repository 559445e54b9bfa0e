// The library as the disk holds it, on the real main window: board slots that are no board
// files, leftovers of interrupted writes and copies, a full disk, and a second window writing
// the same library.
#include "editing/frmGenerate.h"
#include "shell/BoardFile.h"
#include "shell/frmCopyLib.h"
#include "shell/frmMain.h"
#include "SecondVolume.h"
#include "support/TestSupport.h"
#include "support/WhenShown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

QString BoardName(int n) { return QString("%1.txt").arg(n, 3, 10, QChar('0')); }

struct Library : StandIns<> {
    QTemporaryDir dir;
    QString root;  // the library root, ending in "/"
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    explicit Library(const QString& rootFolder = {}) {
        root = (rootFolder.isEmpty() ? dir.path() : rootFolder) + "/libs/";
        QDir().mkpath(root);
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
    }
    QString Folder(const QString& lib) const { return root + lib + "/"; }
    QString Path(const QString& lib, int board) const { return Folder(lib) + BoardName(board); }
    void AddBoard(const QString& lib, int board, const QByteArray& bytes = OneSuitEachBoardFile()) {
        QDir().mkpath(Folder(lib));
        WriteBytes(Path(lib, board), bytes);
    }
    void Open(const QString& lib) {
        QDir().mkpath(Folder(lib));
        settings.Set(SettingsApp, "macro", "filelocation", root);
        settings.Set(SettingsApp, "macro", "library", lib);
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }
    void ChooseLibrary(const QString& name) {
        w->cmbLibs->setCurrentIndex(w->cmbLibs->findText(name));
    }
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
    QStringList Libraries() const {
        QStringList out;
        for (int i = 0; i < w->cmbLibs->count(); ++i) out << w->cmbLibs->itemText(i);
        return out;
    }
    // Every entry of the root, hidden ones included, with the folders' contents.
    QStringList Everything() const {
        QStringList out;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next().mid(root.size());
        out.sort();
        return out;
    }
    int Shown(const QString& text) const {
        int n = 0;
        for (const QString& s : prompter.shown) n += s.contains(text) ? 1 : 0;
        return n;
    }
};

// The deal each board of `boards` gets: one suit per hand, turned by the board number.
QByteArray PbnFile(int boards) {
    const char* hands[4] = {"AKQJT98765432...", ".AKQJT98765432..", "..AKQJT98765432.",
                            "...AKQJT98765432"};
    QByteArray out;
    for (int n = 1; n <= boards; ++n) {
        out += "[Board \"" + QByteArray::number(n) + "\"]\r\n[Deal \"N:";
        for (int k = 0; k < 4; ++k) out += QByteArray(k ? " " : "") + hands[(k + n) % 4];
        out += "\"]\r\n\r\n";
    }
    return out;
}

void SetModifiedMinutesAgo(const QString& path, int minutes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes),
                          QFileDevice::FileModificationTime));
}

// Generates boards first..last without preview through the Generate dialog.
void Generate(frmMain& w, int first, int last) {
    WhenShown<frmGenerate>([first, last](frmGenerate* g) {
        g->cmbBoards[0]->setCurrentIndex(first - 1);
        g->cmbBoards[1]->setCurrentIndex(last - 1);
        g->chkPreview->setChecked(false);
        g->cmdGo->click();
        if (g->isVisible()) g->cmdCancel->click();  // a failed check: do not hang
    });
    w.cmdGenerate->click();
}

// Makes `path` into the odd slot named by `kind`; false when this system cannot make it.
bool MakeOddSlot(const QString& kind, const QString& path, const QString& outside) {
    const QByteArray p = QFile::encodeName(path);
    if (kind == "link to a board outside") {
        WriteBytes(outside, OneSuitEachBoardFile());
        return QFile::link(outside, path);
    }
    if (kind == "link to /dev/zero") return ::symlink("/dev/zero", p.constData()) == 0;
    if (kind == "link to itself") return ::symlink(p.constData(), p.constData()) == 0;
    if (kind == "fifo") return ::mkfifo(p.constData(), 0644) == 0;
    if (kind == "device") return ::mknod(p.constData(), S_IFCHR | 0644, makedev(1, 5)) == 0;
    if (kind == "folder") return QDir().mkpath(path);
    if (kind == "socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        if (s < 0 || size_t(p.size()) >= sizeof a.sun_path) return false;
        std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
        const bool bound = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);  // the socket file stays
        return bound;
    }
    if (kind == "1 GB sparse file") {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(OneSuitEachBoardFile()) > 0 &&
               f.resize(qint64(1) << 30);
    }
    return false;
}

}  // namespace

class TestLibraryOnDisk : public QObject {
    Q_OBJECT
private slots:
    void oddBoardSlots_data();
    void oddBoardSlots();
    void leftoverTemporaryFilesGoWhenTheLibraryOpens();
    void unfinishedCopiesGoAtTheStart();
    void copyOntoAFullDisk_data();
    void copyOntoAFullDisk();
    void saveOnAFullDisk();
    void startOnAFullDisk();
    void runsStopAtTheFirstFullWrite_data();
    void runsStopAtTheFirstFullWrite();
    void exportOntoAFullDisk();
    void secondWindowOnTheLibrary();
};

void TestLibraryOnDisk::oddBoardSlots_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("board");
    for (const char* kind : {"link to a board outside", "link to /dev/zero", "link to itself", "fifo",
                             "socket", "device", "folder", "1 GB sparse file"})
        for (int board : {1, 3})
            QTest::newRow(qPrintable(QString("%1 as board %2").arg(kind).arg(board)))
                << QString(kind) << board;
}

// Whatever stands in a board's place that is no board file reads as one unreadable board: named
// once when it is shown, never written through, and the library opens all the same.
void TestLibraryOnDisk::oddBoardSlots() {
    QFETCH(QString, kind);
    QFETCH(int, board);
    Library f;
    f.AddBoard("Club", 1);
    for (int n : {1, 2, 4}) f.AddBoard("Odd", n, ShuffledBoardFile(n));
    QFile::remove(f.Path("Odd", board));
    if (!MakeOddSlot(kind, f.Path("Odd", board), f.dir.path() + "/outside.txt"))
        QSKIP("this system cannot make such a slot");
    f.Open("Club");
    const QString cantRead = "Can't read the file " + f.Path("Odd", board);

    f.ChooseLibrary("Odd");
    if (board == 1) {
        QCOMPARE(f.prompter.shown.count(cantRead), 1);
    } else {
        QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
        f.w->cmbBoard->setCurrentIndex(board - 1);
        QCOMPARE(f.prompter.shown, QStringList{cantRead});
    }
    QCOMPARE(f.m.LibraryName, QString("Odd"));
    QCOMPARE(f.w->cmbLibs->currentText(), QString("Odd"));
    QCOMPARE(f.m.BoardNo, board);
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
    QVERIFY(!f.w->cmdSave->isEnabled());
    // The other boards are there to choose.
    f.w->cmbBoard->setCurrentIndex(board == 1 ? 1 : 0);
    QCOMPARE(f.m.nCards[North], 13);
    QCOMPARE(f.prompter.shown.count(cantRead), 1);
}

// Writes killed half way leave ".007.txt.<random>.tmp" beside the boards. Opening the library
// removes those older than ten minutes, and nothing else: a fresh one may be another window's
// write under way, and names of other patterns are the user's.
void TestLibraryOnDisk::leftoverTemporaryFilesGoWhenTheLibraryOpens() {
    Library f;
    f.AddBoard("Club", 1);
    f.AddBoard("Other", 1);
    const QString lib = f.Folder("Club");
    const QStringList stale{".001.txt.k3x9q2zz1a.tmp", ".017.txt.0.tmp", ".LIN.txt.abc123.tmp"};
    const QStringList kept{".002.txt.fresh1.tmp", ".notes.abc123.tmp", ".001.txt.tmp",
                           ".001.txt.ABC.tmp", "001.txt.abc123.tmp", ".001.txt.abc123.tmp.bak"};
    for (const QString& name : stale + kept) WriteBytes(lib + name, "half a board");
    for (const QString& name : stale + kept.mid(1)) SetModifiedMinutesAgo(lib + name, 11);
    QVERIFY(QFile::link(f.dir.path() + "/outside.tmp", lib + ".003.txt.abc123.tmp"));
    f.Open("Other");
    QVERIFY(QFileInfo::exists(lib + stale[0]));  // only the library opened is looked at

    f.ChooseLibrary("Club");
    QCOMPARE(f.m.LibraryName, QString("Club"));
    QStringList left = QDir(lib).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot, QDir::Name);
    QStringList expected = kept + QStringList{"001.txt", ".003.txt.abc123.tmp"};
    expected.sort();
    left.sort();
    QCOMPARE(left, expected);
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
}

// A copy the program was ended in the middle of leaves only its hidden folder: the next start
// removes it, unless a copy still under way (another window) holds it. Other hidden folders stay.
void TestLibraryOnDisk::unfinishedCopiesGoAtTheStart() {
    Library f;
    f.AddBoard("Club", 1);
    for (const char* folder : {".Copy1.k3x9q2.copying", ".Team.7.copying", ".busy.abc.copying",
                               ".git", ".Copy1", ".Copy1.copying", "x.Copy1.abc.copying"})
        f.AddBoard(folder, 1);
    const int busy = ::open(QFile::encodeName(f.root + ".busy.abc.copying").constData(),
                            O_RDONLY | O_DIRECTORY);
    QVERIFY(busy >= 0 && ::flock(busy, LOCK_EX) == 0);
    f.Open("Club");
    ::close(busy);
    QStringList left = QDir(f.root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, (QStringList{".Copy1", ".Copy1.copying", ".busy.abc.copying", ".git", "Club",
                                "x.Copy1.abc.copying"}));
    QCOMPARE(f.Libraries(), (QStringList{"Club", "x.Copy1.abc.copying"}));
}

void TestLibraryOnDisk::copyOntoAFullDisk_data() {
    QTest::addColumn<QString>("command");
    for (const char* c : {"copy", "import a library", "import a set", "export this library",
                          "export all", "new root with copy"})
        QTest::newRow(c) << QString(c);
}

// Every library copy onto a full disk: the plain message once, and nothing new on that disk,
// under the copy's name or hidden; the window stays on the library it showed.
void TestLibraryOnDisk::copyOntoAFullDisk() {
    QFETCH(QString, command);
    SecondVolume vol("1m");
    if (!vol.ok()) QSKIP("no small file system can be mounted here");
    Library f(vol.path());
    for (int n = 1; n <= 8; ++n) f.AddBoard("Club", n, ShuffledBoardFile(n));
    const QString in = f.dir.path() + "/in";  // on the other disk
    QDir().mkpath(in + "/Team");
    for (int n = 1; n <= 8; ++n) WriteBytes(QString("%1/Team/%2").arg(in, BoardName(n)), ShuffledBoardFile(n));
    const QString away = vol.path() + "/away";
    QDir().mkpath(away);
    f.Open("Club");
    const auto onDisk = [&] {
        QStringList out;
        QDirIterator it(vol.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        out.removeAll(vol.path() + "/.filler");
        out.sort();
        return out;
    };
    const QStringList before = onDisk();
    QVERIFY(vol.Fill(3));
    ScriptedPrompter& p = f.prompter;
    if (command == "copy") {
        WhenShown<frmCopyLib>([&](frmCopyLib* d) {
            QTest::keyClicks(d->txtLibName, "Copy1");
            d->cmdOK->click();
        });
        f.w->mnuCopyLibrary->trigger();
    } else if (command == "import a library") {
        p.ExpectFolder(in + "/Team");
        f.w->mnuImportLibrary->trigger();
    } else if (command == "import a set") {
        p.Expect("Please choose the folder containing the libraries to import", Answer::OK);
        p.ExpectFolder(in);
        p.Expect("1 libraries will be copied from", Answer::OK);
        p.Expect("Disk full: ", Answer::OK);
        p.Expect("0 libraries have been copied", Answer::OK);
        f.w->mnuImportLibraries->trigger();
    } else if (command == "export this library") {
        p.Expect("Please choose the location\r\nto copy your library (Club) to", Answer::OK);
        p.ExpectFolder(away);
        f.w->mnuExportLibrary->trigger();
    } else if (command == "export all") {
        p.Expect("to copy your libraries to", Answer::OK);
        p.ExpectFolder(away);
        p.Expect("Do you want to copy all your libraries", Answer::Yes);
        f.w->mnuExportLibraries->trigger();
    } else {
        p.Expect("Your library of hands is currently stored", Answer::OK);
        p.ExpectFolder(away);
        p.Expect("Do you want to copy all your libraries", Answer::Yes);
        f.w->mnuMoveLibraries->trigger();
    }
    QVERIFY2(f.Shown("Disk full: ") == 1, qPrintable(p.shown.join(" | ")));
    const int at = p.shown.indexOf(QRegularExpression("^Disk full: .* could not be written$"));
    QVERIFY2(at >= 0, qPrintable(p.shown.join(" | ")));
    QVERIFY2(p.shown[at].startsWith("Disk full: " + vol.path() + "/"), qPrintable(p.shown[at]));
    QCOMPARE(p.buttonSets[size_t(at)], Buttons::OK);
    QVERIFY2(p.steps.empty() && p.folders.empty(), qPrintable(p.shown.join(" | ")));
    for (const QString& text : p.unexpected) QVERIFY2(text.startsWith("Disk full: "), qPrintable(text));
    QCOMPARE(onDisk(), before);
    QCOMPARE(f.Libraries(), QStringList{"Club"});
    QCOMPARE(f.m.LibraryRoot, f.root);
    QCOMPARE(f.m.LibraryName, QString("Club"));
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "library"), QString("Club"));
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "filelocation"), f.root);
}

// Save Board on a full disk: one plain message naming the file; the file stays as it was and
// the change stays unsaved.
void TestLibraryOnDisk::saveOnAFullDisk() {
    SecondVolume vol("1m");
    if (!vol.ok()) QSKIP("no small file system can be mounted here");
    Library f(vol.path());
    f.AddBoard("Club", 1);
    f.Open("Club");
    QVERIFY(vol.Fill());
    f.w->cmdClear->click();
    QVERIFY(f.w->cmdSave->isEnabled());
    f.prompter.Expect("Overwrite existing board 1?", Answer::Yes);
    f.prompter.Expect("Disk full: " + f.Path("Club", 1) + " could not be written", Answer::OK);
    f.w->cmdSave->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.prompter.buttonSets.back(), Buttons::OK);
    QCOMPARE(ReadBytes(f.Path("Club", 1)), OneSuitEachBoardFile());
    QVERIFY(f.m.Dirty);
    QVERIFY(f.w->cmdSave->isEnabled());
    QCOMPARE(QDir(f.Folder("Club")).entryList(QDir::Files | QDir::Hidden), QStringList{"001.txt"});
}

// A board without a table, automatic analysis on, and a full disk: the start computes and shows
// the table, and the rewrite nobody asked for is left out without a word, at the start and at
// every rebuild of the library list.
void TestLibraryOnDisk::startOnAFullDisk() {
    SecondVolume vol("1m");
    if (!vol.ok()) QSKIP("no small file system can be mounted here");
    Library f(vol.path());
    f.settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "True");
    f.solver.fallback[North][4] = 9;
    f.AddBoard("Club", 1);
    f.AddBoard("Other", 1);
    QVERIFY(vol.Fill());
    f.Open("Club");
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
    QCOMPARE(f.m.MakeableValid, 1);
    QVERIFY(f.w->fraMakeable->isVisibleTo(f.w.get()));
    QVERIFY(!f.m.Dirty);
    QVERIFY(!f.w->cmdSave->isEnabled());
    f.ChooseLibrary("Other");
    f.ChooseLibrary("Club");
    f.w->GetLibraryNames();
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
    for (const char* lib : {"Club", "Other"}) {
        QCOMPARE(ReadBytes(f.Path(lib, 1)), OneSuitEachBoardFile());
        QCOMPARE(QDir(f.Folder(lib)).entryList(QDir::Files | QDir::Hidden), QStringList{"001.txt"});
    }
}

void TestLibraryOnDisk::runsStopAtTheFirstFullWrite_data() {
    QTest::addColumn<QString>("run");
    QTest::newRow("generation") << "generation";
    QTest::newRow("import") << "import";
}

// A run on a disk with room for a few boards: one plain message, the run stops, and every board
// it saved is whole.
void TestLibraryOnDisk::runsStopAtTheFirstFullWrite() {
    QFETCH(QString, run);
    SecondVolume vol("1m");
    if (!vol.ok()) QSKIP("no small file system can be mounted here");
    Library f(vol.path());
    const QString pbn = f.dir.path() + "/club.pbn";  // on the other disk
    WriteBytes(pbn, PbnFile(40));
    f.Open("Club");
    QVERIFY(vol.Fill(5));
    if (run == "generation") {
        Generate(*f.w, 1, 40);
    } else {
        f.prompter.ExpectFile(pbn);
        f.prompter.Expect("Disk full: " + f.Folder("Club"), Answer::OK);
        f.prompter.Expect("been saved to the library - Club", Answer::OK);
        f.w->mnuImport->trigger();
    }
    QCOMPARE(f.Shown("Disk full: "), 1);
    QVERIFY2(f.prompter.shown[0].startsWith("Disk full: " + f.Folder("Club")),
             qPrintable(f.prompter.shown.join(" | ")));
    QCOMPARE(f.prompter.buttonSets[0], Buttons::OK);
    QVERIFY2(f.prompter.shown.size() == (run == "generation" ? 1 : 2),
             qPrintable(f.prompter.shown.join(" | ")));
    const QStringList files = QDir(f.Folder("Club")).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(!files.isEmpty() && files.size() < 40, qPrintable(files.join(" ")));
    for (const QString& name : files) {
        BoardData b;
        QCOMPARE(ReadBoardFile(f.Folder("Club") + name, b), BoardRead::Read);
        QCOMPARE(CountCards(b.Hands, f.m.RankName).complete, true);
    }
    QVERIFY(!f.w->fraProgress->isVisible());
    QVERIFY(f.w->cmdGenerate->isEnabled());
}

// An export on a full disk: the boards given their tables on the way are not written back, and
// nothing says so; the file that cannot be written gets the one message, not "File ... created".
void TestLibraryOnDisk::exportOntoAFullDisk() {
    SecondVolume vol("1m");
    if (!vol.ok()) QSKIP("no small file system can be mounted here");
    Library f(vol.path());
    f.settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "True");
    for (int n = 1; n <= 3; ++n) f.AddBoard("Club", n, ShuffledBoardFile(n));
    f.Open("Club");
    QVERIFY(vol.Fill());
    f.solver.calls = 0;
    f.m.ExportFrom = 1;
    f.m.ExportTo = 3;
    f.m.ExportFile = vol.path() + "/club.pbn";
    f.prompter.Expect("Disk full: " + f.m.ExportFile + " could not be written", Answer::OK);
    f.w->WritePBN();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(!QFileInfo::exists(f.m.ExportFile));
    QVERIFY(f.solver.calls >= 2);
    for (int n : {2, 3}) QCOMPARE(ReadBytes(f.Path("Club", n)), ShuffledBoardFile(n));
}

// Two windows on one library. A save over a board file that the other window replaced since this
// one showed it asks first; the window's own saves do not; a long run keeps its one question.
void TestLibraryOnDisk::secondWindowOnTheLibrary() {
    Library f;
    f.AddBoard("Club", 1);
    f.AddBoard("Club", 3);
    f.Open("Club");
    ModBrinvale m2;
    frmMain other(m2, f.services);
    QCOMPARE(m2.nCards[North], 13);

    other.cmdClear->click();
    f.prompter.Expect("Overwrite existing board 1?", Answer::Yes);
    other.cmdSave->click();
    const QByteArray byOther = ReadBytes(f.Path("Club", 1));
    QVERIFY(byOther != OneSuitEachBoardFile());

    const QString changed = "Board 1 was changed outside this window since it was shown. Overwrite it?";
    f.w->cmdClear->click();
    f.w->cmdRandom->click();
    f.prompter.Expect(changed, Answer::No);
    f.w->cmdSave->click();
    QCOMPARE(ReadBytes(f.Path("Club", 1)), byOther);
    QVERIFY(f.m.Dirty);
    // Yes: written, without the usual overwrite question after it.
    f.prompter.Expect(changed, Answer::Yes);
    f.w->cmdSave->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(ReadBytes(f.Path("Club", 1)) != byOther);
    QCOMPARE(f.m.nCards[North], 13);
    QVERIFY(!f.m.Dirty);
    // The window's own file now: the next save asks only the usual question.
    f.w->cmdClear->click();
    f.prompter.Expect("Overwrite existing board 1?", Answer::Yes);
    f.w->cmdSave->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));

    // A board without a file when shown, saved by the other window meanwhile.
    f.w->cmbBoard->setCurrentIndex(1);
    other.cmbBoard->setCurrentIndex(1);
    other.cmdRandom->click();
    other.cmdSave->click();
    QVERIFY(QFileInfo::exists(f.Path("Club", 2)));
    f.w->cmdRandom->click();
    f.prompter.Expect("Board 2 was changed outside this window", Answer::No);
    f.w->cmdSave->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));

    // A generation run over the boards the other window saved asks its one question only.
    const QByteArray board2 = ReadBytes(f.Path("Club", 2));
    f.prompter.Expect("Do you want to save changes to board 2 in library Club?", Answer::No);
    f.prompter.Expect("You will overwrite existing boards in the library - Club", Answer::Yes);
    Generate(*f.w, 1, 3);
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(ReadBytes(f.Path("Club", 2)) != board2);
}

QTEST_MAIN(TestLibraryOnDisk)
#include "tst_LibraryOnDisk.moc"
