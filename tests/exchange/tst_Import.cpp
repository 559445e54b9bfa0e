// The import command on the real main window, offscreen, over a temporary library: the
// overwrite question, the open dialog, the readers' saves, the result message and the board
// shown afterwards.
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// Each test builds its own Window, so no library, setting or queued answer carries over to the
// next. Member order matters: members are destroyed in reverse, so the main window goes before the
// model it was given, and the temporary directory is removed last of the three. The settings,
// services and prompter come from the StandIns base and outlive all of them.
struct Window : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    // Settings and the Club folder are in place before any window exists, because Open() is a
    // separate step. That gap lets a test put board files or an old LIN.txt into the library
    // first. The stored location ends in a slash, and Library() builds the matching path by hand,
    // so the two have to change together.
    Window() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Club");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
        QDir(dir.path()).mkpath("Club");
    }
    QString Library() const { return dir.path() + "/Club/"; }
    QString Board(int n) const { return BoardFilePath(Library(), n); }
    // A file to import, outside the library.
    QString Source(const QString& name, const QByteArray& bytes) const {
        // Writes the file on every call and returns its path. A second call with the same name and
        // bytes gives the same path and the same content, which the open dialog test uses to name
        // its expected start.
        const QString path = dir.path() + "/" + name;
        WriteBytes(path, bytes);
        return path;
    }
    void Open() {
        // A second call stands for a restart. The new window is fully built before the assignment
        // destroys the old one, so for a moment both exist over the same model.
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }
    // The command runs to its end inside trigger(), message boxes and dialog included. Every
    // answer therefore has to be queued on the prompter before this call, and results can be
    // checked right after it.
    void Import() { w->mnuImport->trigger(); }
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
};

// Hands over the raw bytes of the fixture, so line ends and non-ASCII letters reach the reader
// exactly as stored.
QByteArray PbnFixture(const char* name) {
    return ReadBytes(FixturePath(QString("pbn/%1/input.pbn").arg(name)));
}

// One complete deal with no auction. The hands run clockwise from North, suits in the order
// spades, hearts, diamonds, clubs, with T for the ten. The board number is the first 7 in the
// text, and cancelKeepsTheBoardsSaved relies on that to renumber it.
const QByteArray OneBoard =
    "[Board \"7\"]\r\n[Deal \"N:AKJ5.Q63.T84.A72 Q83.AJT5.K962.J5 964.K84.AQ5.KT93 "
    "T72.972.J73.Q864\"]\r\n";

}  // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test: it fills the table for the slot of the same name, which then runs once per row and
// reads its values with QFETCH.
class TestImport : public QObject {
    Q_OBJECT
private slots:
    void pbnImportIntoALibrary();
    void emptyLibraryAndOneBoard();
    void openDialogStartsAtHomeThenAtTheLastFile();
    void nothingHappensWithoutAFile_data();
    void nothingHappensWithoutAFile();
    void unreadableLineKeepsTheBoardsBefore_data();
    void unreadableLineKeepsTheBoardsBefore();
    void fileErrorThenASoundImport();
    void unsavedChangesAreAskedAboutFirst();
    void cancelKeepsTheBoardsSaved();
    void usebioImportBuildsBoardsAndResults();
    void usebioWithoutLinDataChangesNothing();
    void federationDtdIsLoadedFromARewrittenCopy();
    void boardThatCannotBeWrittenIsNotCounted();
    void dlmRangeStartsAtItsFromBoard_data();
    void dlmRangeStartsAtItsFromBoard();
    void usebioShowsTheFirstBoardWithItsTravellerWhileTheMessageIsOpen();
    void usebioBoardNumbersOutsideTheLibraryTakeNoPart();
    void usebioUnreadableNumbersAreReportedOnce();
    void usebioNamesThatBreakTheResultsLayoutReadBack();
    void pbnTagsInAnyOrderStayWithTheirGame();
    void pbnGameForEachTableCountsEachBoardOnce();
    void usebioFromAScorerShowsItsResultsAtOnceAndAfterARestart();
    void usebioRecordsReadTheSameHoweverTheyBegin_data();
    void usebioRecordsReadTheSameHoweverTheyBegin();
    void usebioResultsShowAtOnceAndCountTheBoardsSaved_data();
    void usebioResultsShowAtOnceAndCountTheBoardsSaved();
};

void TestImport::pbnImportIntoALibrary() {
    Window f;
    // Board 3 makes the library non-empty, which brings up the overwrite question, and its number
    // lies outside the imported 1 and 2, so it also shows that other boards are left alone.
    WriteBytes(f.Board(3), ReadBytes(FixturePath("boardfile/worked-example/001.txt")));
    // Results left over from an earlier event. They describe hands that the PBN import replaces,
    // so the file has to be gone afterwards.
    WriteBytes(f.Library() + "LIN.txt", "[BoardScoringMethod]\r\nIMPS\r\n");
    f.Open();
    // Read after the window has opened, so the later comparison covers the import alone.
    const QByteArray before3 = ReadBytes(f.Board(3));

    f.prompter.Expect("Overwrite existing hands in library Club?", Answer::Yes,
                      "Hands already in library");
    // The upper-case extension is deliberate input: the file type has to be recognised whatever
    // its case.
    f.prompter.ExpectFile(f.Source("club.PBN", PbnFixture("scorer-crlf")));
    f.prompter.Expect("2 hands (1-2) have been saved to the library - Club", Answer::OK);
    f.Import();
    // The standard check after an import in these tests. It fails if a queued answer was not used
    // or if a prompt came up that nobody expected, and prints the text of the unexpected ones.
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));

    // Board 1 on the table with its auction and table; board 3 untouched; results gone.
    QCOMPARE(f.m.BoardNo, 1);
    QCOMPARE(f.w->cmbBoard->currentText(), QString("1"));
    // The model keeps a suit as text with a space before each card, and the ten is spelled 10
    // rather than T.
    QCOMPARE(f.m.Hands[North][Spades], QString(" A K J 5"));
    QCOMPARE(f.m.Hands[West][Clubs], QString(" Q 8 6 4"));
    QCOMPARE(f.m.Cards[CardNumber(Spades, 1)].Frame, int(North));
    QCOMPARE(f.m.nBids, 8);
    QCOMPARE(f.m.Contract, QString("3NT"));
    QCOMPARE(f.m.MakeableValid, 1);
    QCOMPARE(f.m.Makeable[2][3], 2);
    QCOMPARE(ReadBytes(f.Board(3)), before3);
    QVERIFY(!QFile::exists(f.Library() + "LIN.txt"));
    QVERIFY(!f.w->LinLoaded);
    // Two imported files plus the board 3 that was already there.
    QCOMPARE(f.m.nBoardFiles, 3);

    // Only board 1 is on the table, so board 2 is checked by reading its file back from disk. Here
    // the expected MakeableValid is 0 where board 1 has 1, so the first board's table must not
    // leak into the next one.
    BoardData two;
    QCOMPARE(ReadBoardFile(f.Board(2), two), BoardRead::Read);
    QCOMPARE(two.Hands[West][Spades], QString(" A K J 5"));
    QCOMPARE(two.nBids, 6);
    QCOMPARE(two.Bids[3], QString("Rdbl"));
    QCOMPARE(two.MakeableValid, 0);

    // The run's panel is gone and the window usable again.
    QVERIFY(!f.w->fraProgress->isVisibleTo(f.w.get()));
    QVERIFY(f.w->fraHands[CentreFrame]->isVisibleTo(f.w.get()));
    QVERIFY(f.w->menuBar()->isEnabled());
    QVERIFY(f.w->cmbBoard->isEnabled());
    QVERIFY(!f.m.Dirty);
}

void TestImport::emptyLibraryAndOneBoard() {
    Window f;
    f.Open();
    // No question before an import into an empty library.
    f.prompter.ExpectFile(f.Source("seven.pbn", OneBoard));
    // A single board is reported by its number alone; a count and a range in brackets appear from
    // two boards on.
    f.prompter.Expect("Hand 7 has been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.BoardNo, 7);
    // The file names no dealer, so it follows from the board number. Dealers go North, East,
    // South, West from board 1, and (7 - 1) % 4 = 2 gives South.
    QCOMPARE(f.m.Dealer, int(South));
    QCOMPARE(f.m.Hands[East][Hearts], QString(" A J 10 5"));
    QCOMPARE(f.m.nBids, 0);
}

// Left to Qt, the first open dialog of a run shows the folder the program was started from.
void TestImport::openDialogStartsAtHomeThenAtTheLastFile() {
    Window f;
    f.Open();
    f.prompter.ExpectFile(f.Source("seven.pbn", OneBoard));
    f.prompter.Expect("Hand 7 has been saved", Answer::OK);
    f.Import();
    // The first import saved board 7, so the library is no longer empty and the second run asks
    // before it opens the dialog.
    f.prompter.Expect("Overwrite existing hands", Answer::Yes);
    // An empty path stands for a cancelled dialog. Where it started is still recorded, which is
    // all the second run is needed for.
    f.prompter.ExpectFile(QString());
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.prompter.fileStarts, (QStringList{QDir::homePath(), f.Source("seven.pbn", OneBoard)}));
}

void TestImport::nothingHappensWithoutAFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("dialog cancelled") << QString() << QString();
    // The content under this name is a sound PBN board, so the refusal can only come from the
    // extension.
    QTest::newRow("other type") << "hands.txt" << "The file must be of type pbn, dlm or xml";
}

void TestImport::nothingHappensWithoutAFile() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    Window f;
    // A board in the library makes the overwrite question come up in both rows, and gives the
    // window a hand whose display must not change.
    WriteBytes(f.Board(1), ReadBytes(FixturePath("boardfile/worked-example/001.txt")));
    f.Open();
    const QString shown = f.m.Hands[North][Spades];
    f.prompter.Expect("Overwrite existing hands", Answer::Yes);
    f.prompter.ExpectFile(file.isEmpty() ? QString() : f.Source(file, OneBoard));
    if (!message.isEmpty()) f.prompter.Expect(message, Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // OneBoard is board 7, so this file would exist if the chosen file had been read after all.
    QVERIFY(!QFile::exists(f.Board(7)));
    QCOMPARE(f.m.Hands[North][Spades], shown);

    // No to the question: not even the dialog opens.
    f.prompter.Expect("Overwrite existing hands", Answer::No);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

void TestImport::unreadableLineKeepsTheBoardsBefore_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut off") << PbnFixture("truncated")
                             << "Can't read this line:\r\n[Deal \"N:AKQJT.AKQJ.AKQJ. 987\r\n"
                                "the value has no closing quote";
    // Board 2 lost North's two of clubs.
    QByteArray boards;
    // Builds boards 1, 2 and 3 from the same deal. The search text includes the quotes, so just
    // the board number changes and not the sevens among the cards.
    for (const char* n : {"1", "2", "3"}) {
        QByteArray board = OneBoard;
        board.replace("\"7\"", QByteArray("\"") + n + "\"");
        // The trailing space ties the match to the end of North's hand, so one club is lost and no
        // other holding changes.
        if (*n == '2') board.replace("A72 ", "A7 ");
        boards += board + "\r\n";
    }
    QTest::newRow("twelve cards") << boards
                                  << "Can't read this line:\r\n[Deal \"N:AKJ5.Q63.T84.A7 "
                                     "Q83.AJT5.K962.J5 964.K84.AQ5.KT93 T72.972.J73.Q864\"]\r\n"
                                     "North has 12 cards";
}

// The line is named with what is wrong with it; the boards before it stay saved.
void TestImport::unreadableLineKeepsTheBoardsBefore() {
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    Window f;
    f.Open();
    f.prompter.ExpectFile(f.Source("club.pbn", file));
    // Two messages follow one another: the fault in the file, then the count of what was saved
    // before it.
    f.prompter.Expect(message, Answer::OK);
    f.prompter.Expect("Hand 1 has been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // Expect is satisfied by part of a message, as the shortened texts in other tests show, so the
    // whole wording is compared here.
    QCOMPARE(f.prompter.shown.first(), message);
    QVERIFY(QFile::exists(f.Board(1)));
    QVERIFY(!QFile::exists(f.Board(2)));
    // In the second row board 3 is sound in itself. It is missing because reading ends at the
    // faulty line instead of skipping to the next board.
    QVERIFY(!QFile::exists(f.Board(3)));
}

void TestImport::unsavedChangesAreAskedAboutFirst() {
    Window f;
    const QByteArray old = ReadBytes(FixturePath("boardfile/worked-example/001.txt"));
    WriteBytes(f.Board(1), old);
    f.Open();
    // Clearing the table changes the board without saving it, which leaves the model dirty and the
    // file on disk as it was.
    f.w->cmdClear->click();
    QVERIFY(f.m.Dirty);
    const QString source = f.Source("seven.pbn", OneBoard);
    f.prompter.Expect("Overwrite existing hands", Answer::Yes);
    f.prompter.ExpectFile(source);
    // The save question comes after the file has been chosen. Cancel gives up the whole import:
    // nothing is written and the unsaved change is still pending.
    f.prompter.Expect("Do you want to save changes to board 1", Answer::Cancel);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(!QFile::exists(f.Board(7)));
    QVERIFY(f.m.Dirty);

    f.prompter.Expect("Overwrite existing hands", Answer::Yes);
    f.prompter.ExpectFile(source);
    // No drops the change and lets the import go on. Board 1's file must then still hold its old
    // bytes, since neither the cleared table nor the import may write to it.
    f.prompter.Expect("Do you want to save changes to board 1", Answer::No);
    f.prompter.Expect("Hand 7 has been saved", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(ReadBytes(f.Board(1)), old);
    QCOMPARE(f.m.BoardNo, 7);
}

void TestImport::fileErrorThenASoundImport() {
    Window f;
    f.Open();
    const QString bad = f.Source("bad.dlm", "[DOCUMENT]\r\nBoard 70000=aaaaaabffffffkkkkkklpppppp\r\n");
    f.prompter.ExpectFile(bad);
    // A file that cannot be read ends with this message alone; no count of saved hands follows it.
    f.prompter.Expect("Cannot read the file " + bad, Answer::OK);
    f.Import();
    // No overwrite question is queued, because the failed run saved nothing and the library is
    // still empty. The second import also shows that the window is usable after the error.
    f.prompter.ExpectFile(f.Source("seven.pbn", OneBoard));
    f.prompter.Expect("Hand 7 has been saved", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

void TestImport::cancelKeepsTheBoardsSaved() {
    Window f;
    f.Open();
    f.w->ProgressCaptionMs = 0;  // every board's caption is painted
    QByteArray file;
    // Cuts OneBoard at its first 7 and puts the number b there: everything before it, then 1 to 5,
    // then everything after. The sevens in the cards come later in the text and stay.
    for (int b = 1; b <= 5; ++b)
        file += OneBoard.mid(0, OneBoard.indexOf('7')) + QByteArray::number(b) +
                OneBoard.mid(OneBoard.indexOf('7') + 1);
    // Cancel is pressed once board 3 is named: boards 1 and 2 are saved by then.
    QTimer watcher;
    // With an interval of 0 the timer fires each time events are processed. Import() blocks this
    // function, so the click can only happen because the import lets events through while it runs.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (f.w->lblProgress->text() == "Importing board 3") f.w->cmdCancelImport->click();
    });
    watcher.start();
    // The name contains two known extensions. The content is PBN, so the last one has to decide
    // which reader is used.
    f.prompter.ExpectFile(f.Source("five.dlm.pbn", file));
    f.prompter.Expect("2 hands (1-2) have been saved", Answer::OK);
    f.Import();
    watcher.stop();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(QFile::exists(f.Board(2)));
    QVERIFY(!QFile::exists(f.Board(3)));
    QCOMPARE(f.m.BoardNo, 1);
}

void TestImport::usebioImportBuildsBoardsAndResults() {
    Window f;
    f.Open();
    const QString source =
        f.Source("monday.xml", ReadBytes(FixturePath("usebio/pairs-latin1/input.xml")));
    f.prompter.ExpectFile(source);
    f.prompter.Expect("2 hands (1-2) have been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));

    // Boards from their first LIN line: dealer and auction follow the board number's file.
    BoardData one;
    QCOMPARE(ReadBoardFile(f.Board(1), one), BoardRead::Read);
    QCOMPARE(one.Hands[North][Spades], QString(" A K J 5"));
    QCOMPARE(one.Hands[East][Spades], QString(" Q 8 3"));  // the hand the line leaves out
    QCOMPARE(one.nBids, 0);
    QVERIFY(QFile::exists(f.Board(2)));

    // Every traveller line's contract and declarer from its own calls.
    QCOMPARE(f.m.nLinLines, 3);
    QCOMPARE(f.m.Travellers[1].Contract, QString("3NT"));
    QCOMPARE(f.m.Travellers[1].DeclarerName, QString("South"));
    QCOMPARE(f.m.Travellers[2].Contract, QString("4Sx"));
    QCOMPARE(f.m.Travellers[2].DeclarerName, QString("South"));
    QCOMPARE(f.m.Travellers[3].Contract, QString("All Pass"));
    QCOMPARE(f.m.Travellers[3].DeclarerName, QString());
    QVERIFY(f.w->LinLoaded);
    QCOMPARE(f.m.nLinNames, 5);
    QCOMPARE(f.m.BoardNo, 1);

    // The results file holds the event; no rewritten copy was needed.
    const QString results = QString::fromLatin1(ReadBytes(f.Library() + "LIN.txt"));
    QVERIFY(results.startsWith("[BoardScoringMethod]\r\nMATCH_POINTS\r\n[BoardScoringAbb]\r\nMP\r\n"));
    QVERIFY(results.contains("|kopc|3NT||kopd|South|"));
    QVERIFY(!QFile::exists(f.Library() + "KOPXML.xml"));
    QVERIFY(QFile::exists(":/usebio/usebio.dtd"));  // the DTD read in place of the file's
}

void TestImport::usebioWithoutLinDataChangesNothing() {
    Window f;
    // A results file by itself does not make the library count as holding hands, so no overwrite
    // question is expected. It must also survive: an import that brings no results may not delete
    // the existing ones.
    WriteBytes(f.Library() + "LIN.txt", "[Names]\r\nAnn\r\n");
    f.Open();
    const QString source = f.Source("plain.xml", "<USEBIO><CLUB/><EVENT/></USEBIO>");
    f.prompter.ExpectFile(source);
    f.prompter.Expect("This xml file has no LIN data:\r\n\r\n" + source, Answer::OK);
    f.prompter.Expect("No hands have been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(ReadBytes(f.Library() + "LIN.txt"), QByteArray("[Names]\r\nAnn\r\n"));
}

void TestImport::federationDtdIsLoadedFromARewrittenCopy() {
    Window f;
    f.Open();
    QByteArray xml = ReadBytes(FixturePath("usebio/pairs-latin1/input.xml"));
    // Swaps the DTD address in the DOCTYPE for the federation's, the one case in these tests where
    // the import has to write a rewritten copy into the library.
    xml.replace("http://www.usebio.org/files/usebio_v1_2.dtd", "http://www.ebu.co.uk/xml/usebio.dtd");
    f.prompter.ExpectFile(f.Source("federation.xml", xml));
    f.prompter.Expect("2 hands (1-2) have been saved", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    const QByteArray copy = ReadBytes(f.Library() + "KOPXML.xml");
    QVERIFY(copy.contains("<!DOCTYPE USEBIO SYSTEM \"https://localhost/dtd/usebio_v1_2_ext.dtd\">"));
    // The single byte E9 is the accented e in Latin-1. Had the copy passed through a conversion to
    // UTF-8, there would be two bytes here, C3 A9, under a header that still declares Latin-1.
    QVERIFY(copy.contains("<PLAYER_NAME>Zo\xe9</PLAYER_NAME>"));  // copied byte for byte
    QVERIFY(QFile::exists(f.Library() + "LIN.txt"));
}

void TestImport::boardThatCannotBeWrittenIsNotCounted() {
    Window f;
    const QByteArray old = ReadBytes(FixturePath("boardfile/worked-example/001.txt"));
    WriteBytes(f.Board(7), old);
    // Takes away write permission so that saving board 7 fails. On Unix-like systems permission
    // bits do not stop root, so the test needs an ordinary user.
    QFile(f.Board(7)).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    f.Open();
    f.prompter.Expect("Overwrite existing hands", Answer::Yes);
    f.prompter.ExpectFile(f.Source("seven.pbn", OneBoard));
    f.prompter.Expect("Cannot write to the file " + f.Board(7), Answer::OK);
    // The failed board is neither counted nor named in the result, and the run still ends with its
    // usual message.
    f.prompter.Expect("No hands have been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(ReadBytes(f.Board(7)), old);
}

void TestImport::dlmRangeStartsAtItsFromBoard_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("dealing program, boards 5-12") << "machine-5-to-12" << 5 << 12;
    QTest::newRow("own export, boards 5-8") << "written-5-to-8" << 5 << 8;
}

// The filler deals a DLM file holds for the boards before its range never reach the library.
void TestImport::dlmRangeStartsAtItsFromBoard() {
    QFETCH(QString, fixture);
    QFETCH(int, first);
    QFETCH(int, last);
    Window f;
    const QByteArray old = ReadBytes(FixturePath("boardfile/worked-example/001.txt"));
    // Boards 1 to 4 hold known bytes. If deals from before the file's range were saved, these
    // files would change.
    for (int b = 1; b <= 4; ++b) WriteBytes(f.Board(b), old);
    f.Open();
    f.prompter.Expect("Overwrite existing hands", Answer::Yes);
    f.prompter.ExpectFile(
        f.Source("hands.dlm", ReadBytes(FixturePath("dlm/" + fixture + "/input.dlm"))));
    // For the first row 12 - 5 + 1 = 8, so the text is "8 hands (5-12)"; for the second 8 - 5 + 1
    // = 4, so "4 hands (5-8)".
    f.prompter.Expect(QString("%1 hands (%2-%3) have been saved to the library - Club")
                          .arg(last - first + 1)
                          .arg(first)
                          .arg(last),
                      Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    for (int b = 1; b <= 4; ++b) QCOMPARE(ReadBytes(f.Board(b)), old);
    for (int b = first; b <= last; ++b) QVERIFY(QFile::exists(f.Board(b)));
    QVERIFY(!QFile::exists(f.Board(last + 1)));
    // Four boards from before plus the imported ones: 12 files in the first row, 8 in the second.
    QCOMPARE(f.m.nBoardFiles, 4 + last - first + 1);
    // The first board saved is shown, with its own dealer.
    QCOMPARE(f.m.BoardNo, first);
    QCOMPARE(f.w->cmbBoard->currentText(), QString::number(first));
    QCOMPARE(f.m.Dealer, DealerOf(first));
    QVERIFY(f.m.Hands[North][Spades] != QString(" A K Q J 10 9 8 7 6 5 4 3 2"));
}

void TestImport::usebioShowsTheFirstBoardWithItsTravellerWhileTheMessageIsOpen() {
    Window f;
    const QByteArray old = ReadBytes(FixturePath("boardfile/worked-example/001.txt"));
    // Both boards exist and board 1 is already on show before the import. The board number alone
    // would therefore prove nothing, which is why the contract line and the traveller are captured
    // too.
    for (int b : {1, 2}) WriteBytes(f.Board(b), old);
    f.Open();
    QCOMPARE(f.w->cmbBoard->currentText(), QString("1"));
    f.prompter.Expect("Overwrite existing hands", Answer::Yes);
    // Its lines as a scorer writes them, with a tag before the names, so the traveller reads them.
    QByteArray xml = ReadBytes(FixturePath("usebio/pairs-latin1/input.xml"));
    xml.replace("<LIN_DATA>pn", "<LIN_DATA>qx|o1|pn");
    f.prompter.ExpectFile(f.Source("monday.xml", xml));
    QStringList seen;
    // The function runs while the message is open, inside Import(). It only collects values; the
    // comparison waits until afterwards, because a failing QCOMPARE in here would return from the
    // lambda and not from the test.
    f.prompter.ExpectWhile("2 hands (1-2) have been saved", Answer::OK, [&] {
        // Ann (South) is the first player: her table of board 1, with the whole traveller.
        seen << QString::number(f.m.BoardNo) << f.w->lblTableBoard->text()
             << f.w->lblContract->text().remove('\r').split("\n").join(" / ")
             << QString::number(f.w->flexTraveller->rowCount())
             << QString::number(f.w->fraTraveller->isVisibleTo(f.w.get()));
    });
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(seen.join(" | "),
             QString("1 | 1 | 3NT= by South / +400 / 88% | 3 | 1"));
}

namespace {

// A USEBIO event of one board per entry of `boards` (number, traveller lines), each line
// naming its board and holding `points` as its North-South match points.
QByteArray UsebioEvent(const QList<std::pair<QString, int>>& boards, const QString& points = "1",
                       const QString& names = "<PAIR><PLAYER><PLAYER_NAME>Ann</PLAYER_NAME></PLAYER></PAIR>") {
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<USEBIO Version=\"1.2\">"
                  "<CLUB><CLUB_NAME>C</CLUB_NAME></CLUB><EVENT EVENT_TYPE=\"PAIRS\"><SESSION>";
    for (const auto& [number, lines] : boards) {
        xml += "<BOARD><BOARD_NUMBER>" + number + "</BOARD_NUMBER>";
        for (int i = 0; i < lines; ++i)
            xml += "<TRAVELLER_LINE><LIN_DATA>pn|Ann,B,C,D|md|3SAKQJHAKQDAKQCAKQ,ST987HJT9DJT9CJT9,"
                   "S6543H876D876C876,|ah|Board " + number + "|mb|p|mb|p|mb|p|mb|p|</LIN_DATA>"
                   "<NS_MATCH_POINTS>" + points + "</NS_MATCH_POINTS></TRAVELLER_LINE>";
        xml += "</BOARD>";
    }
    xml += "</SESSION><PARTICIPANTS>" + names + "</PARTICIPANTS></EVENT></USEBIO>\n";
    return xml.toUtf8();
}

}  // namespace

void TestImport::usebioBoardNumbersOutsideTheLibraryTakeNoPart() {
    Window f;
    f.Open();
    // The outer two numbers lie at the far ends of the 16-bit range and have 40 lines each, while
    // board 5 has two. None of the 80 lines may produce a board or widen the range in the message.
    f.prompter.ExpectFile(f.Source("apart.xml", UsebioEvent({{"-32767", 40}, {"32767", 40}, {"5", 2}})));
    f.prompter.Expect("Hand 5 has been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.FirstImported, 5);
    QCOMPARE(f.m.LastImported, 5);
    QVERIFY(QFile::exists(f.Board(5)));
    // The lines of the ignored boards still take up places: 40 + 40 = 80 come first, so board 5
    // begins at 81.
    QCOMPARE(f.m.Travellers[81].Contract, QString("All Pass"));  // board 5's lines
}

void TestImport::usebioUnreadableNumbersAreReportedOnce() {
    Window f;
    f.Open();
    // 1,048,576 nines. With the x put in front below, the value is no number at all, and it is
    // long enough to make the message unusable if quoted in full.
    const QString huge(1 << 20, QChar('9'));
    f.prompter.ExpectFile(f.Source("bad.xml", UsebioEvent({{"1", 3}, {"2", 3}}, "x" + huge)));
    f.prompter.Expect("Type mismatch", Answer::Yes);
    f.prompter.Expect("2 hands (1-2) have been saved", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // One report and one result message. Six unreadable values, from two boards of three lines,
    // must not bring up six questions.
    QCOMPARE(f.prompter.shown.size(), 2);
    const QString report = f.prompter.shown.front();
    // The report quotes only the beginning of the value, so its length does not depend on what the
    // file holds.
    QVERIFY2(report.size() < 300, qPrintable(report.left(300)));
    QVERIFY(report.contains("NS_MATCH_POINTS \"x999"));
    QVERIFY(report.contains("(6 numbers could not be read)"));
}

void TestImport::usebioNamesThatBreakTheResultsLayoutReadBack() {
    Window f;
    f.Open();
    // Names with a line break, a section header and letters outside Windows-1252, in the names
    // and in a LIN text written over two lines; a teams event.
    QByteArray xml = ReadBytes(FixturePath("usebio/teams-utf8/input.xml"));
    // The literal is split after \x85 because a hex escape takes every hex digit that follows;
    // without the break the b and e of the name would become part of it.
    xml.replace("<PLAYER><PLAYER_NAME>Ann \xc3\x85" "berg</PLAYER_NAME></PLAYER>",
                "<PLAYER><PLAYER_NAME>[Names]</PLAYER_NAME></PLAYER>"
                "<PLAYER><PLAYER_NAME>Ann&#13;&#10;Lee</PLAYER_NAME></PLAYER>"
                "<PLAYER><PLAYER_NAME>\xc5\x81ukasz</PLAYER_NAME></PLAYER>"
                "<PLAYER><PLAYER_NAME>\xc3\x83\xc2\xa9mile</PLAYER_NAME></PLAYER>");
    // The same four names as a record spells them: a raw line break before one, percent codes
    // inside it. They must match the participants' names, or the player could not be found among
    // the tables. The pn order is South, West, North, East.
    xml.replace("pn|Ann,Bob,Cy,Dee|md|3S964HK84DAQ5CKT93,ST72H972DJ73CQ864,SAKJ5HQ63DT84CA72,|ah|Board 3|mb|p|</LIN_DATA>",
                "qx|o3|pn|[Names],\xc5\x81ukasz,\nAnn%0D%0ALee,\xc3\x83\xc2\xa9mile|md|3S964HK84DAQ5CKT93,"
                "ST72H972DJ73CQ864,SAKJ5HQ63DT84CA72,|ah|Board 3|mb|1s|mb|p|mb|p|mb|p|</LIN_DATA>"
                "<TRICKS>8</TRICKS><SCORE>80</SCORE>");
    f.prompter.ExpectFile(f.Source("teams.xml", xml));
    f.prompter.Expect("2 hands (2-3) have been saved", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // Entry 0 is blank and the names follow from 1 in the order of the file.
    QCOMPARE(f.m.LinNames, QStringList({"", "[Names]", "Ann  Lee", "\u0141ukasz", "\u00c3\u00a9mile"}));
    const QStringList names = f.m.LinNames;
    const QStringList lines = f.m.LinLines;
    // The file starts with the UTF-8 byte order mark because one of the names has a letter that
    // Windows-1252 cannot hold.
    QVERIFY(ReadBytes(f.Library() + "LIN.txt").startsWith("\xEF\xBB\xBF[BoardScoringMethod]\r\n"));

    // The next start reads the library's results as the import left them.
    f.m = ModBrinvale();
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(f.w->LinLoaded);
    QVERIFY(f.m.IsTeams);
    QCOMPARE(f.m.LinNames, names);
    QCOMPARE(f.m.LinLines, lines);
    f.w->cmbLinNames->setCurrentIndex(f.w->cmbLinNames->findText("Ann  Lee"));
    f.w->cmbBoard->setCurrentIndex(2);  // board 3: its own dealer, South, calls first
    // The list index is the board number less one. South opens 1S and everyone passes, so South
    // declares; 8 tricks against the 7 needed give +1.
    QCOMPARE(f.w->lblContract->text().remove('\r').split("\n").first(), QString("1S+1 by South"));
    QCOMPARE(f.w->lblLinData[North]->text(), QString("Ann  Lee"));
}

// A dealing program's file: each game's tags in its own order, the Board tag in the middle or
// last, boards 12, 9, 10, LF line ends and Windows-1252 text.
void TestImport::pbnTagsInAnyOrderStayWithTheirGame() {
    Window f;
    f.Open();
    f.prompter.ExpectFile(f.Source("soiree.pbn", PbnFixture("any-tag-order-lf")));
    // The brackets show the lowest and the highest board saved, not an unbroken run: three hands
    // between 9 and 12, with 11 absent.
    f.prompter.Expect("3 hands (9-12) have been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // The lowest board is shown, with its own cards and auction.
    QCOMPARE(f.m.BoardNo, 9);
    QCOMPARE(f.w->cmbBoard->currentText(), QString("9"));
    QCOMPARE(f.m.Hands[North][Spades], QString(" Q 8 3"));
    QCOMPARE(f.m.Contract, QString("2Sxx"));
    const struct {
        int board;
        const char* northSpades;
        int calls;
        int table;
    } boards[] = {{9, " Q 8 3", 10, 0}, {10, " 10 7 2", 6, 1}, {12, " A K J 5", 9, 0}};
    // Each game in the file has its own cards, number of calls and table flag, so a tag credited
    // to the neighbouring game would show up in at least one of the three files.
    for (const auto& b : boards) {
        BoardData read;
        QCOMPARE(ReadBoardFile(f.Board(b.board), read), BoardRead::Read);
        QCOMPARE(read.Hands[North][Spades], QString(b.northSpades));
        QCOMPARE(read.nBids, b.calls);
        QCOMPARE(read.MakeableValid, b.table);
    }
    // Board 11 lies inside the reported range and 13 just after it; neither is in the file, so
    // neither may appear in the library.
    for (int other : {1, 2, 3, 11, 13}) QVERIFY(!QFile::exists(f.Board(other)));
}

// A scoring program writes one game per table: each board three times.
void TestImport::pbnGameForEachTableCountsEachBoardOnce() {
    Window f;
    f.Open();
    f.prompter.ExpectFile(f.Source("club.pbn", PbnFixture("game-per-table-crlf")));
    // The file holds twelve games but four boards, and the message counts boards. Each later game
    // overwrites the file of the one before.
    f.prompter.Expect("4 hands (1-4) have been saved to the library - Club", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.BoardNo, 1);
    // The game read last for a board stays.
    BoardData four;
    QCOMPARE(ReadBoardFile(f.Board(4), four), BoardRead::Read);
    QCOMPARE(four.Bids[1], QString("2H"));
    QCOMPARE(f.m.nBoardFiles, 4);
}

namespace {

// What the user sees of the results on the board shown: the board, the names around the table,
// the contract line, the point headings and every traveller row.
QStringList ResultsShown(const frmMain& w, const ModBrinvale& m) {
    QStringList seen{"board " + QString::number(m.BoardNo),
                     "player " + w.cmbLinNames->currentText(),
                     "list " + QString::number(w.cmbLinNames->isVisibleTo(&w)) +
                         " traveller " + QString::number(w.fraTraveller->isVisibleTo(&w))};
    QStringList names;
    for (const QLabel* l : w.lblLinData) names << l->text();
    seen << "seats " + names.join(", ");
    seen << "caption " + w.lblContract->text().remove('\r').split('\n').join(" / ");
    const auto cell = [&](int r, int c) {
        // A table widget returns null for a cell that was not filled, so such a cell counts as
        // empty text.
        const QTableWidgetItem* item = w.flexTraveller->item(r, c);
        return item ? item->text() : QString();
    };
    // Row 0 is the heading; columns 5 and 6 are the points of the two sides, and their titles
    // depend on the event's scoring.
    seen << "points " + cell(0, 5) + " " + cell(0, 6);
    for (int r = 1; r < w.flexTraveller->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c <= 6; ++c) row << cell(r, c);
        seen << "row " + row.join(" ");
    }
    return seen;
}

}  // namespace

// A scorer's cross-IMPs pairs session for boards 5 to 8: its records begin with their first
// tag, some calls are x and xx, its text is Windows-1252 with CR LF line ends.
void TestImport::usebioFromAScorerShowsItsResultsAtOnceAndAfterARestart() {
    Window f;
    f.Open();
    f.prompter.ExpectFile(f.Source(
        "thursday.xml", ReadBytes(FixturePath("usebio/scorer-cross-imps-5-to-8/input.xml"))));
    QStringList whileTold;
    // Three hands are saved although the range spans four numbers. The snapshot taken during the
    // message has to equal the one taken afterwards, so nothing may be filled in only once the
    // message is closed.
    f.prompter.ExpectWhile("3 hands (5-8) have been saved to the library - Club", Answer::OK,
                           [&] { whileTold = ResultsShown(*f.w, f.m); });
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // The two scores differ by 1000 - 630 = 370, which is 9 on the IMP scale, so one table shows 9
    // and -9 and the other the reverse. A pair is written North&South or West&East, by initials.
    const QStringList expected{
        "board 5",
        "player Ren\u00e9e Roux",
        "list 1 traveller 1",
        "seats Cy Dunn, Dee Ford, Ren\u00e9e Roux, Bob Hart",
        "caption 3NTxx= by North / +1000 / +9.00 XIMP",
        "points XIMP XIMP",
        "row CD&RR BH&DF 3NTxx= N S2 1000 9 -9",
        "row GI&EG FH&HJ 3NT+1 N H5 630 -9 9",
    };
    QCOMPARE(whileTold, expected);
    QCOMPARE(ResultsShown(*f.w, f.m), expected);
    QVERIFY(!f.m.IsMatchPoints);
    // What the results file stores for the event's scoring.
    QVERIFY(ReadBytes(f.Library() + "LIN.txt")
                .startsWith("[BoardScoringMethod]\r\nCROSS_IMPS\r\n[BoardScoringAbb]\r\nCROSS_IMPS\r\n"));

    // Board 8: a contract doubled with X, from the record that begins with pn.
    f.w->cmbBoard->setCurrentIndex(7);
    // Skips the first four entries (board, player, visibility, seats) and compares the caption,
    // headings and rows. With a single table there is nothing to compare against, so both sides
    // have 0.
    QCOMPARE(ResultsShown(*f.w, f.m).mid(4),
             (QStringList{"caption 4Sx= by North / +590 / 0 XIMP", "points XIMP XIMP",
                          "row CD&RR BH&DF 4Sx= N HA 590 0 0"}));

    // The next start shows the same.
    f.m = ModBrinvale();
    f.Open();
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // Index 4 is board 5. It is chosen explicitly because the expected list was taken on that
    // board, whichever one the new window starts with.
    f.w->cmbBoard->setCurrentIndex(4);
    QCOMPARE(ResultsShown(*f.w, f.m), expected);
    QVERIFY(!f.m.IsMatchPoints);
}

void TestImport::usebioRecordsReadTheSameHoweverTheyBegin_data() {
    QTest::addColumn<QString>("record");
    // Two names carry a suffix from the # on. The participants list has plain Ann, so the suffix
    // must be dropped for the record to be matched with her.
    const QString names = "pn|Ann#4,Bob#5,Cy,Dee|";
    const QString deal = "md|3SAKQJHAKQDAKQCAKQ,ST987HJT9DJT9CJT9,S6543H876D876C876,|";
    // The dealer, North, bids 1NT, is doubled and three passes end the auction, which makes North
    // declarer.
    const QString rest = "ah|Board 1|mb|1n|mb|x|mb|p|mb|p|mb|p|";
    QTest::newRow("pn first") << names + deal + rest;
    QTest::newRow("after qx") << "qx|o1|" + names + deal + rest;
    QTest::newRow("after an empty st") << "st||" + names + deal + rest;
    QTest::newRow("md first") << deal + names + rest;
    // A bar in front moves every tag and value one place along, so a reader that simply takes the
    // parts in pairs would mistake values for tags.
    QTest::newRow("after a bar") << "|" + names + deal + rest;
}

// Name suffixes, the traveller, the names around the table and the caption.
void TestImport::usebioRecordsReadTheSameHoweverTheyBegin() {
    QFETCH(QString, record);
    Window f;
    f.Open();
    const QString xml =
        "<?xml version=\"1.0\"?>\n<USEBIO Version=\"1.2\"><CLUB><CLUB_NAME>C</CLUB_NAME></CLUB>"
        "<EVENT EVENT_TYPE=\"PAIRS\"><PARTICIPANTS><PAIR><PLAYER><PLAYER_NAME>Ann</PLAYER_NAME>"
        "</PLAYER><PLAYER><PLAYER_NAME>Cy</PLAYER_NAME></PLAYER></PAIR></PARTICIPANTS><SESSION>"
        "<BOARD><BOARD_NUMBER>1</BOARD_NUMBER><TRAVELLER_LINE><LIN_DATA>" + record +
        "</LIN_DATA><TRICKS>6</TRICKS><SCORE>-200</SCORE><LEAD>D2</LEAD>"
        "<NS_MATCH_POINTS>1</NS_MATCH_POINTS><EW_MATCH_POINTS>3</EW_MATCH_POINTS>"
        "</TRAVELLER_LINE></BOARD></SESSION></EVENT></USEBIO>\n";
    f.prompter.ExpectFile(f.Source("one.xml", xml.toUtf8()));
    f.prompter.Expect("Hand 1 has been saved", Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    // Six tricks against the seven needed for 1NT give -1, and 1 match point out of 1 + 3 gives
    // 25%. The seats are listed North, East, South, West, so the record's Ann, Bob, Cy, Dee appear
    // as Cy, Dee, Ann, Bob.
    QCOMPARE(ResultsShown(*f.w, f.m),
             (QStringList{"board 1", "player Ann", "list 1 traveller 1",
                          "seats Cy, Dee, Ann, Bob", "caption 1NTx-1 by North / -200 / 25%",
                          "points MP MP", "row C&A B&D 1NTx-1 N D2 -200 1 3"}));
}

void TestImport::usebioResultsShowAtOnceAndCountTheBoardsSaved_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("rows");
    const QByteArray passes = "|mb|p|mb|p|mb|p|mb|p|";
    // Board 1's first table was not played (no calls): the results still show.
    QByteArray unplayed = UsebioEvent({{"1", 2}, {"2", 1}});
    // Replaces by position, so just the first table loses its calls. The single bar put back
    // closes the value before them and keeps the record well formed.
    unplayed.replace(unplayed.indexOf(passes), passes.size(), "|");
    QTest::newRow("first table of board 1 without calls")
        << unplayed << "2 hands (1-2) have been saved" << 1 << 2;
    // Board 3's line has no deal, so no board 3 is saved; the message and the board shown are
    // the saved board's.
    QByteArray noDeal = UsebioEvent({{"3", 1}, {"5", 1}});
    // Cuts from the md tag to the bar that ends its value, both included. The search for that bar
    // starts at md + 3, just past the tag's own bar. Only the first record, board 3's, is changed.
    const qsizetype md = noDeal.indexOf("md|");
    noDeal.remove(md, noDeal.indexOf('|', md + 3) + 1 - md);
    // Board 3 still has a traveller line but no file in the library, so both the message and the
    // display have to start from board 5.
    QTest::newRow("lowest board without a deal") << noDeal << "Hand 5 has been saved" << 5 << 1;
}

// Whichever boards the file holds, the first board saved shows its traveller and the player
// list as soon as the import is over.
void TestImport::usebioResultsShowAtOnceAndCountTheBoardsSaved() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QFETCH(int, shown);
    QFETCH(int, rows);
    Window f;
    f.Open();
    f.prompter.ExpectFile(f.Source("event.xml", xml));
    f.prompter.Expect(message, Answer::OK);
    f.Import();
    QVERIFY2(f.prompter.AllAnswered() && f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.BoardNo, shown);
    QVERIFY(f.w->cmbLinNames->isVisibleTo(f.w.get()));
    QVERIFY(f.w->fraTraveller->isVisibleTo(f.w.get()));
    // One row for each line of the board, played or not, plus the heading.
    QCOMPARE(f.w->flexTraveller->rowCount(), rows + 1);
}

// Creates the application object that the widgets need and runs the slots. As the Q_OBJECT class
// is declared in this source file and not in a header, the file that moc generates for it has to
// be included after it.
QTEST_MAIN(TestImport)
#include "tst_Import.moc"
