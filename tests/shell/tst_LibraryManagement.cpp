// The library commands and the board copy on the real main window: copy and removal dialogs,
// export, import, a new library root, and pasting a board, with their refusals.
#include "shell/frmCopyLib.h"
#include "shell/frmDeleteLib.h"
#include "shell/frmMain.h"
#include "SecondVolume.h"
#include "shell/Desktop.h"
#include "support/TestSupport.h"
#include "support/WhenShown.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <unistd.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// A complete deal, one suit per hand; `suitOfNorth` tells boards apart.
QByteArray BoardText(int suitOfNorth = 0) {
    const QString all = " A K Q J 10 9 8 7 6 5 4 3 2";
    QStringList lines;
    // Sixteen suit lines, four for each seat, then two closing lines. With suitOfNorth = 1, seat 0
    // holds suit 1, seat 1 suit 2, seat 2 suit 3 and seat 3 suit (3 + 1) % 4 = 0; the other twelve
    // lines are empty.
    for (int seat = 0; seat < 4; ++seat)
        for (int suit = 0; suit < 4; ++suit)
            lines << (suit == (seat + suitOfNorth) % 4 ? all : QString());
    lines << " 0 " << " 0 ";
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// North's thirteen spades alone: an incomplete deal, never analysed or written back on loading.
QByteArray NorthOnly() {
    // The first of the sixteen line ends closes North's spade line and the other fifteen make
    // empty lines, so this has the same eighteen lines as BoardText.
    return QByteArray(" A K Q J 10 9 8 7 6 5 4 3 2") + QByteArray("\r\n").repeated(16) + " 0 \r\n 0 \r\n";
}

// The number is padded with zeros to three digits: 7 gives "007.txt".
QString BoardName(int n) { return QString("%1.txt").arg(n, 3, 10, QChar('0')); }

struct Fixture : StandIns<> {
    QTemporaryDir dir;    // holds the library root "libs" and folders outside it
    ModBrinvale m;
    // Declared last and so destroyed first, while m and the services it was built with still exist
    // and before dir removes the folder.
    std::unique_ptr<frmMain> w;

    Fixture() { QDir(dir.path()).mkpath("libs"); }
    QString Root() const { return dir.path() + "/libs/"; }
    QString Outside(const QString& rel) const { return dir.path() + "/" + rel; }
    void AddLibrary(const QString& name) { QDir(Root()).mkpath(name); }
    void AddBoard(const QString& folder, int n, const QByteArray& text = BoardText()) {
        QDir().mkpath(folder);
        WriteBytes(folder + "/" + BoardName(n), text);
    }
    // The settings have to be stored before the window is built, since it takes its root and
    // library from them at construction. The library's folder is made here too, so a test may open
    // a library that has no boards.
    void Open(const QString& library) {
        settings.Set(SettingsApp, "macro", "filelocation", Root());
        settings.Set(SettingsApp, "macro", "library", library);
        AddLibrary(library);
        w = std::make_unique<frmMain>(m, services);
    }
    QStringList Libraries() const {
        QStringList out;
        for (int i = 0; i < w->cmbLibs->count(); ++i) out << w->cmbLibs->itemText(i);
        return out;
    }
    // The search is exact and case-sensitive, so "Club" and "club" are different entries. A name
    // that is not listed gives -1, which clears the choice, so pass one that is in the list.
    void ChooseLibrary(const QString& name) { w->cmbLibs->setCurrentIndex(w->cmbLibs->findText(name)); }
    // The list starts at board 1, so board 3 is index 2. Choosing the board already current
    // changes no index and so triggers nothing.
    void ChooseBoard(int n) { w->cmbBoard->setCurrentIndex(n - 1); }
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
};

}  // namespace

// Qt Test runs the private slots in the order declared, and one with a matching _data slot once
// for each row. Every test builds its own folders, settings and window, so none depends on what
// another left behind.
class TestLibraryManagement : public QObject {
    Q_OBJECT
private slots:
    void menuEntries();
    void copyLibrary();
    void copyRefusals();
    void removeLibrary();
    void removeWhenTheTrashFails();
    void pasteBoard();
    void pasteOntoAReadOnlyBoard();
    void boardCountFollowsTheFiles();
    void exportLibrary();
    void wholeRootRefusals_data();
    void wholeRootRefusals();
    void importLibrary();
    void choosersStartAtHomeThenAtTheLastChoice_data();
    void choosersStartAtHomeThenAtTheLastChoice();
    void importSet();
    void moveRootWithoutCopy();
    void moveRootWithCopy();
    void rootSpellings_data();
    void rootSpellings();
    void moveRootAsksToSaveFirst_data();
    void moveRootAsksToSaveFirst();
    void createRefusedLeavesTheLibraryShown();
    void trashOnAnotherVolume();
    void linksInALibrary();
};

void TestLibraryManagement::menuEntries() {
    Fixture f;
    f.Open("Club");
    QStringList edit, file;
    // Separators become "-", so the comparison covers the grouping of the commands as well as
    // their texts and order.
    for (QAction* a : f.w->mnuEdit->actions()) edit << (a->isSeparator() ? "-" : a->text());
    for (QAction* a : f.w->mnuFile->actions()) file << (a->isSeparator() ? "-" : a->text());
    QCOMPARE(edit.mid(0, 6), (QStringList{"Copy current board", "Paste the board", "-",
                                          "Copy this library", "Remove a library",
                                          "Change library location"}));
    const int at = file.indexOf("Import a library");
    // Rules out both -1, for a missing entry, and 0, because the next comparison starts one place
    // earlier, at the separator above the entry.
    QVERIFY(at > 0);
    QCOMPARE(file.mid(at - 1, 7), (QStringList{"-", "Import a library", "Import a set of  libraries",
                                               "-", "Export this library", "Export all libraries", "-"}));
    // Nothing has been copied yet, so there is nothing to paste.
    QVERIFY(!f.w->mnuPasteHand->isEnabled());
    QVERIFY(f.w->lblWait->isHidden());
}

void TestLibraryManagement::copyLibrary() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 1, BoardText(1));
    f.AddBoard(f.Root() + "Club", 3, BoardText(2));
    f.Open("Club");
    f.ChooseBoard(3);
    // Has to be set up before the trigger: the dialog is worked from inside the trigger call,
    // which comes back once the dialog is closed.
    WhenShown<frmCopyLib>([&](frmCopyLib* d) {
        QCOMPARE(d->lblCopy->text(), QString("Copy library Club"));
        QVERIFY(!d->cmdOK->isEnabled());
        // A blank first, a full stop and a colon are refused with a beep each.
        QTest::keyClicks(d->txtLibName, " Te.am:");
        QCOMPARE(d->txtLibName->text(), QString("Team"));
        QCOMPARE(f.prompter.beeps, 3);
        QVERIFY(d->cmdOK->isEnabled());
        d->cmdOK->click();
    });
    f.w->mnuCopyLibrary->trigger();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    // Boards keep their numbers: the library has 1 and 3, and the copy has 1 and 3 with the gap
    // left open.
    for (const char* board : {"001.txt", "003.txt"})
        QCOMPARE(ReadBytes(f.Root() + "Team/" + board), ReadBytes(f.Root() + "Club/" + board));
    QCOMPARE(f.Libraries(), (QStringList{"Club", "Team"}));
    // The copy does not become current; the rebuilt list shows board 1 again.
    QCOMPARE(f.m.LibraryName, QString("Club"));
    QCOMPARE(f.m.BoardNo, 1);
    // The dialog ended through its button. Leaving it by the close box sets this flag, as
    // copyRefusals shows.
    QVERIFY(!f.m.DialogCancelled);
}

void TestLibraryManagement::copyRefusals() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 3);
    f.Open("Club");
    f.ChooseBoard(3);
    // The answers are used in order: this one for the name "Club", the next for "../evil". Each
    // refusal must leave the dialog open, or the second name could never be tried.
    f.prompter.Expect("Club already exists\r\nPlease choose a different name", Answer::OK);
    f.prompter.Expect("cannot be used as a library name", Answer::OK);
    bool stayedOpen = false;
    WhenShown<frmCopyLib>([&](frmCopyLib* d) {
        QTest::keyClicks(d->txtLibName, "Club");
        d->cmdOK->click();
        // Pasted text passes no key filter: the whole name is checked at Copy.
        d->txtLibName->setText("../evil");
        d->cmdOK->click();
        // Read before the close below, which would make it false in any case, and checked once the
        // command has returned.
        stayedOpen = d->isVisible();
        d->close();  // the close box
    });
    f.w->mnuCopyLibrary->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(stayedOpen);
    QVERIFY(f.m.DialogCancelled);
    // Joined to the root, "../evil" would be libs/../evil, a folder beside the root and not in it.
    QVERIFY(!QFileInfo::exists(f.Outside("evil")));
    QCOMPARE(f.Libraries(), QStringList{"Club"});
    // In copyLibrary, where the copy is made, the same starting point ends on board 1.
    QCOMPARE(f.m.BoardNo, 3);  // the list was not rebuilt
}

void TestLibraryManagement::removeLibrary() {
    Fixture f;
    f.AddBoard(f.Root() + "Alpha", 1);
    f.AddBoard(f.Root() + "Zed", 1);
    f.Open("Club");
    f.prompter.Expect("Cannot delete the library currently in use", Answer::OK);
    WhenShown<frmDeleteLib>([&](frmDeleteLib* d) {
        // Alpha and Zed from the boards above, and Club, whose folder Open made.
        QCOMPARE(d->cmbLibs->count(), 3);
        // The first entry is chosen when the dialog opens, and the button names what it would
        // remove.
        QCOMPARE(d->cmdok->text(), QString("Recycle Alpha"));
        d->cmbLibs->setCurrentIndex(d->cmbLibs->findText("Club"));
        // The library in use is refused with the scripted message and the dialog stays, so another
        // can be chosen in the same dialog.
        d->cmdok->click();
        QVERIFY(d->isVisible());
        d->cmbLibs->setCurrentIndex(d->cmbLibs->findText("Zed"));
        // Typing into the list's text changes nothing about the choice.
        d->cmbLibs->setEditText("Alpha");
        QCOMPARE(d->mLib, QString("Zed"));
        d->cmdok->click();
    });
    f.w->mnuDeleteLibrary->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    // One item for the whole library, given without a final slash and not board by board. The
    // click on Club must have left no entry here.
    QCOMPARE(f.desktop.trashed, QStringList{f.Root() + "Zed"});
    QVERIFY(!QFileInfo::exists(f.Root() + "Zed"));
    QVERIFY(QFileInfo::exists(f.Root() + "Alpha/001.txt"));
    QCOMPARE(f.Libraries(), (QStringList{"Alpha", "Club"}));
    QCOMPARE(f.m.LibraryName, QString("Club"));
}

void TestLibraryManagement::removeWhenTheTrashFails() {
    Fixture f;
    f.AddBoard(f.Root() + "Alpha", 1);
    f.Open("Club");
    // The fake desktop now refuses to trash anything, so the command has to report the failure and
    // leave the folder as it was.
    f.desktop.trashWorks = false;
    f.prompter.Expect("Unable to delete the library " + f.Root() + "Alpha", Answer::OK);
    WhenShown<frmDeleteLib>([&](frmDeleteLib* d) { d->cmdok->click(); });
    f.w->mnuDeleteLibrary->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(QFileInfo::exists(f.Root() + "Alpha/001.txt"));  // never deleted for good
    // The flag tells how the dialog was left, not whether the library went: the button was
    // pressed, so it is false although nothing was removed.
    QVERIFY(!f.m.DialogCancelled);
    QCOMPARE(f.Libraries(), (QStringList{"Alpha", "Club"}));
}

void TestLibraryManagement::pasteBoard() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 7, BoardText(1));
    f.AddBoard(f.Root() + "Teach", 3, BoardText(2));
    f.AddBoard(f.Root() + "Teach", 9, BoardText(3));
    f.Open("Club");
    f.ChooseBoard(7);
    // Copy remembers the library and the board number, not the cards. That is why the question
    // below can name both, and why the paste at the end of this test is refused once the file is
    // gone.
    f.w->mnuCopyHand->trigger();
    QVERIFY(f.w->mnuPasteHand->isEnabled());

    f.ChooseLibrary("Teach");
    f.ChooseBoard(3);
    // Teach's board 3 is on show, with all thirteen cards of one suit in North's hand. That suit
    // is number 2, so Hands[0][1] is still blank before the paste.
    QCOMPARE(f.m.nCards[0], 13);
    f.prompter.Expect("Do you wish to overwrite board 3\r\nwith board 7 from library: Club", Answer::Yes);
    f.w->mnuPasteHand->trigger();
    // Both sides are read from disk, so the check holds whatever the program itself has written
    // into Club's file since the test made it.
    QCOMPARE(ReadBytes(f.Root() + "Teach/003.txt"), ReadBytes(f.Root() + "Club/007.txt"));
    QVERIFY(!f.m.Hands[0][1].trimmed().isEmpty());  // North holds the suit of Club's board 7 now
    // The pasted board is already on disk, so leaving it must not bring a question about saving.
    QVERIFY(!f.m.Dirty);

    // An empty board: the other wording; the file is created. No changes nothing.
    f.ChooseBoard(5);
    f.prompter.Expect("Copy from Library Club: board 7\r\nto Library Teach: board 5", Answer::No);
    f.w->mnuPasteHand->trigger();
    QVERIFY(!QFileInfo::exists(f.Root() + "Teach/005.txt"));
    f.prompter.Expect("Copy from Library Club: board 7", Answer::Yes);
    f.w->mnuPasteHand->trigger();
    QCOMPARE(ReadBytes(f.Root() + "Teach/005.txt"), ReadBytes(f.Root() + "Club/007.txt"));

    // The remembered board gone: refused, nothing changes.
    QFile::remove(f.Root() + "Club/007.txt");
    f.ChooseBoard(6);
    f.prompter.Expect("Library Club: hand 7 no longer exists", Answer::OK);
    f.w->mnuPasteHand->trigger();
    QVERIFY(!QFileInfo::exists(f.Root() + "Teach/006.txt"));
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

void TestLibraryManagement::pasteOntoAReadOnlyBoard() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 1, BoardText(1));
    f.AddBoard(f.Root() + "Club", 2, NorthOnly());
    // The owner may read the file but not write it, so the board can be shown while the paste onto
    // it fails.
    QFile::setPermissions(f.Root() + "Club/002.txt", QFile::ReadOwner);
    f.Open("Club");
    // Board 1 is the one shown after opening, so it is the one remembered.
    f.w->mnuCopyHand->trigger();
    // An incomplete deal gets no table, so loading it writes nothing and says nothing.
    f.ChooseBoard(2);
    f.prompter.Expect("Do you wish to overwrite board 2", Answer::Yes);
    // Comes after the overwrite question, when the write fails. Answering Yes goes on with the
    // program but must not make the failed paste look done.
    f.prompter.Expect("Do you wish to try to continue?", Answer::Yes);
    f.w->mnuPasteHand->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(ReadBytes(f.Root() + "Club/002.txt"), NorthOnly());
    // Tells the two deals apart: the remembered board gives seat 1 thirteen cards, while the
    // read-only file has cards for North alone.
    QCOMPARE(f.m.nCards[1], 0);  // the board shown is its own file's deal
}

// After every command that writes or removes a board file the count shown is the files there.
void TestLibraryManagement::boardCountFollowsTheFiles() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 2, BoardText(1));
    f.AddLibrary("Empty");
    f.Open("Club");
    // Counts on disk afresh at each call, so the label is compared with the folder as it is after
    // the command and not with a figure kept by the window.
    const auto files = [&](const QString& lib) {
        return QDir(f.Root() + lib).entryList({"???.txt"}, QDir::Files).size();
    };
    const auto shown = [&] { return f.w->lblLibrary->text(); };
    const auto expected = [&](const QString& lib) {
        return QString::number(files(lib)) + " boards in library";
    };
    f.ChooseBoard(2);
    f.w->mnuCopyHand->trigger();

    // Paste into an empty library makes its first board file.
    f.ChooseLibrary("Empty");
    QCOMPARE(shown(), QString("0 boards in library"));
    f.prompter.Expect("Copy from Library Club: board 2\r\nto Library Empty: board 1", Answer::Yes);
    f.w->mnuPasteHand->trigger();
    QCOMPARE(files("Empty"), 1);
    QCOMPARE(shown(), expected("Empty"));

    // A save of a changed board under a new number.
    f.ChooseBoard(3);
    // No card was moved, so the changed state and the button are set by hand; a click on a
    // disabled button would do nothing.
    f.m.Dirty = true;
    f.w->cmdSave->setEnabled(true);
    f.w->cmdSave->click();
    // 001.txt from the paste and 003.txt from the save: two files, though the highest number is 3.
    QCOMPARE(files("Empty"), 2);
    QCOMPARE(shown(), expected("Empty"));

    // Shrinking, with the trash refusing: the files stay, and so does their count.
    f.desktop.trashWorks = false;
    f.prompter.Expect("Please confirm that you wish to remove hand 3\r\n", Answer::Yes);
    f.prompter.Expect("could not be moved to the recycle bin", Answer::OK);
    // Index 0 stands for a limit of one board, so board 3 falls outside it and board 1 stays.
    f.w->cmbMaxBoard->setCurrentIndex(0);
    QCOMPARE(shown(), expected("Empty"));
    f.desktop.trashWorks = true;
    // Raises the limit again, so that the step back to index 0 is a change and asks once more.
    // Setting an index that is already current would trigger nothing.
    f.w->cmbMaxBoard->setCurrentIndex(23);
    f.prompter.Expect("Please confirm that you wish to remove hand 3\r\n", Answer::Yes);
    f.w->cmbMaxBoard->setCurrentIndex(0);
    QCOMPARE(files("Empty"), 1);
    QCOMPARE(shown(), expected("Empty"));
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

void TestLibraryManagement::exportLibrary() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 1, BoardText(1));
    // The target already has a board 1, which the export would replace, and a board 9, which Club
    // does not have. The library goes into a folder of its own name below the one chosen: stick
    // becomes stick/Club.
    f.AddBoard(f.Outside("stick/Club"), 1, "old");
    f.AddBoard(f.Outside("stick/Club"), 9, "theirs");
    f.Open("Club");
    // No comes first, because after Yes the bytes "old" are gone and a refusal could no longer be
    // seen.
    for (const Answer a : {Answer::No, Answer::Yes}) {
        f.prompter.Expect("Please choose the location\r\nto copy your library (Club) to", Answer::OK);
        f.prompter.ExpectFolder(f.Outside("stick"));
        f.prompter.Expect("That folder already exists\r\nDo you wish to overwrite any existing boards?", a);
        f.w->mnuExportLibrary->trigger();
        QCOMPARE(ReadBytes(f.Outside("stick/Club/001.txt")),
                 a == Answer::Yes ? ReadBytes(f.Root() + "Club/001.txt") : QByteArray("old"));
    }
    // Overwriting replaces boards of the same number and does not clear the folder, so board 9
    // outlives both runs.
    QCOMPARE(ReadBytes(f.Outside("stick/Club/009.txt")), QByteArray("theirs"));
    // The first run alone is checked against the home folder: by the second a folder has been
    // chosen, and the chooser starts there.
    QCOMPARE(f.prompter.folderStarts.first(), QDir::homePath());
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

// Two flags give four rows: which command runs, and whether the chosen folder is the present root
// or the top of the file system.
void TestLibraryManagement::wholeRootRefusals_data() {
    QTest::addColumn<bool>("move");
    QTest::addColumn<bool>("same");
    QTest::newRow("export all to /") << false << false;
    QTest::newRow("export all to the root") << false << true;
    QTest::newRow("move to /") << true << false;
    QTest::newRow("move to the root") << true << true;
}

void TestLibraryManagement::wholeRootRefusals() {
    QFETCH(bool, move);
    QFETCH(bool, same);
    Fixture f;
    f.Open("Club");
    f.prompter.Expect(move ? "Your library of hands is currently stored" : "to copy your libraries to",
                      Answer::OK);
    f.prompter.ExpectFolder(same ? f.Root() : "/");
    f.prompter.Expect(same ? "That is the same folder as the existing folder"
                           : "Please choose a sub-folder, not /",
                      Answer::OK);
    (move ? f.w->mnuMoveLibraries : f.w->mnuExportLibraries)->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    // Neither the root in use nor the stored one may change, in the export rows as well as in the
    // move rows.
    QCOMPARE(f.m.LibraryRoot, f.Root());
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "filelocation"), f.Root());
}

void TestLibraryManagement::importLibrary() {
    Fixture f;
    f.AddBoard(f.Outside("in/Club"), 1);
    // Needs a file system that tells letter cases apart; otherwise this would be the same folder
    // as in/Club, and the last import of this test could not be told from the clash.
    f.AddBoard(f.Outside("in/club"), 2, BoardText(2));
    QDir().mkpath(f.Outside("in/Empty"));
    f.AddBoard(f.Outside("in/.hidden"), 1);
    f.Open("Club");
    // A folder whose name is no library name is refused before anything is copied.
    f.prompter.ExpectFolder(f.Outside("in/.hidden"));
    f.prompter.Expect(f.Outside("in/.hidden") + "\r\ncannot be used as a library name", Answer::OK);
    f.w->mnuImportLibrary->trigger();
    QVERIFY(!QFileInfo::exists(f.Root() + ".hidden"));
    // The first import's chooser starts in the home folder, the next where the last one ended.
    QCOMPARE(f.prompter.folderStarts, QStringList{QDir::homePath()});
    f.prompter.ExpectFolder(f.Outside("in/Club"));
    f.prompter.Expect("You already have a library - Club\r\nPlease delete it before importing", Answer::OK);
    f.prompter.ExpectFolder(f.Outside("in/Empty"));
    f.prompter.Expect("There are no boards in the library\r\n" + f.Outside("in/Empty"), Answer::OK);
    // Two runs use the two scripted choices in turn: first in/Club, refused for its name, then
    // in/Empty, refused for having no boards.
    f.w->mnuImportLibrary->trigger();
    f.w->mnuImportLibrary->trigger();
    // A refused choice still counts as the last one: the second chooser starts in .hidden and the
    // third in in/Club, although neither was imported.
    QCOMPARE(f.prompter.folderStarts,
             (QStringList{QDir::homePath(), f.Outside("in/.hidden"), f.Outside("in/Club")}));
    QCOMPARE(f.Libraries(), QStringList{"Club"});
    // The refusal comes without leaving an empty folder in the root, which would be listed as a
    // library.
    QVERIFY(!QFileInfo::exists(f.Root() + "Empty"));

    // Another letter case is another library: copied and made current, its board 2 counted.
    f.prompter.ExpectFolder(f.Outside("in/club"));
    f.w->mnuImportLibrary->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(ReadBytes(f.Root() + "club/002.txt"), BoardText(2));
    QCOMPARE(f.m.LibraryName, QString("club"));
    QCOMPARE(f.m.LibraryFolder, f.Root() + "club/");
    QCOMPARE(f.w->cmbLibs->currentText(), QString("club"));
    QCOMPARE(f.Libraries(), (QStringList{"Club", "club"}));
    // The imported library is stored as the current one too, so the settings agree with the
    // window.
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "library"), QString("club"));
    QCOMPARE(f.m.BoardNo, 1);
    // Not the number of files: the library has the single file 002.txt, and MaxBoard is 2.
    QCOMPARE(f.m.MaxBoard, 2);
}

// Every folder chooser of the library commands opens, in a window just started, in the home
// folder, and after a folder was chosen, in that one. None opens in the library root's parent
// or in the folder the program was started from.
void TestLibraryManagement::choosersStartAtHomeThenAtTheLastChoice_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");  // asked before the chooser opens (empty: none)
    QTest::newRow("export this library") << "mnuExportLibrary" << "to copy your library (Club) to";
    QTest::newRow("export all") << "mnuExportLibraries" << "to copy your libraries to";
    QTest::newRow("change library location") << "mnuMoveLibraries" << "Your library of hands is currently stored";
    // The empty question tells the test to script no message, as this command goes straight to its
    // chooser.
    QTest::newRow("import a library") << "mnuImportLibrary" << QString();
    QTest::newRow("import a set") << "mnuImportLibraries" << "containing the libraries to import";
}

void TestLibraryManagement::choosersStartAtHomeThenAtTheLastChoice() {
    QFETCH(QString, command);
    QFETCH(QString, question);
    Fixture f;
    f.Open("Club");
    // The row holds the action's object name. A name that finds nothing gives null, which the next
    // line stops before it is used.
    auto* action = f.w->findChild<QAction*>(command);
    QVERIFY(action);
    // An empty answer is the user cancelling the chooser. The command then ends, so apart from the
    // question before the chooser nothing more is scripted.
    auto runCancelled = [&] {
        if (!question.isEmpty()) f.prompter.Expect(question, Answer::OK);
        f.prompter.ExpectFolder(QString());
        action->trigger();
    };
    runCancelled();
    QCOMPARE(f.prompter.folderStarts, QStringList{QDir::homePath()});
    // A folder chosen in another chooser (refused there) is where the next one starts.
    f.AddBoard(f.Outside("in/.hidden"), 1);
    f.prompter.ExpectFolder(f.Outside("in/.hidden"));
    f.prompter.Expect("cannot be used as a library name", Answer::OK);
    f.w->mnuImportLibrary->trigger();
    runCancelled();
    // Three choosers have opened by now: the cancelled one, the refused import and this one. The
    // last entry belongs to the command under test.
    QCOMPARE(f.prompter.folderStarts.last(), f.Outside("in/.hidden"));
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

void TestLibraryManagement::importSet() {
    Fixture f;
    f.AddBoard(f.Outside("set/Club"), 1, "clash");
    f.AddBoard(f.Outside("set/New"), 4);
    QDir().mkpath(f.Outside("set/Empty1"));
    QDir().mkpath(f.Outside("set/Empty2"));
    // A hidden folder is no library name, so it must turn up in none of the counts below.
    QDir().mkpath(f.Outside("set/.git"));
    f.AddBoard(f.Root() + "Club", 1, BoardText(1));
    f.Open("Club");
    const QString set = f.Outside("set");
    f.prompter.Expect("Please choose the folder containing the libraries to import", Answer::OK);
    f.prompter.ExpectFolder(set);
    // Of the four visible folders Club clashes, which leaves New, Empty1 and Empty2 as the 3
    // others. This message comes before the copying, so it still counts the empty ones.
    f.prompter.Expect("1 of the libraries in \r\n" + set +
                          "\r\nhave the same name as your existing libraries\r\nand so will not be "
                          "copied\r\n\r\n3 other libraries will be copied from\r\n" + set,
                      Answer::OK);
    // The 3 announced above split into 2 without boards and 1 copied, New.
    f.prompter.Expect("2 libraries contain no boards\r\n so have not been copied\r\n\r\n1 libraries "
                      "have been copied",
                      Answer::OK);
    f.w->mnuImportLibraries->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.Libraries(), (QStringList{"Club", "New"}));
    QVERIFY(ReadBytes(f.Root() + "Club/001.txt") != "clash");  // the clash untouched
    // Unlike the import of a single library, a set leaves the current library as it was.
    QCOMPARE(f.m.LibraryName, QString("Club"));
}

void TestLibraryManagement::moveRootWithoutCopy() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 1);
    f.Open("Club");
    QDir().mkpath(f.Outside("newroot"));
    f.prompter.Expect("Your library of hands is currently stored in the folder:\r\n" + f.Root() +
                          "\r\nPlease choose a different folder (new or existing)\r\n",
                      Answer::OK);
    f.prompter.ExpectFolder(f.Outside("newroot"));
    // The chosen folder was given without a final slash, but the question shows it with one, the
    // form in which it is stored afterwards.
    f.prompter.Expect("Do you want to copy all your libraries from\r\n" + f.Root() + "\r\nto " +
                          f.Outside("newroot/"),
                      Answer::No);
    f.w->mnuMoveLibraries->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.LibraryRoot, f.Outside("newroot/"));
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "filelocation"), f.Outside("newroot/"));
    // The new root is empty and nothing was copied into it, so there is no Club to go on with: a
    // library named Default is made and becomes current.
    QCOMPARE(f.m.LibraryName, QString("Default"));
    QVERIFY(QFileInfo(f.Outside("newroot/Default")).isDir());
    QCOMPARE(f.Libraries(), QStringList{"Default"});
    QVERIFY(QFileInfo::exists(f.Root() + "Club/001.txt"));  // the old root untouched
}

void TestLibraryManagement::moveRootWithCopy() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 2, BoardText(1));
    f.AddBoard(f.Root() + "Teach", 1);
    f.Open("Club");
    f.ChooseBoard(2);
    // Remembered while the old root is still in use, for the paste after the move.
    f.w->mnuCopyHand->trigger();
    QDir().mkpath(f.Outside("newroot"));
    f.prompter.Expect("Your library of hands", Answer::OK);
    f.prompter.ExpectFolder(f.Outside("newroot"));
    f.prompter.Expect("Do you want to copy all your libraries", Answer::Yes);
    f.w->mnuMoveLibraries->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.LibraryRoot, f.Outside("newroot/"));
    // With the libraries copied the window stays on Club, now in the new root, where
    // moveRootWithoutCopy falls back to Default.
    QCOMPARE(f.m.LibraryFolder, f.Outside("newroot/Club/"));
    QCOMPARE(ReadBytes(f.Outside("newroot/Club/002.txt")), ReadBytes(f.Root() + "Club/002.txt"));
    QCOMPARE(f.Libraries(), (QStringList{"Club", "Teach"}));
    // The libraries are copied, not moved: the old root keeps its files.
    QVERIFY(QFileInfo::exists(f.Root() + "Club/002.txt"));
    // The wait label and the hands must be back in their usual state once the copying is over.
    QVERIFY(f.w->lblWait->isHidden());
    QVERIFY(!f.w->fraHands[0]->isHidden());

    // The remembered board is looked for under the new root.
    QFile::remove(f.Root() + "Club/002.txt");
    f.ChooseLibrary("Teach");
    f.prompter.Expect("Do you wish to overwrite board 1\r\nwith board 2 from library: Club", Answer::Yes);
    f.w->mnuPasteHand->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    // The old 002.txt was removed above, so these bytes can have come from the copy in the new
    // root alone.
    QCOMPARE(ReadBytes(f.Outside("newroot/Teach/001.txt")), ReadBytes(f.Outside("newroot/Club/002.txt")));
}

namespace {

// Every entry below `top` (files and folders, links not followed) with its bytes, except what
// lies in `inside`.
QMap<QString, QByteArray> TreeOutside(const QString& top, const QString& inside) {
    // The map is sorted by path, so two snapshots can be compared directly, whatever order the
    // folder listing came in.
    QMap<QString, QByteArray> out;
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // A plain comparison of the start of the path, so `inside` needs its final slash: with
        // ".../libs/" the sibling ".../libsClub" is kept. The folder ".../libs" itself is kept as
        // well, as its path has no slash at the end.
        if (p.startsWith(inside)) continue;
        // Folders get a marker in place of bytes, so that a folder and an empty file do not look
        // alike.
        out.insert(p, QFileInfo(p).isFile() ? ReadBytes(p) : QByteArray("<folder>"));
    }
    return out;
}

}  // namespace

void TestLibraryManagement::rootSpellings_data() {
    QTest::addColumn<QString>("spelling");  // relative to the temporary folder
    // All four spellings lead to the same folder. In "x//..//libs//" the doubled slashes count as
    // one and ".." takes back the x, which leaves libs.
    QTest::newRow("no final /") << "libs";
    QTest::newRow("final /") << "libs/";
    QTest::newRow("double /") << "x//..//libs//";
    QTest::newRow("with ..") << "x/../libs";
}

// The stored root written as a hand-edited file or the sibling program may write it: every
// library command stays inside the root, and siblings named like root + library are untouched.
void TestLibraryManagement::rootSpellings() {
    QFETCH(QString, spelling);
    Fixture f;
    f.AddBoard(f.Root() + "Club", 1, BoardText(1));
    f.AddBoard(f.Root() + "Club", 3, BoardText(2));
    f.AddBoard(f.Root() + "Bad", 1);
    // With the root spelled ".../libs", joining "Bad" without a slash would give ".../libsBad".
    // Removing, shrinking or copying a library by such a path would hit one of these folders, and
    // the final comparison would show it.
    for (const char* sibling : {"libsClub", "libsBad", "libsCopy"}) f.AddBoard(f.Outside(sibling), 5);
    // Has to exist for "x/.." to lead anywhere in the file system, and is made before the snapshot
    // so that it is part of both.
    QDir().mkpath(f.Outside("x"));
    const auto before = TreeOutside(f.dir.path(), f.Root());
    // Stored directly and not through Open, which would write the plain form of the root.
    f.settings.Set(SettingsApp, "macro", "filelocation", f.dir.path() + "/" + spelling);
    f.settings.Set(SettingsApp, "macro", "library", "Club");
    f.w = std::make_unique<frmMain>(f.m, f.services);
    f.w->show();

    QCOMPARE(f.w->lblLibrary->text(), QString("2 boards in library"));
    QCOMPARE(f.m.nCards[0], 13);
    // However it was spelled, the root in use is the plain path with one final slash, to which
    // library names can be joined.
    QCOMPARE(f.m.LibraryRoot, f.Root());
    QCOMPARE(f.m.LibraryFolder, f.Root() + "Club/");

    // Create "Zed", typed into the library list, and save a board there.
    f.w->cmbLibs->setFocus();
    // The typed name has to replace the text of the current library; without the selection it
    // would be added to it.
    f.w->cmbLibs->lineEdit()->selectAll();
    QTest::keyClicks(f.w->cmbLibs->lineEdit(), "Zed");
    QVERIFY(f.w->cmdChange->isEnabled());
    f.w->cmdChange->click();
    QCOMPARE(f.m.LibraryFolder, f.Root() + "Zed/");
    f.m.Dirty = true;
    f.w->cmdSave->setEnabled(true);
    f.w->cmdSave->click();
    QVERIFY(QFileInfo::exists(f.Root() + "Zed/001.txt"));

    // Copy board 1 of Club, paste it as board 2 of Club.
    f.ChooseLibrary("Club");
    // Choosing the library shows its board 1, so that is the board copied. Pasting it as board 2
    // fills the gap between 1 and 3.
    f.w->mnuCopyHand->trigger();
    f.ChooseBoard(2);
    f.prompter.Expect("Copy from Library Club: board 1", Answer::Yes);
    f.w->mnuPasteHand->trigger();
    QVERIFY2(QFileInfo::exists(f.Root() + "Club/002.txt"), qPrintable(f.prompter.shown.join(" | ")));
    QCOMPARE(ReadBytes(f.Root() + "Club/002.txt"), ReadBytes(f.Root() + "Club/001.txt"));

    // Copy the library, remove another, shrink the library.
    WhenShown<frmCopyLib>([&](frmCopyLib* d) {
        QTest::keyClicks(d->txtLibName, "Copy");
        d->cmdOK->click();
    });
    f.w->mnuCopyLibrary->trigger();
    // The board pasted a moment ago is part of the copy, so the copy is made from the files as
    // they are now.
    QVERIFY(QFileInfo::exists(f.Root() + "Copy/002.txt"));
    WhenShown<frmDeleteLib>([&](frmDeleteLib* d) {
        d->cmbLibs->setCurrentIndex(d->cmbLibs->findText("Bad"));
        d->cmdok->click();
    });
    f.w->mnuDeleteLibrary->trigger();
    // The limit goes down to one board while Club has 1, 2 and 3, so two boards are named in one
    // question.
    f.prompter.Expect("Please confirm that you wish to remove hands 2 to 3", Answer::Yes);
    f.w->cmbMaxBoard->setCurrentIndex(0);
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));

    // In the order of the commands, the library first and then the two boards by rising number,
    // each path with exactly one slash after the root.
    QCOMPARE(f.desktop.trashed, (QStringList{f.Root() + "Bad", f.Root() + "Club/002.txt",
                                             f.Root() + "Club/003.txt"}));
    QCOMPARE(f.Libraries(), (QStringList{"Club", "Copy", "Zed"}));
    // After creating, saving, pasting, copying, removing and shrinking, every entry outside the
    // root has the same name and bytes as before.
    QCOMPARE(TreeOutside(f.dir.path(), f.Root()), before);
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "library"), QString("Club"));
}

void TestLibraryManagement::moveRootAsksToSaveFirst_data() {
    QTest::addColumn<int>("answer");
    // The answer travels as an int, a type Qt Test can store in a column, and is turned back with
    // Answer(answer).
    QTest::newRow("Yes") << int(Answer::Yes);
    QTest::newRow("No") << int(Answer::No);
    QTest::newRow("Cancel") << int(Answer::Cancel);
}

// A changed board and a new library root: the save question comes before anything is stored or
// switched, so Yes writes the board where it came from and Cancel changes nothing at all.
void TestLibraryManagement::moveRootAsksToSaveFirst() {
    QFETCH(int, answer);
    Fixture f;
    // An incomplete deal is not written back on loading, so the file equals NorthOnly() until a
    // save changes it. The check for `saved` below rests on this.
    f.AddBoard(f.Root() + "Club", 1, NorthOnly());
    f.Open("Club");
    QDir().mkpath(f.Outside("newroot"));
    f.m.Hands[0][1] = " A";  // a change: North gets the ace of hearts
    f.w->PutCard(CardNumber(1, 0), 0);
    f.w->Display(false);
    // The card was put in from outside the window's own controls, so the changed state is set by
    // hand; without it no save question would come.
    f.m.Dirty = true;
    f.prompter.Expect("Your library of hands", Answer::OK);
    f.prompter.ExpectFolder(f.Outside("newroot"));
    f.prompter.Expect("Do you want to save changes to board 1 in library Club?", Answer(answer),
                      "Save changes?");
    // The script follows the answer. Yes brings a further question, as board 1 already has a file,
    // and Cancel ends the command before the question about copying. A question too many or too
    // few fails the check after the trigger.
    if (Answer(answer) == Answer::Yes) f.prompter.Expect("Overwrite existing board 1?", Answer::Yes);
    if (Answer(answer) != Answer::Cancel)
        f.prompter.Expect("Do you want to copy all your libraries", Answer::No);
    f.w->mnuMoveLibraries->trigger();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    // The changed board must not end up in the library that the move switches to.
    QVERIFY(!QFileInfo::exists(f.Outside("newroot/Default/001.txt")));
    QVERIFY(!QFileInfo::exists(f.Outside("newroot/Club")));
    const bool saved = ReadBytes(f.Root() + "Club/001.txt") != NorthOnly();
    // Only Yes reaches the file; No drops the change and Cancel leaves it unsaved in the window.
    QCOMPARE(saved, Answer(answer) == Answer::Yes);
    if (Answer(answer) == Answer::Cancel) {
        QCOMPARE(f.m.LibraryRoot, f.Root());
        QCOMPARE(f.m.LibraryFolder, f.Root() + "Club/");
        QCOMPARE(*f.settings.Get(SettingsApp, "macro", "filelocation"), f.Root());
        // The change is still there to be saved later.
        QVERIFY(f.m.Dirty);
        QVERIFY(!QFileInfo::exists(f.Outside("newroot/Default")));
    } else {
        QCOMPARE(f.m.LibraryRoot, f.Outside("newroot/"));
        QCOMPARE(f.m.LibraryFolder, f.Outside("newroot/Default/"));
        QCOMPARE(*f.settings.Get(SettingsApp, "macro", "filelocation"), f.Outside("newroot/"));
        // Holds for No as well: the window now shows a board of the new root, and the dropped
        // change must not be asked about again.
        QVERIFY(!f.m.Dirty);
    }
}

// "Create" where the root holds a file of that name: the cause is named and the window stays on
// the library it showed, its save prompt and ">" included.
void TestLibraryManagement::createRefusedLeavesTheLibraryShown() {
    Fixture f;
    f.AddBoard(f.Root() + "Club", 1, BoardText(1));
    f.AddBoard(f.Root() + "Club", 2, BoardText(2));
    // The name is taken by a plain file, so a folder cannot be made there. It is not listed as a
    // library either.
    WriteBytes(f.Root() + "Notes", "a file, not a library");
    f.Open("Club");
    f.w->show();
    f.prompter.Expect("Cannot create the library folder\r\n" + f.Root() + "Notes/\r\n"
                      "A file of that name is in the way",
                      Answer::OK);
    f.w->cmbLibs->setFocus();
    f.w->cmbLibs->lineEdit()->selectAll();
    QTest::keyClicks(f.w->cmbLibs->lineEdit(), "Notes");
    f.w->cmdChange->click();
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.LibraryName, QString("Club"));
    QCOMPARE(f.m.LibraryFolder, f.Root() + "Club/");
    QCOMPARE(f.Libraries(), QStringList{"Club"});
    // The stored library must not name one that could not be made, or the next start would look
    // for it.
    QCOMPARE(*f.settings.Get(SettingsApp, "macro", "library"), QString("Club"));
    // The window still works on Club: ">" shows its board 2, and a change there is saved there.
    QTest::mouseClick(f.w->lblNext[0], Qt::LeftButton);
    QCOMPARE(f.m.BoardNo, 2);
    // A full hand shows that board 2 was read from Club's folder and that not just the number
    // moved on.
    QCOMPARE(f.m.nCards[0], 13);
    f.m.Dirty = true;
    // The question names Club, so the refused name has not stuck. No drops the change and lets the
    // window go on.
    f.prompter.Expect("Do you want to save changes to board 2 in library Club?", Answer::No);
    QTest::mouseClick(f.w->lblNext[0], Qt::LeftButton);
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

// The library root on another file system than the home folder, with the real trash: removing a
// library and shrinking one both reach that volume's trash, with one info entry per item.
void TestLibraryManagement::trashOnAnotherVolume() {
    SecondVolume vol;
    if (!vol.ok()) QSKIP("no second file system can be mounted here");
    StandIns<> s;
    SystemDesktop desktop;
    AppServices services{s.prompter, desktop, s.settings, s.solver, s.random, s.errors};
    const QString root = vol.path() + "/libs/";
    for (const char* board : {"Club/001.txt", "Club/002.txt", "Bad/001.txt"}) {
        QDir().mkpath(QFileInfo(root + board).path());
        WriteBytes(root + board, BoardText(1));
    }
    s.settings.Set(SettingsApp, "macro", "filelocation", root);
    s.settings.Set(SettingsApp, "macro", "library", "Club");
    ModBrinvale m;
    frmMain w(m, services);
    w.show();
    WhenShown<frmDeleteLib>([&](frmDeleteLib* d) {
        d->cmbLibs->setCurrentIndex(d->cmbLibs->findText("Bad"));
        d->cmdok->click();
    });
    w.mnuDeleteLibrary->trigger();
    s.prompter.Expect("Please confirm that you wish to remove hand 2", Answer::Yes);
    w.cmbMaxBoard->setCurrentIndex(0);
    QVERIFY2(s.prompter.AllAnswered() && s.prompter.unexpected.isEmpty(),
             qPrintable(s.prompter.unexpected.join(" | ")));

    // The new volume has no shared .Trash folder, so its trash is the one named after the user's
    // number at its top.
    const QString trash = vol.path() + "/.Trash-" + QString::number(::getuid());
    const auto names = [](const QString& folder) {
        // Hidden entries are listed too, so a leftover under such a name would fail the
        // comparison.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    QCOMPARE(names(trash + "/files"), (QStringList{"002.txt", "Bad"}));
    // The library went as one item: Bad has a single info entry and its 001.txt has none of its
    // own.
    QCOMPARE(names(trash + "/info"), (QStringList{"002.txt.trashinfo", "Bad.trashinfo"}));
    QVERIFY(!QFileInfo::exists(root + "Bad"));
    QVERIFY(!QFileInfo::exists(root + "Club/002.txt"));
    QCOMPARE(w.cmbLibs->count(), 1);
    QCOMPARE(w.lblLibrary->text(), QString("1 boards in library"));
}

// Links in the library root and in a library are no libraries and no boards: not listed, not
// counted, not read, not written through and not copied.
void TestLibraryManagement::linksInALibrary() {
    Fixture f;
    f.AddBoard(f.Outside("home"), 7, "user's own file");
    f.AddBoard(f.Root() + "Club", 1, BoardText(1));
    f.AddBoard(f.Root() + "Club", 3, BoardText(2));
    // The link takes the name of board 2, between two real boards, and the next one the place of a
    // library. Making either can fail, so both are checked, or the test would pass without testing
    // anything.
    QVERIFY(QFile::link(f.Outside("home/007.txt"), f.Root() + "Club/002.txt"));
    QVERIFY(QFile::link(f.Outside("home"), f.Root() + "Linked"));
    f.Open("Club");
    QCOMPARE(f.Libraries(), QStringList{"Club"});
    // 001.txt and 003.txt; the link 002.txt is left out.
    QCOMPARE(f.w->lblLibrary->text(), QString("2 boards in library"));

    // Scripted before the choice, because choosing the board tries to read its file at once.
    f.prompter.Expect("Can't read the file " + f.Root() + "Club/002.txt", Answer::OK);
    f.ChooseBoard(2);
    f.m.Dirty = true;
    f.w->UpdateCommands();
    // The name is taken, so the overwrite question still comes; the refusal follows when the file
    // is to be written.
    f.prompter.Expect("Overwrite existing board 2?", Answer::Yes);
    f.prompter.Expect("Cannot write to the file " + f.Root() + "Club/002.txt", Answer::OK);
    f.w->cmdSave->click();
    QCOMPARE(ReadBytes(f.Outside("home/007.txt")), QByteArray("user's own file"));
    // The link itself is still there: the save neither wrote through it nor put a file in its
    // place.
    QVERIFY(QFileInfo(f.Root() + "Club/002.txt").isSymLink());

    // Copying a library goes back to board 1, and with the change still pending that would bring a
    // save question that is not scripted.
    f.m.Dirty = false;
    WhenShown<frmCopyLib>([&](frmCopyLib* d) {
        QTest::keyClicks(d->txtLibName, "Team");
        d->cmdOK->click();
    });
    f.w->mnuCopyLibrary->trigger();
    // System is in the filter so that a link whose target is missing would be listed as well.
    QCOMPARE(QDir(f.Root() + "Team").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{"001.txt", "003.txt"}));
    QVERIFY2(f.prompter.AllAnswered() && f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

QTEST_MAIN(TestLibraryManagement)
#include "tst_LibraryManagement.moc"
