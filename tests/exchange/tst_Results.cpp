// Imported results on the real main window, offscreen: a library with a results file shows its
// players; the chosen player's table gives the auction, contract, result caption and traveller.
#include "play/Contract.h"
#include "play/frmBidding.h"
#include "shell/BoardFile.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Window : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    // A library "Club" with boards 1 and 2 (the worked example: 1NT, three passes) and `results`
    // as its LIN.txt (none when empty).
    explicit Window(const QByteArray& results) {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Club");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
        QDir(dir.path()).mkpath("Club");
        const QByteArray board = ReadBytes(FixturePath("boardfile/worked-example/001.txt"));
        for (int b : {1, 2}) WriteBytes(BoardFilePath(dir.path() + "/Club/", b), board);
        if (!results.isEmpty()) WriteBytes(dir.path() + "/Club/LIN.txt", results);
    }
    void Open() {
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }
    bool Shown(QWidget* c) const { return c->isVisibleTo(w.get()); }
    QString Cell(int row, int col) const {
        const QTableWidgetItem* item = w->flexTraveller->item(row, col);
        return item ? item->text() : QString();
    }
    bool Green(int row, int col) const {
        const QTableWidgetItem* item = w->flexTraveller->item(row, col);
        return item && item->background().color() == QColor(0, 255, 0);
    }
    QStringList Labels() const {
        QStringList l;
        for (QLabel* label : w->lblLinData) l << label->text();
        return l;
    }
    void ChooseBoard(int board) { w->cmbBoard->setCurrentIndex(board - 1); }
    void ChoosePlayer(const QString& name) {
        w->cmbLinNames->setCurrentIndex(w->cmbLinNames->findText(name));
    }
    QString Problems() const { return prompter.unexpected.join(" | "); }
};

QByteArray PairsResults() { return ReadBytes(FixturePath("results/pairs/LIN.txt")); }

// Bids 1C and three passes in the box the Bidding button opens, then Done.
void BidOneClubAllPass(frmMain& w) {
    bool ran = false;
    QTimer::singleShot(0, &w, [&] {
        auto* box = qobject_cast<frmBidding*>(QApplication::activeModalWidget());
        if (!box) return;
        ran = true;
        QTest::mouseClick(box->cmdBid[size_t(ParseCall("1C").index())], Qt::LeftButton);
        for (int i = 0; i < 3; ++i) QTest::mouseClick(box->cmdPass, Qt::LeftButton);
        QTest::mouseClick(box->cmdOK, Qt::LeftButton);
        if (box->isVisible()) box->done(QDialog::Rejected);
    });
    QTest::mouseClick(w.cmdBidding, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(w.m.nBids, 4);
}

}  // namespace

class TestResults : public QObject {
    Q_OBJECT
private slots:
    void playerListAndTheFirstPlayersTable();
    void anotherPlayerSeesTheTableFromTheirSide();
    void aPlayerWhoDidNotPlayTheBoard();
    void pairCellsNameThePlayersAndChooseTheFirst();
    void teamsResultShowsTheImpsAndBothScorings();
    void anotherPlayerAfterAPlayLeavesThePlay();
    void libraryWithoutResultsHidesTheControls();
    void damagedResultsAreReportedAndShowWhatReads();
    void closedListShowsALongNameWhole_data();
    void closedListShowsALongNameWhole();
    void aLibraryWithResultsOpensWithNothingChanged_data();
    void aLibraryWithResultsOpensWithNothingChanged();
    void aLibraryJustImportedOpensWithNothingChanged();
};

void TestResults::playerListAndTheFirstPlayersTable() {
    Window f(PairsResults());
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
    QVERIFY(f.w->LinLoaded);
    QVERIFY(f.Shown(f.w->cmbLinNames));
    QVERIFY(f.Shown(f.w->fraTraveller));
    QCOMPARE(f.w->cmbLinNames->count(), 9);
    QCOMPARE(f.w->cmbLinNames->itemText(0), QString("- none"));
    QCOMPARE(f.w->cmbLinNames->currentText(), QString("Ann Lee"));
    QCOMPARE(f.m.SelectedLinName, QString("Ann Lee"));

    // Board 1 at Ann's table (South, North declares): her auction replaces the file's 1NT.
    QVERIFY(f.w->LinPlayerFound);
    QCOMPARE(f.m.nBids, 6);
    QCOMPARE(f.m.Bids[3], QString("4S"));
    QCOMPARE(f.m.Contract, QString("4S"));
    QCOMPARE(f.m.Declarer, int(North));
    QCOMPARE(f.w->lblContract->text(), QString("4S= by North\n+420\n25%"));
    QVERIFY(f.Shown(f.w->lblContract));
    QCOMPARE(f.Labels(), (QStringList{"Cy Dunn", "Dee Ford", "Ann Lee", "Bob Hart"}));
    QCOMPARE(f.m.SelectedLinLine, 1);

    // The traveller: Eve's table (3 MP for North-South) above Ann's (1), Ann's coloured.
    QCOMPARE(f.w->flexTraveller->rowCount(), 3);
    QCOMPARE(f.Cell(0, 5), QString("MP"));
    QCOMPARE(f.Cell(0, 6), QString("MP"));
    QCOMPARE(f.Cell(1, 0), QString("GI&EG"));
    QCOMPARE(f.Cell(1, 2), QString("2S+1 N"));
    QCOMPARE(f.Cell(1, 5), QString("3"));
    QCOMPARE(f.Cell(2, 0), QString("CD&AL"));
    QCOMPARE(f.Cell(2, 1), QString("BH&DF"));
    QCOMPARE(f.Cell(2, 2), QString("4S= N"));
    QCOMPARE(f.Cell(2, 3), QString("HJ"));
    QCOMPARE(f.Cell(2, 4), QString("420"));
    QCOMPARE(f.Cell(2, 9), QString("True"));
    for (int c = 0; c <= 6; ++c) {
        QVERIFY(f.Green(2, c));
        QVERIFY(!f.Green(1, c));
    }
    QVERIFY(!f.Green(2, 7));

    // The board file keeps its own auction.
    QVERIFY(ReadBytes(BoardFilePath(f.dir.path() + "/Club/", 1)).contains("1NT"));
    QVERIFY(!f.m.Dirty);
}

// The player list comes back when a play ends; another player's table leaves the play first,
// so nothing of the play stays beside that table's result.
void TestResults::anotherPlayerAfterAPlayLeavesThePlay() {
    Window f(PairsResults());
    f.Open();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QTest::mouseClick(f.w->cmdPlay, Qt::LeftButton);
    QVERIFY(f.m.PlayMode);
    QTest::mouseClick(f.w->picCards[FirstLegalCard(f.m)], Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(f.w->cmdClaim, Qt::LeftButton);
    QVERIFY(f.w->lblScore->isVisible());
    QVERIFY(f.Shown(f.w->cmbLinNames) && f.w->cmbLinNames->isEnabled());
    f.ChoosePlayer("Bob Hart");
    QVERIFY(!f.m.PlayMode);
    QVERIFY(!f.Shown(f.w->fraTricks));
    QCOMPARE(f.w->lblContract->text(), QString("4S= by North\n-420\n75%"));
    QVERIFY(f.Shown(f.w->fraEdit));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
}

void TestResults::anotherPlayerSeesTheTableFromTheirSide() {
    Window f(PairsResults());
    f.Open();
    f.ChoosePlayer("Bob Hart");  // West at Ann's table
    QCOMPARE(f.m.SelectedLinName, QString("Bob Hart"));
    QCOMPARE(f.w->lblContract->text(), QString("4S= by North\n-420\n75%"));
    QVERIFY(f.Green(2, 0));

    f.ChoosePlayer("Gus Iles");  // North at Eve's table
    QCOMPARE(f.w->lblContract->text(), QString("2S+1 by North\n+140\n75%"));
    QCOMPARE(f.m.Bids[3], QString("2S"));
    QVERIFY(f.Green(1, 0));
    QVERIFY(!f.Green(2, 0));

    // The chosen player stays with the board change: board 2 was passed out at Gus's table.
    f.ChooseBoard(2);
    QCOMPARE(f.m.BoardNo, 2);
    QCOMPARE(f.m.SelectedLinName, QString("Gus Iles"));
    QVERIFY(f.w->LinPlayerFound);
    QCOMPARE(f.m.Contract, QString("All Pass"));
    QCOMPARE(f.w->lblContract->text(), QString("All Pass\n\n50%"));
    QCOMPARE(f.w->flexTraveller->rowCount(), 2);
    QCOMPARE(f.Cell(1, 2), QString("All Pass"));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
}

void TestResults::aPlayerWhoDidNotPlayTheBoard() {
    Window f(PairsResults());
    f.Open();
    f.ChooseBoard(2);  // Ann did not play board 2
    QVERIFY(!f.w->LinPlayerFound);
    QCOMPARE(f.Labels(), (QStringList{"Not played", "", "", ""}));
    // The board's own auction and contract line stand.
    QCOMPARE(f.m.nBids, 4);
    QCOMPARE(f.m.Contract, QString("1NT"));
    QCOMPARE(f.w->lblContract->text(), QString("1NT by East"));
    QCOMPARE(f.w->flexTraveller->rowCount(), 2);
    QVERIFY(!f.Green(1, 0));

    // Nobody chosen: every table uncoloured, nothing played.
    f.ChooseBoard(1);
    f.ChoosePlayer("- none");
    QCOMPARE(f.m.SelectedLinName, QString("- none"));
    QVERIFY(!f.w->LinPlayerFound);
    QCOMPARE(f.w->flexTraveller->rowCount(), 3);
    QVERIFY(!f.Green(1, 0) && !f.Green(2, 0));
    QCOMPARE(f.Labels()[0], QString("Not played"));
}

void TestResults::pairCellsNameThePlayersAndChooseTheFirst() {
    Window f(PairsResults());
    f.Open();
    QTableWidget* grid = f.w->flexTraveller;
    grid->resize(grid->width(), 400);
    const QPoint eastWest = grid->visualItemRect(grid->item(1, 1)).center();
    QTest::mouseMove(grid->viewport(), eastWest);
    f.w->flexTraveller_MouseMove(0, 0, eastWest.x(), eastWest.y());
    QCOMPARE(grid->toolTip(), QString("Finn Holt & Hal Judd"));

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, eastWest);
    QCOMPARE(f.m.SelectedLinName, QString("Finn Holt"));  // West, the pair's first-named
    QCOMPARE(f.w->cmbLinNames->currentText(), QString("Finn Holt"));
    QCOMPARE(f.w->lblContract->text(), QString("2S+1 by North\n-140\n25%"));

    // Other columns name nobody and choose nobody.
    const QPoint contract = grid->visualItemRect(grid->item(2, 2)).center();
    f.w->flexTraveller_MouseMove(0, 0, contract.x(), contract.y());
    QCOMPARE(grid->toolTip(), QString());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, contract);
    QCOMPARE(f.m.SelectedLinName, QString("Finn Holt"));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
}

void TestResults::teamsResultShowsTheImpsAndBothScorings() {
    // Ann sits South at one table and North at the other: the later line of the board is hers.
    Window f(ReadBytes(FixturePath("results/teams/LIN.txt")));
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
    QVERIFY(f.m.IsTeams);
    QCOMPARE(f.m.SelectedLinLine, 2);
    QCOMPARE(f.w->lblContract->text(), QString("3NT= by East\n-400\n5 VP\n+5.00 IMP"));
    f.ChoosePlayer("Dee Ford");  // West at that table: the scores from East-West's side
    QCOMPARE(f.w->lblContract->text(), QString("3NT= by East\n+400\n-5 VP\n-5.00 IMP"));
    QCOMPARE(f.Cell(1, 2), QString("3NT= E"));
    QCOMPARE(f.Cell(2, 2), QString("3NT-1 E"));
    QCOMPARE(f.Cell(0, 5), QString("IMP"));
}

void TestResults::libraryWithoutResultsHidesTheControls() {
    Window f({});
    f.Open();
    QVERIFY(!f.w->LinLoaded);
    QVERIFY(!f.Shown(f.w->cmbLinNames));
    QVERIFY(!f.Shown(f.w->fraTraveller));
    for (QLabel* l : f.w->lblLinData) QVERIFY(!f.Shown(l));
    QCOMPARE(f.m.Contract, QString("1NT"));
    QCOMPARE(f.w->lblContract->text(), QString("1NT by North"));
}

void TestResults::damagedResultsAreReportedAndShowWhatReads() {
    // A teams value that is no boolean, a name list holding one player, lines of board 1 with a
    // call that is none, a tag without its closing bar, and one without names that cuts the rest.
    const QByteArray damaged =
        "[BoardScoringMethod]\r\nIMPS\r\n[BoardScoringAbb]\r\nIMP\r\n[Teams]\r\nperhaps\r\n"
        "[Names]\r\nAnn\r\n[LIN]\r\n"
        "qx|o1|pn|Ann,B,C,D|ah|Board 1|mb|1z|mb|p|kopt|9|kops|A60||kopns|1.5|\r\n"
        "qx|o1|pn|E,F,G,H|ah|Board 1|kopns|%%%|\r\n"
        "qx|o1|ah|Board 1|\r\n"
        "qx|o1|pn|I,J,K,L|ah|Board 1|kopns|9|\r\n"
        "\xff\xfe|pn|\r\n";
    Window f(damaged);
    f.prompter.Expect("Type mismatch", Answer::Yes);
    f.Open();
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(f.w->LinLoaded);
    QVERIFY(!f.m.IsTeams);
    // One player: the list starts at "- none", so nobody's table is chosen.
    QCOMPARE(f.w->cmbLinNames->currentText(), QString("- none"));
    QCOMPARE(f.w->flexTraveller->rowCount(), 3);  // cut at the line without names
    f.ChoosePlayer("Ann");
    QVERIFY(f.w->LinPlayerFound);
    QCOMPARE(f.m.nBids, 0);  // an auction with a call that is none is not shown
    QCOMPARE(f.w->lblContract->text(), QString("\nA60\n+1.50 IMP"));
    QCOMPARE(f.Cell(1, 5), QString("1.5"));  // rows of a cut traveller stay in file order
    QCOMPARE(f.Cell(2, 5), QString("0"));    // "%%%" is no number
}

void TestResults::closedListShowsALongNameWhole_data() {
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<QString>("north");
    QTest::addColumn<bool>("travellerFont");
    // From the smallest layout, where the board panel leaves the list 88 pixels beside it and
    // its top reaches into North's row, to a window with room for the list in the traveller's
    // font. Between them the room above the panel is too low for the list in its place, then
    // high enough.
    const QString name28 = "Margaret Hildebrandt-Okonkwo";
    const QString north29 = "Bartholomew Featherstonehaugh";
    QTest::newRow("smallest layout") << QSize(1000, 633) << name28 << north29 << false;
    QTest::newRow("1024x700") << QSize(1024, 700) << name28 << north29 << false;
    QTest::newRow("1100x750") << QSize(1100, 750) << name28 << north29 << false;
    QTest::newRow("1250x820") << QSize(1250, 820) << name28 << north29 << false;
    QTest::newRow("1300x800") << QSize(1300, 800) << name28 << north29 << false;
    QTest::newRow("1450x900, beside the panel") << QSize(1450, 900) << name28 << "Cy Dunn" << false;
    QTest::newRow("large") << QSize(1800, 950) << name28 << north29 << true;
    // The longest name too long for the room beside the panel, shorter than the list's least
    // width.
    QTest::newRow("20 letters, smallest layout")
        << QSize(1000, 633) << "Margaret Hildebrandt" << "Cy Dunn" << false;
}

// A long name, chosen, often with another long one at North: the closed list draws it whole, in a
// smaller font where the room asks for one, and covers neither the board panel nor a seat name
// or the contract line; every seat name stays whole.
void TestResults::closedListShowsALongNameWhole() {
    QFETCH(QSize, inner);
    QFETCH(QString, longName);
    QFETCH(QString, north);
    QFETCH(bool, travellerFont);
    Window f(PairsResults()
                 .replace("Ann Lee", longName.toLatin1())
                 .replace("Cy Dunn", north.toLatin1()));
    f.Open();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.w->resize(inner + f.w->size() - f.w->centralWidget()->size());
    QTRY_COMPARE(f.w->centralWidget()->size(), inner);
    f.w->timResize_Timer();
    QTRY_VERIFY(!f.w->timResize->isActive());
    QComboBox* list = f.w->cmbLinNames;
    QCOMPARE(list->currentText(), longName);
    QCOMPARE(f.w->lblLinData[0]->text(), north);
    QStyleOptionComboBox opt;
    opt.initFrom(list);
    opt.currentText = list->currentText();
    const QRect field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
    const int drawn = QFontMetrics(list->font()).horizontalAdvance(longName);
    QVERIFY2(drawn <= field.width(), qPrintable(QString("%1 in %2").arg(drawn).arg(field.width())));
    QVERIFY(list->font().pointSizeF() >= 6);
    if (travellerFont) QCOMPARE(list->font().pointSizeF(), f.w->flexTraveller->font().pointSizeF());

    QWidget* centre = f.w->fraHands[CentreFrame];
    QVERIFY(centre->rect().contains(list->geometry()));
    const QRect listInWindow(list->mapTo(f.w->centralWidget(), QPoint(0, 0)), list->size());
    QVERIFY(!listInWindow.intersects(f.w->fraTableInfo->geometry()));
    QVERIFY(!list->geometry().intersects(f.w->lblContract->geometry()));
    for (QLabel* seat : f.w->lblLinData) {
        QVERIFY2(!list->geometry().intersects(seat->geometry()), qPrintable(seat->text()));
        QVERIFY2(QFontMetrics(seat->font()).horizontalAdvance(seat->text()) <= seat->width(),
                 qPrintable(seat->text()));
    }
    // The open list in the traveller's font, every name whole.
    QCOMPARE(list->view()->font().pointSizeF(), f.w->flexTraveller->font().pointSizeF());
    QVERIFY(list->view()->minimumWidth() >=
            QFontMetrics(list->view()->font()).horizontalAdvance(longName));
}

// From a changed board of another library to a library with results whose boards have no table
// yet: one question, for the board that was changed. Board 1 comes up with Ann's auction and no
// change; the rewrite that adds the table keeps the file's own auction.
void TestResults::aLibraryWithResultsOpensWithNothingChanged_data() {
    QTest::addColumn<QString>("change");
    // The library's boards hold their tables already, and it has no board 13 (the number shown
    // before, at which the results are read first).
    QTest::addColumn<bool>("tabled");
    QTest::newRow("Clear All") << "clear" << false;
    QTest::newRow("an auction bid in the bidding box") << "bidding" << false;
    QTest::newRow("an auction bid, then a card played") << "play" << false;
    QTest::newRow("an auction bid, boards with their tables") << "bidding" << true;
}

void TestResults::aLibraryWithResultsOpensWithNothingChanged() {
    QFETCH(QString, change);
    QFETCH(bool, tabled);
    Window f(PairsResults());
    f.settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "True");
    f.settings.Set(SettingsApp, "macro", "library", "Alpha");
    QDir(f.dir.path()).mkpath("Alpha");
    const QString alpha13 = BoardFilePath(f.dir.path() + "/Alpha/", 13);
    WriteBytes(alpha13, OneSuitEachBoardFile());
    // As an import leaves them: the deal and no calls, with or without the table.
    BoardData imported;
    WriteBytes(BoardFilePath(f.dir.path() + "/Club/", 1), OneSuitEachBoardFile());
    QCOMPARE(ReadBoardFile(BoardFilePath(f.dir.path() + "/Club/", 1), imported), BoardRead::Read);
    imported.MakeableValid = tabled ? 1 : 0;
    for (int b : tabled ? QList<int>{1} : QList<int>{1, 13})
        WriteBytes(BoardFilePath(f.dir.path() + "/Club/", b), BoardFileBytes(imported));
    f.Open();
    f.ChooseBoard(13);  // gains its table
    const QByteArray alphaBefore = ReadBytes(alpha13);
    QVERIFY(!f.m.Dirty);
    if (change == "clear") {
        QTest::mouseClick(f.w->cmdClear, Qt::LeftButton);
    } else {
        BidOneClubAllPass(*f.w);
    }
    QVERIFY(f.m.Dirty);
    if (change == "play") {
        QTest::mouseClick(f.w->cmdPlay, Qt::LeftButton);
        QVERIFY(f.m.PlayMode);
        QTest::mouseClick(f.w->picCards[FirstLegalCard(f.m)], Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(f.m.nCardsPlayed, 1);
        f.prompter.Expect("Confirm that you wish to edit this hand", Answer::Yes);
    }
    const int questions = change == "play" ? 2 : 1;

    f.prompter.Expect("Do you want to save changes to board 13 in library Alpha?", Answer::No);
    f.w->cmbLibs->setCurrentIndex(f.w->cmbLibs->findText("Club"));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.prompter.shown.size(), questions);
    QCOMPARE(ReadBytes(alpha13), alphaBefore);

    QCOMPARE(f.m.LibraryName, QString("Club"));
    QCOMPARE(f.m.BoardNo, 1);
    QVERIFY(f.w->LinPlayerFound);
    QCOMPARE(f.m.Bids[3], QString("4S"));  // Ann's table is shown ...
    QVERIFY(!f.m.Dirty);                   // ... and nothing is changed
    QVERIFY(!f.w->cmdSave->isEnabled());
    BoardData written;
    QCOMPARE(ReadBoardFile(BoardFilePath(f.dir.path() + "/Club/", 1), written), BoardRead::Read);
    QCOMPARE(written.nBids, 0);
    QCOMPARE(written.MakeableValid, 1);

    // Another player and another board: still no question.
    f.ChoosePlayer("Eve Gray");
    QVERIFY(!f.m.Dirty);
    f.ChooseBoard(2);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
    QCOMPARE(f.prompter.shown.size(), questions);
}

// The same after a USEBIO import made the results in this session: a changed board 13 elsewhere,
// then the imported library: its question only, and the imported boards keep their files.
void TestResults::aLibraryJustImportedOpensWithNothingChanged() {
    Window f({});
    f.settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "True");
    f.settings.Set(SettingsApp, "macro", "library", "Imported");
    QDir(f.dir.path()).mkpath("Imported");
    QDir(f.dir.path()).mkpath("Alpha");
    WriteBytes(BoardFilePath(f.dir.path() + "/Alpha/", 13), OneSuitEachBoardFile());
    const QString source = f.dir.path() + "/monday.xml";
    WriteBytes(source, ReadBytes(FixturePath("usebio/pairs-latin1/input.xml")));
    f.Open();
    f.prompter.ExpectFile(source);
    f.prompter.Expect("have been saved to the library - Imported", Answer::OK);
    f.w->mnuImport->trigger();
    QVERIFY(f.w->LinLoaded);
    const QString imported = f.dir.path() + "/Imported/";

    f.w->cmbLibs->setCurrentIndex(f.w->cmbLibs->findText("Alpha"));
    f.ChooseBoard(13);
    BidOneClubAllPass(*f.w);
    QVERIFY(f.m.Dirty);
    f.prompter.Expect("Do you want to save changes to board 13 in library Alpha?", Answer::No);
    f.w->cmbLibs->setCurrentIndex(f.w->cmbLibs->findText("Imported"));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.m.BoardNo, 1);
    QVERIFY(!f.m.Dirty);
    f.ChooseBoard(2);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Problems()));
    QCOMPARE(f.prompter.shown.size(), 2);  // the import's message and the one question
    for (int b : {1, 2}) {
        BoardData board;
        QCOMPARE(ReadBoardFile(BoardFilePath(imported, b), board), BoardRead::Read);
        QCOMPARE(board.nBids, 0);  // no player's auction went into a file
    }
}

QTEST_MAIN(TestResults)
#include "tst_Results.moc"
