// The main window driven through its prompter: first run, board navigation with the save prompt,
// libraries and the library size.
#include "shell/IniSettingsStore.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// A complete deal, one suit per hand, as board-file holding lines.
QByteArray BoardText(int nBids = 0, const QStringList& bids = {}) {
    // Every rank has a blank before it, the first one too. The window keeps the holding in the
    // same form, as dealAndAuctionDisplayed checks.
    const QString all = " A K Q J 10 9 8 7 6 5 4 3 2";
    QStringList lines;
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit) lines << (suit == seat ? all : QString());
    // The count is written as given and not taken from the list, so a caller must pass a number
    // equal to the length of bids.
    lines << QString(" %1 ").arg(nBids);
    lines << bids;
    lines << " 0 ";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// One main window over a temporary library root.
struct Fixture : StandIns<> {
    // Declared before the window, so it is destroyed after it: the folder still exists while the
    // window is being taken down.
    QTemporaryDir dir;
    ModBrinvale m;
    // Held by pointer because the constructor already runs the whole start. Settings, board files
    // and expected prompts must be in place before Open is called.
    std::unique_ptr<frmMain> w;

    // Ends in a slash, so library names can be appended directly; the window keeps its LibraryRoot
    // in the same form.
    QString Root() const { return dir.path() + "/"; }
    // Storing the root is what keeps the window off the first-run path, where it would ask for a
    // folder.
    void StoreRoot(const QString& library = "Default") {
        settings.Set(SettingsApp, "macro", "filelocation", Root());
        settings.Set(SettingsApp, "macro", "library", library);
    }
    // mkpath also succeeds when the folder is already there, so AddBoard can call this for every
    // board.
    void AddLibrary(const QString& name) { QDir(dir.path()).mkpath(name); }
    void AddBoard(const QString& library, int n, const QByteArray& text = BoardText()) {
        AddLibrary(library);
        // The number is padded to three digits: board 5 becomes 005.txt and board 30 becomes
        // 030.txt.
        WriteBytes(Root() + library + "/" + QString("%1.txt").arg(n, 3, 10, QChar('0')), text);
    }
    void Open() { w = std::make_unique<frmMain>(m, services); }
    QStringList Entries(QComboBox* c) const {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

}  // namespace

// Each slot is run as one test; a slot whose name ends in _data supplies the rows for the slot of
// the same name without that ending.
class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void firstRunCreatesTheLibrary();
    void firstRunRefusals_data();
    void firstRunRefusals();
    void opensBoardOneOfTheStoredLibrary();
    void openingLeavesTheSettingsFileAlone();
    void rootChosenAsFolderIsRefused();
    void everyBadSettingIsReportedAtStart();
    void countsAndSizeOfALibrary();
    void libraryListSortedWithoutHiddenOrBadFolders();
    void missingStoredLibraryTakesTheFirst();
    void nextAndPreviousWrap();
    void boardStepPaintsTheTableOnce();
    void vulnerabilityAndDealer_data();
    void vulnerabilityAndDealer();
    void savePrompt_data();
    void savePrompt();
    void savePromptOnArrow();
    void createLibrary();
    void createLibraryAsksAboutTheBoardShownFirst();
    void libraryChoiceSavePrompt();
    void createRefusesBadNames_data();
    void createRefusesBadNames();
    void typingFilter();
    void shrinkingTheLibrary_data();
    void shrinkingTheLibrary();
    void shrinkingBelowTheBoardShown();
    void shrinkingNamesOnlyBoardsThatExist_data();
    void shrinkingNamesOnlyBoardsThatExist();
    void arrowDownFromAboveTheLastBoardAsksNothing();
    void dealAndAuctionDisplayed();
};

void TestFrmMain::firstRunCreatesTheLibrary() {
    Fixture f;
    // The constructor asks during Open, so both answers are queued first: OK to the question, then
    // the folder for the chooser that follows it.
    f.prompter.Expect("Please choose a folder (new or existing)", Answer::OK);
    f.prompter.ExpectFolder(f.dir.path());
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    // The chooser starts in the home folder, not beside the program.
    QCOMPARE(f.prompter.folderStarts, QStringList{QDir::homePath()});
    // The chooser returned the path without a slash at its end; the root is kept and stored with
    // one.
    QCOMPARE(f.m.LibraryRoot, f.Root());
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "filelocation"), f.Root());
    QVERIFY(QFileInfo(f.Root() + "Default").isDir());
    QCOMPARE(f.m.BoardNo, 1);
    // A library without files still offers 24 boards.
    QCOMPARE(f.w->cmbBoard->count(), 24);
    QCOMPARE(f.w->cmbBoard->currentText(), QString("1"));
    QCOMPARE(f.w->cmbLibs->currentText(), QString("Default"));
    QCOMPARE(f.w->lblLibrary->text(), QString("0 boards in library"));
    // Board 1 has no file yet, so all the cards lie in the centre.
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
}

void TestFrmMain::firstRunRefusals_data() {
    QTest::addColumn<bool>("okFirst");
    QTest::addColumn<QString>("folder");
    // Cancelling the question means that no chooser opens, so the folder of this row is not used.
    // In the next row the empty folder stands for a cancelled chooser.
    QTest::newRow("cancel in the question") << false << QString();
    QTest::newRow("cancel in the chooser") << true << QString();
}

void TestFrmMain::firstRunRefusals() {
    QFETCH(bool, okFirst);
    QFETCH(QString, folder);
    Fixture f;
    f.prompter.Expect("Please choose a folder", okFirst ? Answer::OK : Answer::Cancel);
    if (okFirst) f.prompter.ExpectFolder(folder);
    f.prompter.Expect("You must choose a folder", Answer::OK);
    bool ended = false;
    // The end of the program is turned into an exception here. It leaves the constructor, so the
    // window pointer stays null and must not be used afterwards.
    try {
        f.Open();
    } catch (const EndNowCalled&) {
        ended = true;
    }
    QVERIFY(ended);
    QVERIFY(f.prompter.AllAnswered());
    // Nothing may be stored after a refusal, or the next start would take the root as chosen.
    QVERIFY(!f.settings.Get(SettingsApp, "macro", "filelocation"));
}

void TestFrmMain::opensBoardOneOfTheStoredLibrary() {
    Fixture f;
    f.StoreRoot("Club");
    f.AddBoard("Club", 1, BoardText(4, {"1NT", "Pass", "Pass", "Pass"}));
    f.AddBoard("Club", 3);
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QCOMPARE(f.w->cmbLibs->currentText(), QString("Club"));
    // The list runs to the highest file number, 3, and includes the gap at board 2, while the
    // label below counts the files, 2.
    QCOMPARE(f.w->cmbBoard->count(), 3);
    QCOMPARE(f.w->lblLibrary->text(), QString("2 boards in library"));
    QCOMPARE(f.w->fraLibrary->title(), QString("Library - Club"));
}

// Bad values in the font section and among the options together: the window's start reports
// each one, and each keeps its default (the drawn faces, the points in the captions).
void TestFrmMain::everyBadSettingIsReportedAtStart() {
    Fixture f;
    f.StoreRoot("Club");
    f.AddBoard("Club", 1);
    // Two values are numbers outside what is allowed (9999 and 7), one is no number and one is no
    // Boolean, so different ways of being bad meet in a single start.
    f.settings.Set(SettingsApp, "KWFont0", "Size", "9999");
    f.settings.Set(SettingsApp, "Brinvale", "CardDesign", "7");
    f.settings.Set(SettingsApp, "Brinvale", "SuitFontSize", "abc");
    f.settings.Set(SettingsApp, "Brinvale", "CaptionHCP", "maybe");
    for (const char* bad : {"KWFont0/Size = 9999", "CardDesign = 7", "SuitFontSize = abc",
                            "CaptionHCP = maybe"})
        f.prompter.Expect(QString("(setting %1)").arg(bad), Answer::Yes);
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.prompter.AllAnswered());
    // One report for each bad value: the first one must not stop the reading of the others.
    QCOMPARE(f.prompter.shown.size(), 4);
    QCOMPARE(f.m.CardDesign, 1);
    QVERIFY(f.m.CaptionHCP);
    QCOMPARE(f.m.Fonts[0].Size, 24.0f);
}

// The start stores the library it opens; when that is the one stored already, the settings file
// is not rewritten (a rewrite is synced to the disk, at every start).
void TestFrmMain::openingLeavesTheSettingsFileAlone() {
    Fixture f;
    f.AddBoard("Club", 1);
    // A store on a real file takes the place of the one in memory, because the test looks at the
    // file itself. It lies under the library root, beside the Club folder.
    IniSettingsStore store(f.dir.path() + "/config/settings.ini");
    QVERIFY(store.Set(SettingsApp, "macro", "filelocation", f.Root()));
    QVERIFY(store.Set(SettingsApp, "macro", "library", "Club"));
    struct stat was {};
    // Replacing a file by renaming a new one over it gives the name a new inode number. The number
    // is noted before the start and compared afterwards.
    QCOMPARE(::stat(QFile::encodeName(store.FilePath()).constData(), &was), 0);
    AppServices services{f.prompter, f.desktop, store, f.solver, f.random, f.errors};
    frmMain w(f.m, services);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QCOMPARE(w.cmbLibs->currentText(), QString("Club"));
    struct stat is {};
    QCOMPARE(::stat(QFile::encodeName(store.FilePath()).constData(), &is), 0);
    QCOMPARE(is.st_ino, was.st_ino);
    QCOMPARE(store.Get(SettingsApp, "macro", "library"), std::optional<QString>("Club"));
}

void TestFrmMain::rootChosenAsFolderIsRefused() {
    Fixture f;
    f.prompter.Expect("Please choose a folder", Answer::OK);
    // The refusal leads back to the first question and not to the end of the program, so the
    // question and the chooser are each expected twice.
    f.prompter.ExpectFolder("/");
    f.prompter.Expect("Please choose a folder, not /", Answer::OK);
    f.prompter.Expect("Please choose a folder", Answer::OK);
    f.prompter.ExpectFolder(f.dir.path());
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QCOMPARE(f.m.LibraryRoot, f.Root());
    QVERIFY(QFileInfo(f.Root() + "Default").isDir());
}

void TestFrmMain::countsAndSizeOfALibrary() {
    Fixture f;
    f.StoreRoot("Club");
    for (int n = 1; n <= 12; ++n) f.AddBoard("Club", n);
    // Boards 1 to 12 and 30 make 13 files, but the size follows the highest number, so the numbers
    // 13 to 29 are offered without having a file.
    f.AddBoard("Club", 30);
    f.Open();
    QCOMPARE(f.w->lblLibrary->text(), QString("13 boards in library"));
    QCOMPARE(f.m.FirstBoard, 1);
    QCOMPARE(f.m.LastBoard, 30);
    QCOMPARE(f.m.MaxBoard, 30);
    QCOMPARE(f.w->cmbBoard->count(), 30);
    QCOMPARE(f.w->cmbMaxBoard->currentText(), QString("30"));

    // Only board 5: one board, and the size of an empty library stays 24.
    Fixture g;
    g.StoreRoot("Solo");
    g.AddBoard("Solo", 5);
    g.AddBoard("Empty", 1);
    // AddBoard was used only to make the folder; without its one file the library is listed but
    // holds no boards.
    QFile::remove(g.Root() + "Empty/001.txt");
    g.Open();
    QCOMPARE(g.w->lblLibrary->text(), QString("1 boards in library"));
    QCOMPARE(g.m.MaxBoard, 5);
    g.w->cmbLibs->setCurrentIndex(g.w->cmbLibs->findText("Empty"));
    QCOMPARE(g.w->lblLibrary->text(), QString("0 boards in library"));
    // With no files the lowest number is 1000 and the highest is 0, so first is greater than last.
    // Code that walks from FirstBoard to LastBoard then finds nothing to do.
    QCOMPARE(g.m.FirstBoard, 1000);
    QCOMPARE(g.m.LastBoard, 0);
    QCOMPARE(g.m.MaxBoard, 24);
    QCOMPARE(g.w->cmbBoard->count(), 24);
    // Choosing a library in the list stores it at once, so the next start opens the same one.
    QCOMPARE(*g.settings.Get(SettingsApp, "macro", "library"), QString("Empty"));
}

void TestFrmMain::libraryListSortedWithoutHiddenOrBadFolders() {
    Fixture f;
    f.StoreRoot("delta");
    // Two of these must not appear: .backup is hidden, and a\b holds a backslash, which a Linux
    // file system allows in a name.
    for (const char* name : {"delta", "Alpha", "charlie", ".backup", "Bravo", "a\\b"})
        f.AddLibrary(name);
    // A plain file in the root is not a library either.
    WriteBytes(f.Root() + "notalibrary.txt", "x");
    f.Open();
    QCOMPARE(f.Entries(f.w->cmbLibs), (QStringList{"Alpha", "Bravo", "charlie", "delta"}));
    QCOMPARE(f.w->cmbLibs->currentText(), QString("delta"));
    // LibIndex is the place in the sorted list, not in the order in which the folders were made.
    QCOMPARE(f.m.LibIndex, 3);
}

void TestFrmMain::missingStoredLibraryTakesTheFirst() {
    struct Case { const char* stored; };
    // Each stored value gets its own fixture and so its own root. One name has no folder and
    // another leads out of the root; the window must fall back to a listed library for each.
    for (const char* stored : {"Gone", "../outside", ""}) {
        Fixture f;
        f.StoreRoot(stored);
        f.AddBoard("Second", 2);
        // Made after Second but sorted before it, so the choice goes by the list order and not by
        // age.
        f.AddBoard("First", 1);
        f.Open();
        QCOMPARE(f.m.LibraryName, QString("First"));
        QCOMPARE(f.m.LibraryFolder, f.Root() + "First/");
        // A stored name that has no folder must not cause that folder to be created.
        QVERIFY(!QFileInfo(f.Root() + "Gone").exists());
        QCOMPARE(f.w->cmbLibs->currentText(), QString("First"));
    }
}

void TestFrmMain::nextAndPreviousWrap() {
    Fixture f;
    f.StoreRoot();
    // A single file with number 3 sets the size to 3. The arrows go round 1, 2 and 3, stopping at
    // boards 1 and 2 although they have no file.
    f.AddBoard("Default", 3);
    f.Open();
    QCOMPARE(f.m.BoardNo, 1);
    f.w->lblNext_Click(1);  // "<" on board 1
    QCOMPARE(f.m.BoardNo, 3);
    QCOMPARE(f.w->cmbBoard->currentText(), QString("3"));
    f.w->lblNext_Click(0);  // ">" on the last board
    QCOMPARE(f.m.BoardNo, 1);
    f.w->lblNext_Click(0);
    QCOMPARE(f.m.BoardNo, 2);
    QCOMPARE(f.w->lblTableBoard->text(), QString("2"));
    QVERIFY(f.prompter.unexpected.isEmpty());
}

// A click on ">" shows the next board with one paint of the table, whether or not the board
// brought its table.
void TestFrmMain::boardStepPaintsTheTableOnce() {
    Fixture f;
    f.StoreRoot();
    // Boards 1 and 2 carry a table, board 3 has none: its load computes it.
    for (int board = 1; board <= 3; ++board) {
        QByteArray bytes = ShuffledBoardFile(board);
        if (board < 3) {
            bytes.chop(5);  // the flag " 0 " and its line end
            bytes += " 1 \r\n";
            // The flag 1 announces a table, and its twenty values follow, one to a line.
            for (int i = 0; i < 20; ++i) bytes += " 7 \r\n";
        }
        f.AddBoard("Default", board, bytes);
    }
    f.Open();
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QTest::qWait(300);  // the first layout pass and its paint
    for (int board = 2; board <= 3; ++board) {
        // The counters are made anew for each step, after the earlier paints have settled, so they
        // count only what this click causes. One watches a hand and the other a single card.
        PaintCounter north(f.w->fraHands[North]);
        PaintCounter card(f.w->picCards[CardNumber(Spades, 0)]);
        QTest::mouseClick(f.w->lblNext[0], Qt::LeftButton);
        // Paints are delivered by the event loop. The wait leaves time for a late second one,
        // which would make the count 2.
        QTest::qWait(300);
        QCOMPARE(f.m.BoardNo, board);
        // By now the table is valid for both boards: read from the file for board 2, calculated
        // for board 3.
        QCOMPARE(f.m.MakeableValid, 1);
        QCOMPARE(north.paints, 1);
        QCOMPARE(card.paints, 1);
    }
    QVERIFY(f.prompter.unexpected.isEmpty());
}

void TestFrmMain::vulnerabilityAndDealer_data() {
    QTest::addColumn<int>("board");
    QTest::addColumn<bool>("nsVul");
    QTest::addColumn<bool>("ewVul");
    QTest::addColumn<int>("dealer");
    // The dealer goes round by (board - 1) mod 4, from North clockwise: board 7 gives 2, South,
    // and board 16 gives 3, West. The vulnerability repeats after 16 boards, so board 17 is like
    // board 1.
    QTest::newRow("1") << 1 << false << false << int(North);
    QTest::newRow("2") << 2 << true << false << int(East);
    QTest::newRow("3") << 3 << false << true << int(South);
    QTest::newRow("4") << 4 << true << true << int(West);
    QTest::newRow("7") << 7 << true << true << int(South);
    QTest::newRow("16") << 16 << false << true << int(West);
    QTest::newRow("17") << 17 << false << false << int(North);
}

void TestFrmMain::vulnerabilityAndDealer() {
    QFETCH(int, board);
    QFETCH(bool, nsVul);
    QFETCH(bool, ewVul);
    QFETCH(int, dealer);
    // The test function is called once for each row and the static pointer survives between the
    // calls. A row therefore starts from the board left by the row before it.
    static Fixture* f = nullptr;  // one window for all rows: only the board changes
    if (!f) {
        f = new Fixture;
        f->StoreRoot();
        f->Open();
    }
    // The list starts at board 1, so the index is one less. For the first row the index is already
    // 0 and no change is signalled; its values come from opening the window.
    f->w->cmbBoard->setCurrentIndex(board - 1);
    QCOMPARE(f->m.BoardNo, board);
    QCOMPARE(f->m.Dealer, dealer);
    const QColor red(255, 0, 0), green(0, 255, 0);
    auto bar = [&](int seat) { return f->w->shpTableVul[seat]->palette().color(QPalette::Window); };
    // The columns of the auction run West, North, East, South, so a column number is not a seat
    // number: North is seat 0 but column 1.
    auto head = [&](int col) { return f->w->flexBids->item(0, col)->background().color(); };
    auto text = [&](int col) { return f->w->flexBids->item(0, col)->foreground().color(); };
    const QColor ns = nsVul ? red : green, ew = ewVul ? red : green;
    QCOMPARE(bar(North), ns);
    QCOMPARE(bar(South), ns);
    QCOMPARE(bar(East), ew);
    QCOMPARE(bar(West), ew);
    QCOMPARE(head(1), ns);
    QCOMPARE(head(3), ns);
    QCOMPARE(head(0), ew);
    QCOMPARE(head(2), ew);
    // The text colour follows the background: white on red, black on green.
    QCOMPARE(text(1), nsVul ? QColor(Qt::white) : QColor(Qt::black));
    QCOMPARE(text(0), ewVul ? QColor(Qt::white) : QColor(Qt::black));
}

// Leaving a changed board 1 for board 2.
void TestFrmMain::savePrompt_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("overwrite");  // answer to the overwrite question, -1 none asked
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("saved");
    QTest::newRow("cancel") << true << int(Answer::Cancel) << -1 << false << false;
    QTest::newRow("no") << true << int(Answer::No) << -1 << true << false;
    QTest::newRow("yes, new file") << false << int(Answer::Yes) << -1 << true << true;
    QTest::newRow("yes, overwrite") << true << int(Answer::Yes) << int(Answer::Yes) << true << true;
    // Refusing to overwrite counts as a cancel of the whole move: the window stays on board 1, the
    // change is kept and the file is untouched.
    QTest::newRow("yes, overwrite refused") << true << int(Answer::Yes) << int(Answer::No) << false
                                            << false;
}

void TestFrmMain::savePrompt() {
    QFETCH(bool, fileExists);
    QFETCH(int, answer);
    QFETCH(int, overwrite);
    QFETCH(bool, moves);
    QFETCH(bool, saved);
    Fixture f;
    f.StoreRoot("Club");
    f.AddBoard("Club", 2);
    // Board 1 is shown at the start even when it has no file, so the rows without one begin with
    // an empty table.
    if (fileExists) f.AddBoard("Club", 1);
    f.Open();
    const QString file1 = f.Root() + "Club/001.txt";
    const QByteArray before = fileExists ? ReadBytes(file1) : QByteArray();
    // A change of the deal: North's ace of spades goes back to the centre.
    f.w->PutCard(CardNumber(Spades, 0), fileExists ? CentreFrame : North);
    f.w->Display(false);
    // This flag is what makes the window ask before it leaves the board.
    f.m.Dirty = true;
    const std::array<QString, 4> changed = f.m.Hands[North];

    f.prompter.Expect("Do you want to save changes to board 1 in library Club?", Answer(answer),
                      "Save changes?");
    if (overwrite >= 0) f.prompter.Expect("Overwrite existing board 1?", Answer(overwrite));
    // Index 1 is board 2. The questions are asked and answered inside this call, so the results
    // can be checked on the next line.
    f.w->cmbBoard->setCurrentIndex(1);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.m.BoardNo, moves ? 2 : 1);
    // When the move is refused the list has already changed, and it must be set back so that it
    // agrees with the board shown.
    QCOMPARE(f.w->cmbBoard->currentText(), QString::number(moves ? 2 : 1));
    if (!moves) {
        QVERIFY(f.m.Dirty);
        QCOMPARE(f.m.Hands[North], changed);
    }
    if (saved) {
        QVERIFY(QFile::exists(file1));
        // For a new file the earlier content is empty, so anything written counts as a difference;
        // for an existing file the moved ace makes it.
        QVERIFY(ReadBytes(file1) != before);
    } else if (fileExists) {
        QCOMPARE(ReadBytes(file1), before);
    }
}

void TestFrmMain::savePromptOnArrow() {
    Fixture f;
    f.StoreRoot("Club");
    f.AddBoard("Club", 1);
    f.AddBoard("Club", 2);
    f.Open();
    f.m.Dirty = true;
    f.prompter.Expect("Do you want to save changes to board 1", Answer::Cancel);
    f.w->lblNext_Click(0);
    QCOMPARE(f.m.BoardNo, 1);
    QVERIFY(f.m.Dirty);
    f.prompter.Expect("Do you want to save changes to board 1", Answer::No);
    // The library has two boards, so going back from board 1 wraps round to board 2.
    f.w->lblNext_Click(1);
    QCOMPARE(f.m.BoardNo, 2);
    // Answering No gives up the change, so the flag must be cleared or the next step would ask
    // about board 2.
    QVERIFY(!f.m.Dirty);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
}

void TestFrmMain::createLibrary() {
    Fixture f;
    f.StoreRoot("Default");
    f.AddBoard("Default", 1);
    // Sorts after Mike, so the new library has to be put in the middle of the list, at index 1,
    // and not at the end.
    f.AddLibrary("Zulu");
    f.Open();
    f.w->cmbLibs->setEditText("Mike");
    QVERIFY(f.w->cmdChange->isEnabled());
    f.w->cmdChange->click();
    QVERIFY(QFileInfo(f.Root() + "Mike").isDir());
    QCOMPARE(f.Entries(f.w->cmbLibs), (QStringList{"Default", "Mike", "Zulu"}));
    QCOMPARE(f.w->cmbLibs->currentText(), QString("Mike"));
    QCOMPARE(f.m.LibIndex, 1);
    QCOMPARE(f.m.LibraryFolder, f.Root() + "Mike/");
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "library"), QString("Mike"));
    QCOMPARE(f.w->lblLibrary->text(), QString("0 boards in library"));
    QCOMPARE(f.m.BoardNo, 1);
    // The new name is now in the list, so there is nothing left to create.
    QVERIFY(!f.w->cmdChange->isEnabled());

    // A listed name with a blank after it is "new" to the filter, then selects the library.
    f.w->cmbLibs->setEditText("Default ");
    QVERIFY(f.w->cmdChange->isEnabled());
    f.w->cmdChange->click();
    QCOMPARE(f.m.LibraryName, QString("Default"));
    QCOMPARE(f.w->cmbLibs->currentIndex(), 0);
    // Still three entries: the blank is cut off before the name is looked up, and no fourth folder
    // is made.
    QCOMPARE(f.Entries(f.w->cmbLibs).size(), 3);
    QCOMPARE(f.w->lblLibrary->text(), QString("1 boards in library"));
    QVERIFY(f.prompter.unexpected.isEmpty());
}

void TestFrmMain::createLibraryAsksAboutTheBoardShownFirst() {
    Fixture f;
    f.StoreRoot("Old");
    f.AddBoard("Old", 1);
    f.Open();
    f.m.Dirty = true;
    f.w->cmbLibs->setEditText("New");
    // Cancel: nothing is created and the board stays changed.
    f.prompter.Expect("Do you want to save changes to board 1 in library Old?", Answer::Cancel);
    f.w->cmdChange->click();
    QVERIFY(!QFileInfo(f.Root() + "New").exists());
    QCOMPARE(f.m.LibraryName, QString("Old"));
    // The flag has to outlast the cancel, because the second click below relies on it to bring the
    // question up again.
    QVERIFY(f.m.Dirty);
    // No: the new library is made and its board 1 is not written.
    f.prompter.Expect("Do you want to save changes to board 1 in library Old?", Answer::No);
    // The typed name is still in the box after the cancel, so a second click is enough to try
    // again.
    f.w->cmdChange->click();
    QCOMPARE(f.m.LibraryName, QString("New"));
    QVERIFY(!QFile::exists(f.Root() + "New/001.txt"));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
}

void TestFrmMain::libraryChoiceSavePrompt() {
    Fixture f;
    f.StoreRoot("A");
    f.AddBoard("A", 1);
    f.AddBoard("B", 1);
    f.AddBoard("B", 2);
    f.Open();
    f.w->cmbBoard->setCurrentIndex(0);
    f.m.Dirty = true;
    // Cancel: the list goes back to the library shown, with one question only.
    f.prompter.Expect("Do you want to save changes to board 1 in library A?", Answer::Cancel);
    f.w->cmbLibs->setCurrentIndex(1);
    QCOMPARE(f.w->cmbLibs->currentText(), QString("A"));
    QCOMPARE(f.m.LibraryName, QString("A"));
    QCOMPARE(f.m.LibIndex, 0);
    QVERIFY(f.m.Dirty);
    // Setting the list back to A changes its index once more. If that were handled like a choice
    // by the user, a second question would come up here.
    QCOMPARE(f.prompter.shown.size(), 1);
    // No: library B with its board 1.
    f.prompter.Expect("Do you want to save changes to board 1 in library A?", Answer::No);
    // This is a change again only because the cancel put the index back to 0; choosing the current
    // index would signal nothing.
    f.w->cmbLibs->setCurrentIndex(1);
    QCOMPARE(f.m.LibraryName, QString("B"));
    QCOMPARE(f.m.LibraryFolder, f.Root() + "B/");
    QCOMPARE(f.w->cmbBoard->count(), 2);
    QCOMPARE(f.m.BoardNo, 1);
    QVERIFY(!f.m.Dirty);
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "library"), QString("B"));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
}

void TestFrmMain::createRefusesBadNames_data() {
    QTest::addColumn<QString>("name");
    // Joined to the root, .. and ../escape would lead out of it, a/b would name a folder inside
    // another, and .x would be left out of the list as hidden.
    QTest::newRow("parent") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("hidden") << ".x";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("up and out") << "../escape";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("control") << "a\tb";
}

void TestFrmMain::createRefusesBadNames() {
    QFETCH(QString, name);
    Fixture f;
    f.StoreRoot();
    f.Open();
    // Hidden entries are included, otherwise a folder named .x could be made without the
    // comparison noticing.
    const QStringList before = QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    f.w->cmbLibs->setEditText(name);  // as pasted: the typing filter never saw it
    // The slot is called directly, because a click on a disabled button does nothing and the name
    // check would then not be reached.
    f.w->cmdChange_Click();
    QCOMPARE(f.prompter.beeps, 1);
    QCOMPARE(f.m.LibraryName, QString("Default"));
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             before);
    // This place lies one level above the root, where the two listings do not look.
    QVERIFY(!QFileInfo(f.dir.path() + "/../escape").exists());
}

void TestFrmMain::typingFilter() {
    Fixture f;
    f.StoreRoot();
    f.Open();
    f.w->show();
    f.w->activateWindow();
    // Key presses reach the focus widget, and there is none until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    QLineEdit* edit = f.w->cmbLibs->lineEdit();
    // The box still holds the name of the open library, which would otherwise stand before the
    // typed text.
    edit->clear();
    f.w->cmbLibs->setFocus();
    // An editable combo box shares the focus with its line edit, so either of the two may be
    // reported.
    QVERIFY(QApplication::focusWidget() == f.w->cmbLibs || QApplication::focusWidget() == edit);
    QTest::keyClicks(QApplication::focusWidget(), " a.b/c");
    // Of the six keys, three are refused with a beep each and three letters stay.
    QCOMPARE(edit->text(), QString("abc"));
    QCOMPARE(f.prompter.beeps, 3);  // the leading blank, the full stop and the slash
}

void TestFrmMain::shrinkingTheLibrary_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    // Going from 24 to 23 removes one board, so the question uses the singular and gives no range.
    QTest::newRow("one, yes") << 23 << "Please confirm that you wish to remove hand 24\r\n\r\nClick yes"
                              << int(Answer::Yes);
    QTest::newRow("many, yes") << 12 << "Please confirm that you wish to remove hands 13 to 24\r\n"
                               << int(Answer::Yes);
    QTest::newRow("many, no") << 12 << "remove hands 13 to 24" << int(Answer::No);
}

void TestFrmMain::shrinkingTheLibrary() {
    QFETCH(int, size);
    QFETCH(QString, question);
    QFETCH(int, answer);
    Fixture f;
    f.StoreRoot("Club");
    // Of these, 13, 20 and 24 lie above the size 12. The question names the first and the last of
    // them, 13 to 24, although most numbers between have no file.
    for (int n : {1, 5, 13, 20, 24}) f.AddBoard("Club", n);
    f.Open();
    QCOMPARE(f.m.MaxBoard, 24);
    f.prompter.Expect(question, Answer(answer));
    // Entry n of the size list stands at index n - 1.
    f.w->cmbMaxBoard->setCurrentIndex(size - 1);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.prompter.AllAnswered());
    if (answer == int(Answer::Yes)) {
        QStringList expected;
        for (int n : {13, 20, 24})
            if (n > size) expected << f.Root() + QString("Club/%1.txt").arg(n, 3, 10, QChar('0'));
        // The files go to the trash through the desktop service in rising order: only 024.txt for
        // size 23, and 013.txt, 020.txt and 024.txt for size 12.
        QCOMPARE(f.desktop.trashed, expected);
        QCOMPARE(f.m.MaxBoard, size);
        QCOMPARE(f.w->cmbBoard->count(), size);
        QCOMPARE(f.w->cmbMaxBoard->currentText(), QString::number(size));
    } else {
        QVERIFY(f.desktop.trashed.isEmpty());
        QCOMPARE(f.m.MaxBoard, 24);
        QCOMPARE(f.w->cmbBoard->count(), 24);
        // After No the list must return to the old size, as the library has not changed.
        QCOMPARE(f.w->cmbMaxBoard->currentText(), QString("24"));
    }
    QCOMPARE(f.m.BoardNo, 1);

    // Enlarging asks nothing and makes no file.
    f.w->cmbMaxBoard->setCurrentIndex(39);
    // Index 39 is size 40. The board list grows with it, and a file appears only when a board is
    // saved.
    QCOMPARE(f.m.MaxBoard, 40);
    QCOMPARE(f.w->cmbBoard->count(), 40);
    QVERIFY(!QFile::exists(f.Root() + "Club/040.txt"));
    QVERIFY(f.prompter.unexpected.isEmpty());
}

void TestFrmMain::shrinkingBelowTheBoardShown() {
    Fixture f;
    f.StoreRoot("Club");
    for (int n : {1, 5, 20}) f.AddBoard("Club", n);
    f.Open();
    f.w->cmbBoard->setCurrentIndex(19);
    QCOMPARE(f.m.BoardNo, 20);
    f.m.Dirty = true;  // dropped without a question
    // The line end right after the number makes the match exact: one hand and no range.
    f.prompter.Expect("remove hand 20\r\n", Answer::Yes);
    f.w->cmbMaxBoard->setCurrentIndex(9);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    // Board 20 is gone, so the window moves to the new last board, 10, although that one has no
    // file.
    QCOMPARE(f.m.BoardNo, 10);
    QCOMPARE(f.w->cmbBoard->currentText(), QString("10"));
    QVERIFY(!f.m.Dirty);
    QCOMPARE(f.w->lblLibrary->text(), QString("2 boards in library"));
}

// A library of boards 1 to 40 whose size was raised above its last file, then cut: the question
// names the files that would go and nothing else, and nothing is asked when none would.
void TestFrmMain::shrinkingNamesOnlyBoardsThatExist_data() {
    QTest::addColumn<int>("raised");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("question");  // empty: no question
    // Board 41 never had a file, so going back to 40 loses nothing and no question comes. The same
    // holds for 101 to 240 in the next row.
    QTest::newRow("41 to 40") << 41 << 40 << QString();
    QTest::newRow("240 to 100") << 240 << 100 << QString();
    QTest::newRow("240 to 39") << 240 << 39 << "remove hand 40\r\n";
    // The range ends at the last file, 40, and not at the raised size of 240.
    QTest::newRow("240 to 24") << 240 << 24 << "remove hands 25 to 40\r\n";
    QTest::newRow("40 to 24") << 40 << 24 << "remove hands 25 to 40\r\n";
}

void TestFrmMain::shrinkingNamesOnlyBoardsThatExist() {
    QFETCH(int, raised);
    QFETCH(int, size);
    QFETCH(QString, question);
    Fixture f;
    f.StoreRoot("Club");
    for (int n = 1; n <= 40; ++n) f.AddBoard("Club", n);
    f.Open();
    // In the row that starts from 40 the size is 40 already, so this call changes nothing.
    f.w->cmbMaxBoard->setCurrentIndex(raised - 1);
    QCOMPARE(f.m.MaxBoard, raised);
    if (!question.isEmpty()) f.prompter.Expect(question, Answer::Yes);
    f.w->cmbMaxBoard->setCurrentIndex(size - 1);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.prompter.shown.size(), question.isEmpty() ? 0 : 1);
    QCOMPARE(f.m.MaxBoard, size);
    QCOMPARE(f.w->cmbBoard->count(), size);
    // Forty files less the new size, and not below zero: size 39 trashes 1, size 24 trashes 16 and
    // size 100 trashes none.
    QCOMPARE(f.desktop.trashed.size(), std::max(0, 40 - size));
    QCOMPARE(f.w->lblLibrary->text(), QString("%1 boards in library").arg(std::min(40, size)));
}

// The arrow key on the focused size list, one step down from a size above the last file: nothing
// would go, so nothing is asked and nothing is removed.
void TestFrmMain::arrowDownFromAboveTheLastBoardAsksNothing() {
    Fixture f;
    f.StoreRoot("Club");
    for (int n = 1; n <= 40; ++n) f.AddBoard("Club", n);
    f.Open();
    f.w->show();
    f.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f.w->cmbMaxBoard->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.w->cmbMaxBoard);
    f.w->cmbMaxBoard->setCurrentIndex(239);
    // Sizes rise down the list, so the Up key selects the entry before 240, which is 239.
    QTest::keyClick(f.w->cmbMaxBoard, Qt::Key_Up);
    QCOMPARE(f.m.MaxBoard, 239);
    // Looks at all the prompts shown, so a question of any wording would fail here.
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
    QVERIFY(f.desktop.trashed.isEmpty());
    QCOMPARE(f.w->lblLibrary->text(), QString("40 boards in library"));
}

void TestFrmMain::dealAndAuctionDisplayed() {
    Fixture f;
    f.StoreRoot("Club");
    // Board 2: East deals, so the first call stands in East's column (2) of row 1.
    f.AddBoard("Club", 2, BoardText(5, {"1S", "Pass", "2S", "Pass", "Pass"}));
    f.settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
    f.Open();
    f.w->cmbBoard->setCurrentIndex(1);
    // Read from the file with its leading blank kept.
    QCOMPARE(f.m.Hands[North][Spades], QString(" A K Q J 10 9 8 7 6 5 4 3 2"));
    QCOMPARE(f.m.nCards, (std::array<int, 4>{13, 13, 13, 13}));
    QVERIFY(f.m.AllComplete);
    QVERIFY(f.w->cmdPlay->isEnabled());
    // With all 52 cards placed there is nothing left to deal at random.
    QVERIFY(!f.w->cmdRandom->isEnabled());
    // North holds all the spades: ace 4, king 3, queen 2 and jack 1 make 10.
    QCOMPARE(f.w->lblPoints[North]->text(), QString("10"));
    // The four numbers are the lengths of the suits in their order; East holds the whole second
    // suit.
    QCOMPARE(f.w->lblDist[East]->text(), QString("0-13-0-0"));
    // This label covers North and South together: 13 cards of the first suit and 13 of the third.
    QCOMPARE(f.w->lblShape[0]->text(), QString("13-0-13-0"));
    // The window is not shown in this test, so isVisible would be false for every part of it.
    // isVisibleTo asks whether the panel would appear if the window did.
    QVERIFY(f.w->fraBids->isVisibleTo(f.w.get()));
    // The heading is row 0. Row 1 takes two calls, from East in column 2 and South in column 3,
    // and row 2 takes the other three.
    QCOMPARE(f.w->flexBids->rowCount(), 3);
    // 1S is a picture in (1, 2); the passes are text in (1, 3) and (2, 0).
    QVERIFY(f.w->flexBids->item(1, 3) && f.w->flexBids->item(1, 3)->text() == "Pass");
    QVERIFY(f.w->flexBids->item(1, 2) != nullptr);
    // A cell without a call may have no item at all, so the pointer is tested before the text.
    // North's place before the dealer has to stay blank.
    QVERIFY(!f.w->flexBids->item(1, 1) || f.w->flexBids->item(1, 1)->text().isEmpty());
    // Each seat holds the suit of its own number, so the frame of a card equals its suit.
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CardSuit(c));

    // A board without a file: the empty table, no bidding panel, no traveller.
    f.w->fraTraveller->show();
    // The traveller was shown by hand just before, so if it is gone below, this change of board
    // has hidden it.
    f.w->cmbBoard->setCurrentIndex(0);
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
    QVERIFY(!f.w->fraTraveller->isVisibleTo(f.w.get()));
    QVERIFY(!f.w->fraBids->isVisibleTo(f.w.get()));
    QVERIFY(!f.w->cmdPlay->isEnabled());
    // The table belongs to a complete deal; with no cards dealt it must not be marked as valid.
    QCOMPARE(f.m.MakeableValid, 0);
}

// The slots run in the order of their declaration, all in one process with one application object.
QTEST_MAIN(TestFrmMain)
#include "tst_frmMain.moc"
