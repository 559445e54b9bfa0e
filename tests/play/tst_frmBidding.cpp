// The bidding box over the real main window, offscreen: a whole auction through the buttons, the
// replay of a stored auction with its note, Cancel, the title bar, the keys, and the grid cells.
#include "play/Contract.h"
#include "play/frmBidding.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// One main window over a temporary library holding board 1 (North deals).
struct Fixture : StandIns<> {
    // Members are destroyed in reverse order, so the window goes first, then the model it was
    // built on, and the folder is deleted last.
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    // The settings and the Default folder must exist before the window is built. Dealer and
    // auction are set afterwards, so whatever the constructor left in the model is overwritten and
    // each test starts with North dealing, no calls and a board that is not dirty.
    Fixture() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Default");
        QDir(dir.path()).mkpath("Default");
        w = std::make_unique<frmMain>(m, services);
        m.Dealer = North;
        SetAuction({});
    }
    // The auction of the board on the table, as a board load leaves it.
    void SetAuction(const QStringList& calls) {
        // Calls are stored from index 1, so {"1S", "Pass"} fills Bids[1] and Bids[2] and sets
        // nBids to 2. Entries above nBids are not cleared here; nBids alone marks where the
        // auction ends. Dirty is cleared last, after GetContract, so a later check of it reports
        // what the test did and not this preparation.
        m.nBids = int(calls.size());
        for (int k = 0; k < m.nBids; ++k) m.Bids[size_t(k + 1)] = calls[k];
        w->GetContract();
        m.Dirty = false;
    }
    // A complete deal on the table: North the spades, East the hearts and so on.
    void DealOneSuitEach() {
        // The suit number doubles as the frame number, which is what gives each seat the 13 cards
        // of one suit.
        for (int card = 0; card < 52; ++card) w->PutCard(card, CardSuit(card));
        w->Display(false);
    }
    // Reads the model and not the grid, and stops at nBids, so entries left over from a longer
    // auction never show up in a comparison.
    QStringList Calls() const {
        QStringList l;
        for (int k = 1; k <= m.nBids; ++k) l << m.Bids[size_t(k)];
        return l;
    }
    // The text of a grid cell, or "pic" for a picture.
    QString Cell(int row, int col) const {
        // A cell that was never written reads the same as one with an empty text. The picture is
        // tested before the text, so a cell holding both would read "pic"; a test that must rule
        // that out has to look at the item's text itself.
        const QTableWidgetItem* item = w->flexBids->item(row, col);
        if (!item) return {};
        if (!item->data(Qt::DecorationRole).value<QPixmap>().isNull()) return "pic";
        return item->text();
    }
    // Joined into one line to serve as the failure message of QVERIFY2: a failing test then shows
    // which prompts came up without being expected.
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
};

// The check comes first because a mouse click on a disabled button does nothing, and the test
// would then fail later for a less obvious reason. When it fails, QVERIFY2 returns from this
// helper alone: the test is marked as failed, but the caller carries on with its next line.
void Click(QPushButton* b) {
    QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The index runs through the bids from low to high, five to a level starting with clubs: 1H is 2,
// 1S is 3, and 2H is 5 * (2 - 1) + 2 = 7.
void ClickBid(frmBidding& box, const QString& bid) { Click(box.cmdBid[size_t(ParseCall(bid).index())]); }

// Runs `body` on the bidding box once the modal loop is up; the box is closed afterwards whatever
// happened, so a failing check can never leave the test waiting on it.
void WhileOpen(frmMain& w, std::function<void(frmBidding&)> body, bool* ran) {
    // The call that opens the box does not return until the box is closed, so the clicks must be
    // queued before it; a zero timer fires as soon as an event loop runs. Body is copied into the
    // timer, but ran is a pointer and must outlive the box. It stays false when no box is found,
    // so every caller has to check it, or a test whose body never ran would pass.
    QTimer::singleShot(0, &w, [&w, body, ran] {
        auto* box = qobject_cast<frmBidding*>(QApplication::activeModalWidget());
        // Falls back on the window's children when the active modal widget is missing or is of
        // another class.
        if (!box) box = w.findChild<frmBidding*>();
        if (!box) return;
        *ran = true;
        // A failing check inside body returns from body alone, so control still reaches the next
        // line, which closes a box left open.
        body(*box);
        if (box->isVisible()) box->done(QDialog::Rejected);
    });
}

// The limits leave room for blended edges: pure red (255, 0, 0) counts, white fails on green and
// black fails on red. A null pixmap has no pixels and gives false.
bool HasRed(const QPixmap& pm) {
    const QImage img = pm.toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) return true;
        }
    return false;
}

}  // namespace

class TestFrmBidding : public QObject {
    Q_OBJECT
private slots:
    void wholeAuctionThroughTheBiddingButton();
    void layoutOfTheBox();
    void storedAuctionIsReplayedWithTheNote();
    void cancelPutsTheStoredAuctionBack();
    // Qt Test calls the function with the _data suffix first and then runs the test of the same
    // name once for each row it added. The gridCells pair works the same way.
    void outcomeOnTheTable_data();
    void outcomeOnTheTable();
    void titleBarCloseCountsAsCancel();
    void escapeClicksDoneOnlyWhileItIsOpen();
    void keysHideAndShowTheHands();
    void storedTextThatIsNotACallStopsTheReplay();
    void gridCells_data();
    void gridCells();
    void biddingViewShowsOnlyTheReplayedCalls();
    void aCellHoldsOneCall();
};

// North opens 1H, East passes, South raises to 2H, West doubles and All Pass ends it. The checks
// inside the box cover which buttons are open after a call; those after cmdBidding_Click cover
// what the window and the model keep once the box has gone.
void TestFrmBidding::wholeAuctionThroughTheBiddingButton() {
    Fixture f;
    f.DealOneSuitEach();
    f.m.EditMethod = 0;  // drag and drop: dragging must work again afterwards
    bool ran = false;
    WhileOpen(*f.w, [&](frmBidding& box) {
        // The cyan background marks the seat whose turn it is. It has to move on with every call,
        // and the seat that has just called gets its normal colour back.
        QCOMPARE(f.w->fraHands[North]->BackColour(), QColor(0, 255, 255));  // dealer to call
        // The window itself is not shown in this test, so isVisible would be false for everything
        // in it. isHidden tells whether the widget itself was hidden, whatever its parent does.
        QVERIFY(box.lblModifyBidding->isHidden());
        QVERIFY(!box.cmdOK->isEnabled());
        ClickBid(box, "1H");
        QCOMPARE(f.w->fraHands[East]->BackColour(), QColor(0, 255, 255));
        QCOMPARE(f.w->fraHands[North]->BackColour(), QtColour(f.m.NormalBackColor));
        QVERIFY(box.cmdDbl->isEnabled());
        // A new bid must be higher than the last one, so 1H and below are closed while 1S, one
        // index further, is open.
        QVERIFY(!box.cmdBid[2]->isEnabled());  // 1H
        QVERIFY(box.cmdBid[3]->isEnabled());   // 1S
        Click(box.cmdPass);
        QVERIFY(!box.cmdDbl->isEnabled());  // partner to call
        ClickBid(box, "2H");
        Click(box.cmdDbl);
        // West has just doubled North and South's 2H, so North, next to call, may redouble.
        QVERIFY(box.cmdRdb->isEnabled());
        // One click adds as many passes as the auction still needs: three here, since the last
        // call was a double.
        Click(box.cmdAllPass);
        QCOMPARE(f.Calls(), QStringList({"1H", "Pass", "2H", "Dbl", "Pass", "Pass", "Pass"}));
        QVERIFY(!box.cmdPass->isEnabled());
        QVERIFY(!box.cmdBid[34]->isEnabled());
        // The grid followed each call: North's column first.
        QCOMPARE(f.Cell(1, 1), QString("pic"));
        // Columns are West, North, East, South, and calls start in row 1. With North dealing, call
        // k lands in row 1 + k / 4, column k % 4: the double is call 4, so row 2, column 0, and
        // the last pass is call 7, so row 2, column 3.
        QCOMPARE(f.Cell(1, 2), QString("Pass"));
        QCOMPARE(f.Cell(2, 0), QString("Dbl"));
        QCOMPARE(f.Cell(2, 3), QString("Pass"));
        Click(box.cmdOK);
        QVERIFY(!box.isVisible());
    }, &ran);
    // Blocks until the box is closed; the queued body runs inside this call, and the checks below
    // see the finished state.
    f.w->cmdBidding_Click();
    QVERIFY(ran);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.m.Contract, QString("2Hx"));
    // South made the final bid, but North named hearts first for that side and so is declarer. The
    // opening lead then falls to East, on declarer's left.
    QCOMPARE(f.m.Declarer, int(North));
    QCOMPARE(f.m.Trumps, int(Hearts));
    QCOMPARE(f.m.ContractLevel, 2);
    QCOMPARE(f.m.NextToPlay, int(East));
    QVERIFY(f.m.Dirty);
    QVERIFY(!f.m.DialogCancelled);
    QVERIFY(f.w->cmdSave->isEnabled());
    QCOMPARE(f.w->lblContract->text(), QString("2Hx by North"));
    QVERIFY(!f.w->lblContract->isHidden());
    QVERIFY(!f.w->fraBids->isHidden());
    QCOMPARE(f.w->fraHands[CentreFrame]->BackColour(), QtColour(f.m.NormalBackColor));
    for (auto* card : f.w->picCards) QVERIFY(card->DragAutomatic());
    // The window must not keep the box as a child after it closes, or one would pile up with every
    // click on Bidding.
    QVERIFY(f.w->findChildren<frmBidding*>().isEmpty());
}

// Checks the corners of the bid buttons. The places fit a step of 495 per column and 300 per level
// with level 1 at the bottom: 7NT is index 34, column 4 and level 7, so left 4 * 495 = 1980 and
// top 1800 - 6 * 300 = 0.
void TestFrmBidding::layoutOfTheBox() {
    Fixture f;
    frmBidding box(*f.w);
    box.Form_Load();
    struct Place { int index; double left, top; };
    for (const Place p : {Place{0, 0, 1800}, Place{4, 1980, 1800}, Place{5, 0, 1500},
                          Place{34, 1980, 0}}) {
        QCOMPARE(LeftTw(box.cmdBid[size_t(p.index)]), p.left);
        QCOMPARE(TopTw(box.cmdBid[size_t(p.index)]), p.top);
        QCOMPARE(box.cmdBid[size_t(p.index)]->text(), BidText(p.index));
    }
    QCOMPARE(TopTw(box.cmdPass), 2100.0);
    QCOMPARE(LeftTw(box.cmdRdb), 1650.0);
    QCOMPARE(TopTw(box.cmdUndo), 2400.0);
    QCOMPARE(LeftTw(box.cmdClear), 1650.0);
    QCOMPARE(TopTw(box.cmdCancel), 2700.0);
    QVERIFY(LeftTw(box.cmdOK) > 300 && LeftTw(box.cmdOK) < 400);
    QCOMPARE(box.OuterWidth(), 2775);
    QCOMPARE(box.OuterHeight(), 3600);
    QCOMPARE(box.windowTitle(), QString("Bidding"));
}

// The box is opened with show and without a modal loop, so the test can click and check in plain
// order and needs no WhileOpen.
void TestFrmBidding::storedAuctionIsReplayedWithTheNote() {
    Fixture f;
    f.SetAuction({"1S", "Pass", "4S", "Pass", "Pass", "Pass"});
    QCOMPARE(f.m.Contract, QString("4S"));
    frmBidding box(*f.w);
    box.Form_Load();
    box.show();
    QVERIFY(!box.lblModifyBidding->isHidden());
    QCOMPARE(box.lblModifyBidding->text(), QString("Click Undo or Clear all to modify the bidding."));
    // The note makes the box 495 higher than the 3600 it has without it; the first Undo must take
    // both the note and the extra height away.
    QCOMPARE(box.OuterHeight(), 4095);
    QVERIFY(box.cmdOK->isEnabled());
    QCOMPARE(f.Calls(), QStringList({"1S", "Pass", "4S", "Pass", "Pass", "Pass"}));
    QCOMPARE(f.Cell(1, 1), QString("pic"));
    // Call 6, the third pass, sits in row 2, column 2. Undo must empty exactly this cell and leave
    // call 5 beside it.
    QCOMPARE(f.Cell(2, 2), QString("Pass"));
    Click(box.cmdUndo);
    QVERIFY(box.lblModifyBidding->isHidden());
    QCOMPARE(box.OuterHeight(), 3600);
    QVERIFY(!box.cmdOK->isEnabled());
    QVERIFY(box.cmdPass->isEnabled());
    QCOMPARE(f.Cell(2, 2), QString());
    QCOMPARE(f.Cell(2, 1), QString("Pass"));
    // Done with no call left keeps an empty auction: no contract, the board changed.
    Click(box.cmdClear);
    // Done is open here with no calls, while a box opened on an empty auction starts with it
    // closed. Clearing a stored auction is a change that can be kept, but the five calls left
    // after the Undo were neither finished nor empty.
    QVERIFY(box.cmdOK->isEnabled());
    QVERIFY(!box.cmdUndo->isEnabled());
    // Row 0 holds no calls, so two rows are the smallest grid: that row and one for the auction.
    QCOMPARE(f.w->flexBids->rowCount(), 2);
    Click(box.cmdOK);
    QCOMPARE(f.m.Contract, QString());
    QCOMPARE(f.m.nBids, 0);
    QVERIFY(f.m.Dirty);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

// South deals here, which shifts every cell: call 1 is in column 3 of row 1, call 4 (the double)
// in row 2, column 2, and call 7 in row 3, column 1. A restore that ignored the dealer would fail
// on these cells.
void TestFrmBidding::cancelPutsTheStoredAuctionBack() {
    Fixture f;
    f.m.Dealer = South;
    const QStringList stored{"1S", "Pass", "4S", "Dbl", "Pass", "Pass", "Pass"};
    f.SetAuction(stored);
    QCOMPARE(f.w->lblContract->text(), QString("4Sx by South"));
    // The two answers are used in the order they are queued: the first click on Cancel is taken
    // back, the second goes through.
    f.prompter.Expect("Any bidding changes will be lost", Answer::Cancel);
    f.prompter.Expect("Any bidding changes will be lost", Answer::OK);
    bool ran = false;
    WhileOpen(*f.w, [&](frmBidding& box) {
        Click(box.cmdClear);
        ClickBid(box, "1C");
        Click(box.cmdCancel);  // answered Cancel: back in the box, every call still there
        QVERIFY(box.isVisible());
        QCOMPARE(f.Calls(), QStringList({"1C"}));
        Click(box.cmdCancel);
        QVERIFY(!box.isVisible());
    }, &ran);
    f.w->cmdBidding_Click();
    QVERIFY(ran);
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QCOMPARE(f.Calls(), stored);
    QCOMPARE(f.m.Contract, QString("4Sx"));
    QCOMPARE(f.w->lblContract->text(), QString("4Sx by South"));
    QCOMPARE(f.Cell(1, 3), QString("pic"));  // the grid holds the stored auction again
    QCOMPARE(f.Cell(2, 2), QString("Dbl"));
    QCOMPARE(f.Cell(3, 1), QString("Pass"));
    // DialogCancelled records how the box ended. Dirty must stay false although calls were cleared
    // and bid in between, since the stored auction is back.
    QVERIFY(f.m.DialogCancelled);
    QVERIFY(!f.m.Dirty);
    QCOMPARE(f.prompter.buttonSets.back(), Buttons::OKCancel);
}

void TestFrmBidding::outcomeOnTheTable_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("clicks");  // bids, P, X, AP, U, C; "cancel" ends with Cancel, else Done
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("dirty");
    // The last two columns differ on purpose between the rows: panel says whether the bids stay in
    // view, and dirty whether the board counts as changed. Done with no call left hides the panel
    // and still marks the board, while Cancel with nothing stored does neither.
    QTest::newRow("passed out") << QStringList() << "AP" << "All Pass" << "All Pass" << true << true;
    QTest::newRow("cancel without a stored auction")
        << QStringList() << "1C cancel" << "" << "" << false << false;
    QTest::newRow("done with no call left")
        << QStringList({"1C", "Pass", "Pass", "Pass"}) << "C" << "" << "" << false << true;
    // North bids 1NT, East doubles, South redoubles and three passes follow. Each double adds an x
    // to the contract, hence 1NTxx.
    QTest::newRow("redoubled") << QStringList() << "1NT X XX AP" << "1NTxx" << "1NTxx by North"
                               << true << true;
    // A stored auction no box would make: the last of the two doubles counts, as at a load.
    QTest::newRow("stored double after a redouble")
        << QStringList({"3C", "Rdbl", "Dbl", "Pass", "Pass", "Pass"}) << "" << "3Cx"
        << "3Cx by North" << true << true;
}

void TestFrmBidding::outcomeOnTheTable() {
    QFETCH(QStringList, stored);
    QFETCH(QString, clicks);
    QFETCH(QString, contract);
    QFETCH(QString, caption);
    QFETCH(bool, panel);
    QFETCH(bool, dirty);
    Fixture f;
    f.DealOneSuitEach();
    f.SetAuction(stored);
    // Save starts disabled, so the check after the box can demand that it follows dirty in both
    // directions: enabled by a change, left alone by Cancel.
    f.w->cmdSave->setEnabled(false);
    // Queued just for the row that cancels. In the other rows any question would land in the
    // unexpected list and fail the test.
    if (clicks.endsWith("cancel")) f.prompter.Expect("Any bidding changes will be lost", Answer::OK);
    bool ran = false;
    WhileOpen(*f.w, [&](frmBidding& box) {
        for (const QString& t : clicks.split(' ', Qt::SkipEmptyParts)) {
            if (t == "P") Click(box.cmdPass);
            else if (t == "X") Click(box.cmdDbl);
            else if (t == "XX") Click(box.cmdRdb);
            else if (t == "AP") Click(box.cmdAllPass);
            else if (t == "U") Click(box.cmdUndo);
            else if (t == "C") Click(box.cmdClear);
            else if (t == "cancel") Click(box.cmdCancel);
            else ClickBid(box, t);
        }
        // A row that ends with cancel has already closed the box, and its Done must not be clicked
        // as well.
        if (box.isVisible()) Click(box.cmdOK);
    }, &ran);
    f.w->cmdBidding_Click();
    QVERIFY(ran);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.m.Contract, contract);
    QCOMPARE(f.w->lblContract->text(), caption);
    QCOMPARE(!f.w->fraBids->isHidden(), panel);
    QCOMPARE(f.m.Dirty, dirty);
    QCOMPARE(f.w->cmdSave->isEnabled(), dirty);
    // With North dealing, the first three passes fill columns 1 to 3 of row 1; a fourth belongs to
    // West and starts row 2.
    if (contract == "All Pass")
        for (int col = 1; col < 4; ++col) QCOMPARE(f.Cell(1, col), QString("Pass"));
}

void TestFrmBidding::titleBarCloseCountsAsCancel() {
    Fixture f;
    f.SetAuction({"1NT", "Pass", "3NT", "Pass", "Pass", "Pass"});
    frmBidding box(*f.w);
    box.Form_Load();
    box.show();
    // Two Undos take the six calls down to four, and 4H makes five, the count checked after the
    // first close is refused.
    Click(box.cmdUndo);
    Click(box.cmdUndo);
    ClickBid(box, "4H");  // a half-made auction
    f.prompter.Expect("Any bidding changes will be lost", Answer::Cancel);
    // With the question answered Cancel, the close request must be refused: the box stays up and
    // keeps its five calls.
    box.close();
    QVERIFY(box.isVisible());
    QCOMPARE(f.m.nBids, 5);
    f.prompter.Expect("Any bidding changes will be lost", Answer::OK);
    box.close();
    QVERIFY(!box.isVisible());
    // Closing by the title bar has to give the same result code as the Cancel button, and the same
    // restored auction.
    QCOMPARE(box.result(), int(QDialog::Rejected));
    QCOMPARE(f.Calls(), QStringList({"1NT", "Pass", "3NT", "Pass", "Pass", "Pass"}));
    QCOMPARE(f.m.Contract, QString("3NT"));
    QVERIFY(f.m.DialogCancelled);
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

void TestFrmBidding::escapeClicksDoneOnlyWhileItIsOpen() {
    Fixture f;
    frmBidding box(*f.w);
    box.Form_Load();
    box.show();
    ClickBid(box, "3C");
    // A plain QDialog closes on Escape; this box must not, because after one bid the auction is
    // unfinished and would be lost without a question.
    QTest::keyClick(&box, Qt::Key_Escape);  // Done is closed: nothing happens, nothing is asked
    QVERIFY(box.isVisible());
    QCOMPARE(f.m.nBids, 1);
    Click(box.cmdAllPass);
    // Done is enabled by now, so a box that had it as default button would close on Return.
    QTest::keyClick(&box, Qt::Key_Return);  // no default button
    QVERIFY(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
    // With Done open, Escape accepts the auction as a click on Done would, so no warning about
    // lost changes may appear.
    QCOMPARE(box.result(), int(QDialog::Accepted));
    QCOMPARE(f.m.Contract, QString("3C"));
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestFrmBidding::keysHideAndShowTheHands() {
    Fixture f;
    frmBidding box(*f.w);
    box.Form_Load();
    box.show();
    struct Case { Qt::Key key; int seat; };
    for (const Case c : {Case{Qt::Key_N, North}, Case{Qt::Key_E, East}, Case{Qt::Key_S, South},
                         Case{Qt::Key_W, West}}) {
        QVERIFY(!f.w->fraHands[size_t(c.seat)]->isHidden());
        // The plain letter hides the hand and Shift with the same letter shows it again. The
        // caption of the hand's button names what it would do next, so it has to change with the
        // frame.
        QTest::keyClick(&box, c.key);
        QVERIFY(f.w->fraHands[size_t(c.seat)]->isHidden());
        QCOMPARE(f.w->cmdHide[size_t(c.seat)]->text(), QString("show"));
        QTest::keyClick(&box, c.key, Qt::ShiftModifier);
        QVERIFY(!f.w->fraHands[size_t(c.seat)]->isHidden());
        QCOMPARE(f.w->cmdHide[size_t(c.seat)]->text(), QString("hide"));
    }
    QTest::keyClick(&box, Qt::Key_X);  // no other key does anything
    for (auto* frame : f.w->fraHands) QVERIFY(!frame->isHidden());
    QCOMPARE(f.m.nBids, 0);
}

void TestFrmBidding::storedTextThatIsNotACallStopsTheReplay() {
    Fixture f;
    f.SetAuction({"1H", "2X", "Pass", "Pass", "Pass"});
    QCOMPARE(f.m.Contract, QString());  // no contract from such an auction
    QCOMPARE(f.w->lblContract->text(), QString());
    // The prompt comes from the replay inside Form_Load, so it must be expected before that call.
    // The replay then stops, and nBids drops from 5 to 1: the three passes after the bad text are
    // discarded with it.
    f.prompter.Expect("\"2X\"", Answer::OK);
    frmBidding box(*f.w);
    box.Form_Load();
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.Calls(), QStringList({"1H"}));
    QCOMPARE(f.Cell(1, 1), QString("pic"));
    QCOMPARE(f.Cell(1, 2), QString());
    QVERIFY(!box.cmdBid[2]->isEnabled());  // 1H
    QVERIFY(box.cmdBid[3]->isEnabled());   // 1S: the box goes on from 1H
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

void TestFrmBidding::gridCells_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("red");
    QTest::newRow("spade") << "4S" << true << false;
    QTest::newRow("club") << "1C" << true << false;
    QTest::newRow("diamond") << "2D" << true << true;
    QTest::newRow("heart") << "7H" << true << true;
    QTest::newRow("no trumps") << "3NT" << false << false;
    QTest::newRow("pass") << "Pass" << false << false;
    QTest::newRow("double") << "Dbl" << false << false;
    QTest::newRow("redouble") << "Rdbl" << false << false;
}

void TestFrmBidding::gridCells() {
    QFETCH(QString, call);
    QFETCH(bool, picture);
    QFETCH(bool, red);
    Fixture f;
    // Cards without suit colours would draw hearts and diamonds like the black suits, so this
    // setting proves that the grid does not take its red from them.
    f.m.SuitColour = false;  // the grid's hearts and diamonds are red whatever the cards show
    f.m.ComputeSuitSymbolColours();
    // A QTableWidget ignores an item set outside its rows, so row 2 must exist before InsertBids
    // writes to it.
    f.w->flexBids->setRowCount(3);
    f.w->InsertBids(2, 3, call);
    const QTableWidgetItem* item = f.w->flexBids->item(2, 3);
    QVERIFY(item);
    const QPixmap pm = item->data(Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(!pm.isNull(), picture);
    QCOMPARE(item->text(), picture ? QString() : call);
    // The current cell is checked for pictures alone; nothing is claimed here about it after a
    // text call.
    if (picture) {
        QCOMPARE(HasRed(pm), red);
        QCOMPARE(f.w->flexBids->currentRow(), 2);
        QCOMPARE(f.w->flexBids->currentColumn(), 3);
    }
    // Only that one cell was written.
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (r != 2 || c != 3) QVERIFY(!f.w->flexBids->item(r, c));
}

// Through the Bidding button, as a user opens it: the panel was filled with the stored auction
// before the box replayed it, and a replay that stops early must leave none of the rest behind.
void TestFrmBidding::biddingViewShowsOnlyTheReplayedCalls() {
    Fixture f;
    f.DealOneSuitEach();
    // The 1S after the bad text is call 3, South's column. If the panel kept it, the first
    // snapshot would show a second picture in its last place.
    f.SetAuction({"1H", "2X", "1S"});
    f.w->show();
    // Calls the timer's handler directly, so the layout is done at once and does not depend on
    // when the timer would fire.
    f.w->timResize_Timer();
    f.prompter.Expect("\"2X\"", Answer::OK);
    bool ran = false;
    QStringList opened, afterPasses;
    // Reads the grid at the moment it is called, so the same lambda serves while the box is open
    // and again after it has closed.
    auto row1 = [&f] {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << f.Cell(1, c);
        return cells;
    };
    WhileOpen(*f.w, [&](frmBidding& box) {
        opened = row1();
        // The second pass is call 3 and must fill the very cell where 1S once stood; the third
        // goes to West in row 2 and ends the auction.
        Click(box.cmdPass);
        Click(box.cmdPass);
        afterPasses = row1();
        Click(box.cmdPass);
        Click(box.cmdOK);
    }, &ran);
    QTest::mouseClick(f.w->cmdBidding, Qt::LeftButton);
    QVERIFY(ran);
    // North deals: row 1 is West, North, East, South.
    QCOMPARE(opened, QStringList({"", "pic", "", ""}));
    QCOMPARE(afterPasses, QStringList({"", "pic", "Pass", "Pass"}));
    QCOMPARE(f.Calls(), QStringList({"1H", "Pass", "Pass", "Pass"}));
    QCOMPARE(row1(), QStringList({"", "pic", "Pass", "Pass"}));
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.Unexpected()));
}

// A cell written twice shows the last call only: a text never lies over an old picture, nor a
// picture beside an old text.
void TestFrmBidding::aCellHoldsOneCall() {
    Fixture f;
    f.w->flexBids->setRowCount(2);
    f.w->InsertBids(1, 1, "1S");
    f.w->InsertBids(1, 1, "Pass");
    QCOMPARE(f.Cell(1, 1), QString("Pass"));
    f.w->InsertBids(1, 1, "2H");
    QCOMPARE(f.Cell(1, 1), QString("pic"));
    // Cell answers "pic" without looking at the text, so a "Pass" left beside the picture would be
    // missed without this line.
    QCOMPARE(f.w->flexBids->item(1, 1)->text(), QString());
}

// Supplies a main with a QApplication, which widgets need. The moc include below is required
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFrmBidding)
#include "tst_frmBidding.moc"
