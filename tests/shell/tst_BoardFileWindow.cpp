// LoadHand, LoadHandBasic and SaveHand on the real main window, offscreen, over a temporary
// library with a scripted prompter and solver.
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

QByteArray Fixture(const char* name) {
    return ReadBytes(FixturePath(QString("boardfile/%1/001.txt").arg(name)));
}

// The fixture's lines with `n` lines from `from` (0-based) replaced by `with`.
QByteArray Edited(const QByteArray& bytes, int from, int n, const QList<QByteArray>& with) {
    // The input must end in CR LF: the split at LF then leaves an empty last piece, which is
    // removed, and each other piece loses its CR. With n = 1 and an empty `with`, a line is
    // deleted.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    for (auto& l : lines) l.chop(1);
    lines.remove(from, n);
    for (int i = 0; i < with.size(); ++i) lines.insert(from + i, with[i]);
    return lines.join("\r\n") + "\r\n";
}

// Four hands by five columns. No two rows are alike, so results stored under the wrong hand show
// up in a comparison.
const DdTable SolverTable{{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 0, 1}, {2, 3, 4, 5, 6}}};

// One test's window with its own library folder and state. The settings, prompter, solver and
// services come from the base. The window is declared last and so is destroyed first, while the
// state and services it was built with still exist.
struct Window : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    // Only prepares settings and folder. The window is not made yet, so a test can put board files
    // in place before Open.
    explicit Window(bool autoMakeable = true) {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Club");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", autoMakeable ? "True" : "False");
        QDir(dir.path()).mkpath("Club");
        solver.fallback = SolverTable;
    }
    QString Path(int board) const { return BoardFilePath(dir.path() + "/Club/", board); }
    void Put(int board, const QByteArray& bytes) { WriteBytes(Path(board), bytes); }
    // Opening already loads board 1. A test that wants board 1 on the table must Put it before
    // this call, and solver calls and messages of that load count in the test.
    void Open() {
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }
    // LoadHand takes no board argument: it works on the number in the shared state, so number and
    // dealer are set first. It returns false for a missing or a damaged board.
    bool Load(int board) {
        m.BoardNo = board;
        m.Dealer = DealerOf(board);
        return w->LoadHand();
    }
    bool NothingUnexpected() const { return prompter.unexpected.isEmpty(); }
};

// The worked example with the solver's table stored: what a load of it writes back.
QByteArray WorkedExampleWithTable() {
    // The table is 21 lines: the mark 1, then 4 * 5 = 20 entries, each with a blank on both sides.
    QList<QByteArray> table;
    table << " 1 ";
    for (const auto& row : SolverTable)
        for (int t : row) table << " " + QByteArray::number(t) + " ";
    return Edited(Fixture("worked-example"), 21, 1, table);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs before its
// namesake and supplies the rows, and the namesake then runs once for each row with a fresh
// Window.
class TestBoardFileWindow : public QObject {
    Q_OBJECT
private slots:
    void loadPutsTheCardsAndComputesAMissingTable();
    void loadTakesAStoredTableWithoutAnalysis();
    void anyOrderAndTheLaterLineWins();
    void missingBoardIsAnEmptyTable();
    void damagedFileLeavesNoMix_data();
    void damagedFileLeavesNoMix();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void unchangedBoardOverAReadOnlyFile();
    void rewriteOnLoadOnlyForANewTable_data();
    void rewriteOnLoadOnlyForANewTable();
    void saveRefusesWhatTheFileCannotHold_data();
    void saveRefusesWhatTheFileCannotHold();
    void basicLoadCountsDistinctCards_data();
    void basicLoadCountsDistinctCards();
    void basicLoadOfADamagedFileLeavesAnEmptyDeal();
};

void TestBoardFileWindow::loadPutsTheCardsAndComputesAMissingTable() {
    Window f;
    f.Put(1, Fixture("worked-example"));
    f.Open();
    QVERIFY2(f.NothingUnexpected(), qPrintable(f.prompter.unexpected.join(" | ")));
    // North: spades A K 10 2; East void in hearts.
    QCOMPARE(f.m.Cards[CardNumber(Spades, 4)].Frame, int(North));
    QCOMPARE(f.m.Cards[CardNumber(Spades, 2)].Frame, int(East));
    for (int r = 0; r < 13; ++r) QVERIFY(f.m.Cards[CardNumber(Hearts, r)].Frame != East);
    // Loading moves the picture itself into the frame of the hand that holds the card, so picture
    // and state have to agree.
    QCOMPARE(f.w->picCards[CardNumber(Spades, 0)]->parentWidget(), f.w->fraHands[North]);
    QCOMPARE(f.m.Hands[North][Spades], QString(" A K 10 2"));
    QCOMPARE(f.m.nBids, 4);
    QCOMPARE(f.m.Contract, QString("1NT"));
    // isVisibleTo asks whether the label would show if the window did, so the answer does not
    // depend on the window's own state on screen.
    QVERIFY(f.w->lblContract->isVisibleTo(f.w.get()));
    // No table in the file: computed once and written back at once; nothing left unsaved.
    QCOMPARE(f.solver.calls, 1);
    QCOMPARE(f.m.MakeableValid, 1);
    QCOMPARE(f.m.Makeable, SolverTable);
    // Compared byte for byte: apart from the table, the rewrite must give back the file exactly as
    // it was.
    QCOMPARE(ReadBytes(f.Path(1)), WorkedExampleWithTable());
    QVERIFY(!f.m.Dirty);
    QVERIFY(!f.w->cmdSave->isEnabled());
    QVERIFY(f.w->fraMakeable->isVisibleTo(f.w.get()));
    QVERIFY(f.w->lblTableInfo[North]->isVisibleTo(f.w.get()));
    QVERIFY(!f.w->lblTableInfo[East]->isVisibleTo(f.w.get()));
}

void TestBoardFileWindow::loadTakesAStoredTableWithoutAnalysis() {
    Window f;
    f.Put(1, Fixture("with-table"));
    f.Open();
    QVERIFY(f.NothingUnexpected());
    QCOMPARE(f.solver.calls, 0);
    QCOMPARE(f.m.MakeableValid, 1);
    QCOMPARE(f.m.Makeable[North][4], 13);
    QCOMPARE(f.m.Makeable[West][0], 0);
    QCOMPARE(f.m.Contract, QString("7NTx"));
    QCOMPARE(ReadBytes(f.Path(1)), Fixture("with-table"));

    // Without automatic analysis a board without a table stays as it is.
    Window g(false);
    // The same file had its table computed in the test above, so the setting alone makes the
    // difference here.
    g.Put(1, Fixture("worked-example"));
    g.Open();
    QCOMPARE(g.solver.calls, 0);
    QCOMPARE(g.m.MakeableValid, 0);
    QVERIFY(!g.w->fraMakeable->isVisibleTo(g.w.get()));
    QCOMPARE(ReadBytes(g.Path(1)), Fixture("worked-example"));
}

void TestBoardFileWindow::anyOrderAndTheLaterLineWins() {
    Window f(false);
    // North's spades name K A 9 10 in that order and the queen; West's spades name the queen too.
    QByteArray bytes = Edited(Fixture("worked-example"), 0, 1, {" K A 9 10 Q"});
    bytes = Edited(bytes, 4, 1, {" J 8 7"});
    bytes = Edited(bytes, 12, 1, {" Q 3"});
    f.Put(1, bytes);
    f.Open();
    QCOMPARE(f.m.Cards[CardNumber(Spades, 2)].Frame, int(West));
    // The queen is gone from North because West's line comes later in the file, and the rest is
    // put in order from the ace down, whatever the order in the file.
    QCOMPARE(f.m.Hands[North][Spades], QString(" A K 10 9"));
    QCOMPARE(f.m.Hands[West][Spades], QString(" Q 3"));
}

void TestBoardFileWindow::missingBoardIsAnEmptyTable() {
    Window f;
    f.Put(1, Fixture("with-table"));
    f.Open();
    // A board without a file is an ordinary case: false is returned and no message appears, unlike
    // a damaged file.
    QVERIFY(!f.Load(2));
    QVERIFY(f.NothingUnexpected());
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
    QCOMPARE(f.m.nBids, 0);
    QCOMPARE(f.m.MakeableValid, 0);
    QVERIFY(f.m.Contract.isEmpty());
    QVERIFY(!f.m.Dirty);
    QVERIFY(!f.w->cmdSave->isEnabled());
    QVERIFY(!f.w->fraStats->isVisibleTo(f.w.get()));
    // Showing the empty table must not create a file for the board.
    QVERIFY(!QFile::exists(f.Path(2)));
}

void TestBoardFileWindow::damagedFileLeavesNoMix_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray tab = Fixture("with-table");
    QTest::newRow("19 table entries") << Edited(tab, 38, 1, {});
    QTest::newRow("count above 100") << Edited(tab, 16, 1, {" 101 "});
    QTest::newRow("ends inside the hands") << Edited(tab, 8, 32, {});
    QTest::newRow("entry not a number") << Edited(tab, 30, 1, {" many "});
}

void TestBoardFileWindow::damagedFileLeavesNoMix() {
    QFETCH(QByteArray, bytes);
    Window f;
    f.Put(1, Fixture("with-table"));
    f.Put(2, bytes);
    f.Open();
    // Board 1 was loaded by Open without a message, so this answer can only be used up by the load
    // of board 2.
    f.prompter.Expect("Can't read the file " + f.Path(2), Answer::OK);
    QVERIFY(!f.Load(2));
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY2(f.NothingUnexpected(), qPrintable(f.prompter.unexpected.join(" | ")));
    // An empty board, nothing of board 1 left and nothing marked changed: a save now would
    // write the empty board, never part of board 1.
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
    // Comparing the bytes a save would write covers hands, calls and table in one go.
    QCOMPARE(BoardFileBytes(BoardFromState(f.m)), BoardFileBytes(BoardData{}));
    QVERIFY(f.m.Contract.isEmpty());
    QVERIFY(!f.m.Dirty);
    QVERIFY(!f.w->cmdSave->isEnabled());
    QCOMPARE(f.solver.calls, 0);
    // The damaged file stays as found, so its contents are not lost by looking at the board.
    QCOMPARE(ReadBytes(f.Path(2)), bytes);
}

void TestBoardFileWindow::overwriteQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << int(Answer::Yes) << false << true;
    QTest::newRow("no") << int(Answer::No) << false << false;
    // Yes to the question is not enough: the read-only file gets a second message and stays
    // unwritten.
    QTest::newRow("yes, read only") << int(Answer::Yes) << true << false;
}

void TestBoardFileWindow::overwriteQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, readOnly);
    QFETCH(bool, written);
    Window f;
    f.Put(7, Fixture("with-table"));
    f.Open();
    QVERIFY(f.Load(7));
    // Made read only after the load, so that only the save meets the changed permission.
    if (readOnly) QFile::setPermissions(f.Path(7), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // A changed board: South's clubs move to the centre.
    f.m.Hands[South][Clubs] = "";
    // The test changes the state directly, so it also has to set the mark and the button that go
    // with a change. The mark is what brings up the question.
    f.m.Dirty = true;
    f.w->cmdSave->setEnabled(true);
    f.prompter.Expect("Overwrite existing board 7?", Answer(answer), "Hand already in library");
    if (readOnly)
        f.prompter.Expect("The file \r\n" + f.Path(7) + "\r\nis read only so the hand cannot be saved",
                          Answer::OK);
    f.w->SaveHand(4);
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY2(f.NothingUnexpected(), qPrintable(f.prompter.unexpected.join(" | ")));
    // The first message is the question; in the read-only row a second one follows it.
    QCOMPARE(f.prompter.buttonSets[0], Buttons::YesNo);
    // After a No or a refused write the board still counts as changed and the button stays
    // enabled, so the user can try again.
    QCOMPARE(f.m.Dirty, !written);
    QCOMPARE(f.w->cmdSave->isEnabled(), !written);
    // Both sides are truth values: the file must equal the fixture exactly when nothing was
    // written.
    QCOMPARE(ReadBytes(f.Path(7)) == Fixture("with-table"), !written);
    if (written) QCOMPARE(ParseBoardFile(ReadBytes(f.Path(7)))->Hands[South][Clubs], QString());
}

void TestBoardFileWindow::unchangedBoardOverAReadOnlyFile() {
    Window f;
    f.Put(1, Fixture("with-table"));
    f.Put(2, Fixture("with-table"));
    f.Open();
    // Unchanged and writable: written without a question.
    QVERIFY(f.Load(2));
    f.m.Hands[North][Spades] = " A K 10";  // not marked changed
    f.w->SaveHand(4);
    QVERIFY(f.NothingUnexpected());
    // The changed spades in the file prove that the save really wrote, although the board was not
    // marked as changed.
    QCOMPARE(ParseBoardFile(ReadBytes(f.Path(2)))->Hands[North][Spades], QString(" A K 10"));
    // Unchanged but read only: never replaced, even though this process could (root).
    QFile::setPermissions(f.Path(1), QFileDevice::ReadOwner);
    QVERIFY(f.Load(1));
    // Without a change there is no overwrite question first, and the refusal has another wording
    // than for a changed board.
    f.prompter.Expect("Cannot write to the file " + f.Path(1), Answer::OK);
    f.w->SaveHand(4);
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(f.NothingUnexpected());
    QCOMPARE(ReadBytes(f.Path(1)), Fixture("with-table"));
}

void TestBoardFileWindow::rewriteOnLoadOnlyForANewTable_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("readOnly");
    // The fourth combination, complete and writable, is the one where the file is rewritten;
    // loadPutsTheCardsAndComputesAMissingTable covers it.
    QTest::newRow("incomplete deal") << false << false;
    QTest::newRow("incomplete deal, read only") << false << true;
    QTest::newRow("complete deal, read only") << true << true;
}

// A board file without a table is written again on load only when a table was computed, and a
// read-only one is then left as it is, silently: at start-up (the window loads board 1 on each of
// its roads) and on a later load alike.
void TestBoardFileWindow::rewriteOnLoadOnlyForANewTable() {
    QFETCH(bool, complete);
    QFETCH(bool, readOnly);
    Window f;
    // North's spades emptied: 9 cards short of a deal.
    const QByteArray bytes =
        complete ? Fixture("worked-example") : Edited(Fixture("worked-example"), 0, 1, {""});
    f.Put(1, bytes);
    f.Put(2, bytes);
    if (readOnly)
        for (int b : {1, 2}) QFile::setPermissions(f.Path(b), QFileDevice::ReadOwner);
    // Renaming a new file over the old one gives the path another inode even if the bytes are
    // equal, so this catches a rewrite that comparing contents would miss. A failed stat gives 0.
    const auto inode = [&](int b) {
        struct stat st {};
        return ::stat(QFile::encodeName(f.Path(b)).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto before1 = inode(1), before2 = inode(2);

    f.Open();
    // Board 1 was loaded by Open and board 2 is loaded here, so both roads run over the same
    // bytes.
    QVERIFY(f.Load(2));
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
    for (int b : {1, 2}) QCOMPARE(ReadBytes(f.Path(b)), bytes);
    QCOMPARE(inode(1), before1);  // not even replaced by the same bytes
    QCOMPARE(inode(2), before2);
    // For a complete deal the computed table is kept in memory and shown, even though the
    // read-only file could not take it.
    QCOMPARE(f.m.MakeableValid, complete ? 1 : 0);
    QCOMPARE(f.w->fraMakeable->isVisibleTo(f.w.get()), complete);
    QVERIFY(!f.m.Dirty);
    QVERIFY(!f.w->cmdSave->isEnabled());
}

void TestBoardFileWindow::saveRefusesWhatTheFileCannotHold_data() {
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("calls");
    // 100 calls are the most a file holds, so 101 is the first count refused.
    QTest::newRow("101 calls") << 1 << 101;
    QTest::newRow("board 0") << 0 << 2;
    // Files are named with three digits, as 001.txt, so 1000 no longer fits.
    QTest::newRow("board 1000") << 1000 << 2;
}

void TestBoardFileWindow::saveRefusesWhatTheFileCannotHold() {
    QFETCH(int, board);
    QFETCH(int, calls);
    Window f;
    f.Put(1, Fixture("with-table"));
    f.Open();
    // Set directly in the state, past the loading code, since a file with these values could not
    // be loaded in the first place.
    f.m.BoardNo = board;
    f.m.nBids = calls;
    f.m.Dirty = true;
    f.prompter.Expect("frmMain\r\n", Answer::Yes);
    f.w->SaveHand(4);
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY2(f.NothingUnexpected(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.m.Dirty);
    QCOMPARE(ReadBytes(f.Path(1)), Fixture("with-table"));
    // No file for the refused board number may appear either, so the folder must still hold just
    // the one for board 1.
    QCOMPARE(QDir(f.dir.path() + "/Club").entryList(QDir::Files), QStringList{"001.txt"});
}

void TestBoardFileWindow::basicLoadCountsDistinctCards_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("solverCalls");
    const QByteArray ex = Fixture("worked-example");
    const QByteArray tab = Fixture("with-table");
    // 12, 13, 13, 14 cards with a stored table: the table is ignored.
    QTest::newRow("uneven hands") << Edited(Edited(tab, 0, 1, {" A K 10"}), 12, 1, {" 3 2"})
                                  << false << 0;
    // 13 cards each, but the spade two in two hands and the three nowhere.
    QTest::newRow("a card twice") << Edited(ex, 12, 1, {" 2"}) << false << 0;
    QTest::newRow("complete, no table") << ex << true << 1;
    QTest::newRow("complete, table") << tab << true << 0;
}

void TestBoardFileWindow::basicLoadCountsDistinctCards() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    QFETCH(int, solverCalls);
    Window f;
    f.Open();  // an empty library: nothing loaded yet
    f.Put(5, bytes);
    // Cleared so that only the analysis done by LoadHandBasic is counted.
    f.solver.calls = 0;
    f.m.BoardNo = 5;
    // An incomplete deal still loads and returns true; AllComplete tells the difference.
    QVERIFY(f.w->LoadHandBasic());
    QVERIFY(f.NothingUnexpected());
    QCOMPARE(f.m.AllComplete, complete);
    QCOMPARE(f.solver.calls, solverCalls);
    // In the row of uneven hands this is 0 although the file has a table: a stored table only
    // counts for a complete deal.
    QCOMPARE(f.m.MakeableValid, complete ? 1 : 0);
    // The card pictures are not touched.
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
    // A computed table has to be in the file afterwards; otherwise the file must keep its bytes.
    if (solverCalls) QCOMPARE(ParseBoardFile(ReadBytes(f.Path(5)))->Makeable, SolverTable);
    else QCOMPARE(ReadBytes(f.Path(5)), bytes);
}

void TestBoardFileWindow::basicLoadOfADamagedFileLeavesAnEmptyDeal() {
    Window f;
    f.Open();
    f.Put(1, Fixture("with-table"));
    f.Put(2, Edited(Fixture("with-table"), 38, 1, {}));
    f.m.BoardNo = 1;
    // Board 1 fills the state first, so that anything the damaged board leaves behind would be
    // seen.
    QVERIFY(f.w->LoadHandBasic());
    QVERIFY(f.m.AllComplete);
    f.m.BoardNo = 2;
    f.prompter.Expect("Can't read the file " + f.Path(2), Answer::OK);
    QVERIFY(!f.w->LoadHandBasic());
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(BoardFromState(f.m), BoardData{});
    QVERIFY(!f.m.AllComplete);
    QVERIFY(!f.m.Dirty);
    // A missing board changes nothing.
    f.m.BoardNo = 1;
    QVERIFY(f.w->LoadHandBasic());
    f.m.BoardNo = 3;
    QVERIFY(!f.w->LoadHandBasic());
    // The 2 calls are still those of board 1. LoadHand differs here: for a missing board it
    // empties the table.
    QCOMPARE(f.m.nBids, 2);
    QVERIFY(f.m.AllComplete);
}

// Supplies main with the application object that must exist before a widget is made. The class is
// declared in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestBoardFileWindow)
#include "tst_BoardFileWindow.moc"
