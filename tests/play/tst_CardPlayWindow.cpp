// Card play on the real main window, offscreen: Play, clicks on the card pictures, the pause after
// a trick, Undo, Claim, the score line and Edit.
#include "play/CardPlay.h"
#include "play/Contract.h"
#include "play/frmBidding.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// North holds the top cards of every suit; every hand can follow every suit for three rounds.
const char* const kDeal[4] = {"AKQ2.AK2.AK2.AK2", "JT9.QJT9.QJT.QJT", "876.876.9876.987",
                              "543.543.543.6543"};
// One suit each: whatever is played, North ruffs the club lead and wins every trick.
const char* const kOneSuitEach[4] = {"AKQJT98765432...", ".AKQJT98765432..",
                                     "..AKQJT98765432.", "...AKQJT98765432"};

int Card(const QString& text) {
    QString rank = text.mid(1);
    if (rank == "10") rank = "T";
    return CardNumber(int(QString("SHDC").indexOf(text[0])),
                      int(QString("AKQJT98765432").indexOf(rank)));
}

struct Fixture : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    Fixture() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Default");
        QDir(dir.path()).mkpath("Default");
        w = std::make_unique<frmMain>(m, services);
        w->show();
        w->timResize_Timer();
    }

    // A deal laid on the table with its auction, as a board load leaves it.
    void SetBoard(const char* const hands[4], const QStringList& calls, int board = 1) {
        m.BoardNo = board;
        m.Dealer = DealerOf(board);
        for (int seat = 0; seat < 4; ++seat) {
            const QStringList suits = QString(hands[seat]).split('.');
            for (int suit = 0; suit < 4; ++suit)
                for (QChar r : suits[suit])
                    m.Cards[CardNumber(suit, int(QString("AKQJT98765432").indexOf(r)))].Frame =
                        seat;
        }
        m.nBids = int(calls.size());
        for (int k = 0; k < m.nBids; ++k) m.Bids[size_t(k + 1)] = calls[k];
        w->GetContract();
        w->Display(false);
        m.Dirty = false;
        w->cmdSave->setEnabled(false);
    }

    void ClickCard(int card) {
        QTest::mouseClick(w->picCards[card], Qt::LeftButton, {}, QPoint(3, 3));
    }
    void ClickCard(const char* card) { ClickCard(Card(card)); }
    void Click(QPushButton* b) {
        QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(b->text()));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    int FirstLegal() const { return FirstLegalCard(m); }
    void PlayCards(int n) {
        for (int i = 0; i < n; ++i) {
            const int c = FirstLegal();
            QVERIFY(c >= 0);
            const int before = m.nCardsPlayed;
            ClickCard(c);
            QCOMPARE(m.nCardsPlayed, before + 1);
        }
    }

    QColor Back(int seat) const { return w->fraHands[seat]->BackColour(); }
    int MarkersShown() const {
        int n = 0;
        for (int i = 0; i < 13; ++i)
            n += w->picCardBackH[i]->isVisible() + w->picCardBackV[i]->isVisible();
        return n;
    }
    // Every card visible in the hand it was dealt to.
    void VerifyWholeDeal(const char* const hands[4]) {
        for (int seat = 0; seat < 4; ++seat) {
            const QStringList suits = QString(hands[seat]).split('.');
            for (int suit = 0; suit < 4; ++suit)
                for (QChar r : suits[suit]) {
                    const int c = CardNumber(suit, int(QString("AKQJT98765432").indexOf(r)));
                    QCOMPARE(m.Cards[c].Frame, seat);
                    QCOMPARE(w->picCards[c]->parentWidget(), w->fraHands[seat]);
                    QVERIFY(w->picCards[c]->isVisible());
                }
        }
        for (int seat = 0; seat < 4; ++seat) QCOMPARE(m.nCards[seat], 13);
    }
    QString Unexpected() const { return prompter.unexpected.join(" | "); }
};

const QStringList kFourSpadesBySouth = {"Pass", "Pass", "1S", "Pass", "4S", "Pass", "Pass", "Pass"};
const QColor Yellow(255, 255, 0);
const QColor Green(0, 255, 0);

// Runs `body` on the bidding box once its modal loop is up; closes the box afterwards.
void WhileBiddingBoxOpen(frmMain& w, std::function<void(frmBidding&)> body, bool* ran) {
    QTimer::singleShot(0, &w, [&w, body, ran] {
        auto* box = qobject_cast<frmBidding*>(QApplication::activeModalWidget());
        if (!box) return;
        *ran = true;
        body(*box);
        if (box->isVisible()) box->done(QDialog::Rejected);
    });
}

}  // namespace

class TestCardPlayWindow : public QObject {
    Q_OBJECT
private slots:
    void playsABoardToTheEnd();
    void refusedAndIgnoredClicks();
    void trickPauseAndUndo();
    void claimWithAnOpenTrick();
    void playNeedsAContract();
    void editAsksOnlyDuringAPlay();
    void editShowsTheAuctionEnteredAfterThePlay();
    void trickMarkersShowCardBacks();
};

void TestCardPlayWindow::playsABoardToTheEnd() {
    Fixture f;
    f.SetBoard(kOneSuitEach, kFourSpadesBySouth);
    QCOMPARE(f.m.Contract, QString("4S"));
    QCOMPARE(f.m.Declarer, int(South));
    f.m.Dirty = true;  // an unsaved change must not let a half-played deal reach the file
    f.w->cmdSave->setEnabled(true);

    f.Click(f.w->cmdPlay);
    QVERIFY(f.m.PlayMode);
    QCOMPARE(f.m.NextToPlay, int(West));
    QCOMPARE(f.Back(West), Yellow);
    QCOMPARE(f.Back(North), QColor(220, 255, 220));
    QCOMPARE(f.w->cmdClaim->text(), QString("Claim by West"));
    QVERIFY(f.w->cmdClaim->isVisible());
    QCOMPARE(f.w->fraHands[South]->Caption(), QString("South: Declarer"));
    QCOMPARE(f.w->fraHands[North]->Caption(), QString("North: Dummy"));
    QCOMPARE(f.w->fraHands[East]->Caption(), QString("East:"));
    QCOMPARE(f.w->lblContract->text(), QString("4S by South"));
    QCOMPARE(f.w->fraHands[CentreFrame]->BackColour(), Green);
    QVERIFY(f.w->fraTricks->isVisible());
    QCOMPARE(f.w->lblTricks[0]->text(), QString("NS: 0"));
    QCOMPARE(f.w->lblTricks[1]->text(), QString("EW: 0"));
    QVERIFY(!f.w->lblScore->isVisible());
    for (QWidget* hidden : {static_cast<QWidget*>(f.w->fraEdit), static_cast<QWidget*>(f.w->fraLibrary),
                            static_cast<QWidget*>(f.w->fraTableInfo), static_cast<QWidget*>(f.w->fraStats)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    // The board list stays: choosing another board leaves the play first.
    QVERIFY(f.w->cmbBoard->isEnabled());
    QVERIFY(f.w->lblNext[0]->isVisible());
    QVERIFY(!f.w->cmdPlay->isEnabled());
    QVERIFY(!f.w->cmdBidding->isEnabled());
    QVERIFY(f.w->cmdEdit->isEnabled());
    QVERIFY(!f.w->cmdSave->isEnabled());

    // 52 cards; each lands in the centre at its seat's place.
    for (int n = 1; n <= 52; ++n) {
        const int seat = f.m.NextToPlay;
        const int c = f.FirstLegal();
        QVERIFY(c >= 0);
        f.ClickCard(c);
        QCOMPARE(f.m.nCardsPlayed, n);
        QCOMPARE(f.w->picCards[c]->parentWidget(), f.w->fraHands[CentreFrame]);
        QCOMPARE(f.w->picCards[c]->x(), Px(f.m.TrickPos[seat][0]));
        QCOMPARE(f.w->picCards[c]->y(), Px(f.m.TrickPos[seat][1]));
        QVERIFY(f.w->cmdUndo->isEnabled());
        if (n % 4 == 0) {
            QVERIFY(f.w->timQuit->isActive());
            QCOMPARE(f.w->lblTricks[0]->text(), QString("NS: %1").arg(n / 4));
        }
    }
    // The score line comes with the 52nd card; the trick stays until the pause ends.
    QCOMPARE(f.w->lblScore->text(), QString("4S+3 by South : NS +510"));
    QVERIFY(f.w->lblScore->isVisible());
    QVERIFY(f.w->cmdBidding->isEnabled());
    QVERIFY(f.w->cmdClaim->isVisible());
    // Taking the 52nd card back within the pause withdraws the result until it is played again.
    const int last = f.m.UndoRec[52].Card;
    f.Click(f.w->cmdUndo);
    QVERIFY(!f.w->timQuit->isActive());
    QVERIFY(!f.w->lblScore->isVisible());
    QVERIFY(!f.w->cmdBidding->isEnabled());
    QCOMPARE(f.w->lblTricks[0]->text(), QString("NS: 12"));
    f.ClickCard(last);
    QCOMPARE(f.w->lblScore->text(), QString("4S+3 by South : NS +510"));
    QVERIFY(f.w->lblScore->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!f.w->timQuit->isActive(), 5000);

    // Play over: the whole deal again, 13 markers, no Undo or Claim, the board list back.
    QCOMPARE(f.m.NextToPlay, PlayOver);
    QVERIFY(f.m.PlayMode);
    f.VerifyWholeDeal(kOneSuitEach);
    QCOMPARE(f.MarkersShown(), 13);
    QVERIFY(f.w->picCardBackV[12]->isVisible());
    QVERIFY(!f.w->cmdClaim->isVisible());
    QVERIFY(!f.w->cmdUndo->isEnabled());
    QVERIFY(f.w->cmbBoard->isEnabled());
    QVERIFY(f.w->lblNext[0]->isVisible());
    QVERIFY(f.w->cmdPlay->isEnabled());
    QVERIFY(f.w->lblScore->isVisible());
    const int beeps = f.prompter.beeps;
    f.ClickCard("SA");
    QCOMPARE(f.prompter.beeps, beeps + 1);

    // The board as dealt is what a save writes.
    for (int seat = 0; seat < 4; ++seat) QCOMPARE(f.m.nCards[seat], 13);

    // Play again: the same contract from trick 1.
    f.Click(f.w->cmdPlay);
    QCOMPARE(f.m.NextToPlay, int(West));
    QCOMPARE(f.MarkersShown(), 0);
    QVERIFY(!f.w->lblScore->isVisible());

    // Edit before a card is played: no question; edit mode as before play.
    f.Click(f.w->cmdEdit);
    QVERIFY(!f.m.PlayMode);
    QVERIFY(f.w->fraEdit->isVisible());
    QVERIFY(f.w->fraTableInfo->isVisible());
    QVERIFY(!f.w->fraTricks->isVisible());
    QVERIFY(f.w->fraBids->isVisible());
    QCOMPARE(f.w->fraHands[CentreFrame]->BackColour(), QColor(220, 255, 220));
    QVERIFY(f.w->fraHands[CentreFrame]->Border());  // play took it away, edit mode has it
    QVERIFY(f.w->cmdSave->isEnabled());  // the change from before play is still unsaved
    QVERIFY(!f.w->cmdEdit->isEnabled());
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
}

void TestCardPlayWindow::refusedAndIgnoredClicks() {
    Fixture f;
    // 4C by North: East leads.
    f.SetBoard(kDeal, {"1C", "Pass", "Pass", "Pass"});
    QCOMPARE(f.m.Declarer, int(North));
    f.Click(f.w->cmdPlay);
    QCOMPARE(f.m.NextToPlay, int(East));

    f.ClickCard("SA");  // North out of turn
    QCOMPARE(f.prompter.beeps, 1);
    QCOMPARE(f.w->picCards[Card("SA")]->parentWidget(), f.w->fraHands[North]);
    f.ClickCard("HQ");  // the lead
    f.ClickCard("S8");  // South holds hearts: a revoke
    QCOMPARE(f.prompter.beeps, 2);
    QCOMPARE(f.m.nCardsPlayed, 1);
    f.ClickCard("HQ");  // the card in the trick: nothing at all
    QCOMPARE(f.prompter.beeps, 2);
    QCOMPARE(f.m.nCardsPlayed, 1);
    QCOMPARE(f.Back(South), Yellow);
    QCOMPARE(f.w->cmdClaim->text(), QString("Claim by South"));
    QVERIFY(f.Unexpected().isEmpty());
}

void TestCardPlayWindow::trickPauseAndUndo() {
    Fixture f;
    f.SetBoard(kDeal, {"1C", "Pass", "Pass", "Pass"});  // East leads
    f.Click(f.w->cmdPlay);
    for (const char* c : {"HQ", "H8", "H5", "HA"}) f.ClickCard(c);  // North wins
    QVERIFY(f.w->timQuit->isActive());
    QCOMPARE(f.w->lblTricks[0]->text(), QString("NS: 1"));
    QCOMPARE(f.Back(North), Yellow);

    // The pause ends: the trick leaves the table and North-South's marker 0 appears.
    QTRY_VERIFY_WITH_TIMEOUT(!f.w->timQuit->isActive(), 5000);
    QVERIFY(!f.w->picCards[Card("HQ")]->isVisible());
    QVERIFY(f.w->picCardBackV[0]->isVisible());
    QVERIFY(!f.w->picCardBackH[0]->isVisible());

    // Undo reopens the cleared trick: three cards back in the centre, West to play again.
    f.Click(f.w->cmdUndo);
    QCOMPARE(f.w->picCards[Card("HA")]->parentWidget(), f.w->fraHands[North]);
    QVERIFY(f.w->picCards[Card("HA")]->isVisible());
    for (const char* c : {"HQ", "H8", "H5"}) {
        QCOMPARE(f.w->picCards[Card(c)]->parentWidget(), f.w->fraHands[CentreFrame]);
        QVERIFY(f.w->picCards[Card(c)]->isVisible());
    }
    QVERIFY(!f.w->picCardBackV[0]->isVisible());
    QCOMPARE(f.w->lblTricks[0]->text(), QString("NS: 0"));
    QCOMPARE(f.w->lblTricks[1]->text(), QString("EW: 0"));
    QCOMPARE(f.Back(North), Yellow);
    QCOMPARE(f.Back(West), QColor(220, 255, 220));
    QCOMPARE(f.w->cmdClaim->text(), QString("Claim by North"));

    // The fourth card again, then the next lead at once: the trick clears at that click and the
    // lead lands in the centre with no second clearing to come.
    f.ClickCard("HA");
    QVERIFY(f.w->timQuit->isActive());
    f.ClickCard("SA");
    QVERIFY(!f.w->timQuit->isActive());
    QVERIFY(f.w->picCardBackV[0]->isVisible());
    QVERIFY(!f.w->picCards[Card("HQ")]->isVisible());
    QCOMPARE(f.w->picCards[Card("SA")]->parentWidget(), f.w->fraHands[CentreFrame]);
    QCOMPARE(f.m.nCardsPlayed, 5);

    // A click on a card of a finished trick still shown only clears it.
    for (const char* c : {"S9", "S6", "S5"}) f.ClickCard(c);
    QVERIFY(f.w->timQuit->isActive());
    const int beeps = f.prompter.beeps;
    f.ClickCard("S9");
    QVERIFY(!f.w->timQuit->isActive());
    QCOMPARE(f.m.nCardsPlayed, 8);
    QCOMPARE(f.prompter.beeps, beeps);
    QVERIFY(!f.w->picCards[Card("S9")]->isVisible());
    QCOMPARE(f.MarkersShown(), 2);

    // Undo to the start: the button goes off after the first card returns.
    for (int n = 8; n >= 1; --n) f.Click(f.w->cmdUndo);
    QCOMPARE(f.m.nCardsPlayed, 0);
    QVERIFY(!f.w->cmdUndo->isEnabled());
    QCOMPARE(f.MarkersShown(), 0);
    QCOMPARE(f.m.NextToPlay, int(East));
    for (int c = 0; c < 52; ++c) {
        QVERIFY(f.w->picCards[c]->isVisible());
        QVERIFY(f.w->picCards[c]->parentWidget() != f.w->fraHands[CentreFrame]);
    }
    QVERIFY(f.Unexpected().isEmpty());
}

void TestCardPlayWindow::claimWithAnOpenTrick() {
    Fixture f;
    f.SetBoard(kDeal, kFourSpadesBySouth);  // West leads
    f.Click(f.w->cmdPlay);
    f.PlayCards(22);  // five tricks and two cards of the sixth
    QCOMPARE(f.m.CardsInTrick, 2);
    const int claimer = f.m.NextToPlay;
    const int side = claimer % 2;
    const std::array<int, 2> won = f.m.TricksWon;
    const std::array<int, 4> inTrick = f.m.CardInTrick;

    f.Click(f.w->cmdClaim);
    QCOMPARE(f.m.TricksWon[side], won[side] + 8);
    QCOMPARE(f.m.TricksWon[1 - side], won[1 - side]);
    QCOMPARE(f.MarkersShown(), 13);
    for (int i = 5; i < 13; ++i)
        QVERIFY((side == 1 ? f.w->picCardBackH[i] : f.w->picCardBackV[i])->isVisible());
    f.VerifyWholeDeal(kDeal);
    for (int c : inTrick)
        if (c != -1) QVERIFY(f.w->picCards[c]->parentWidget() != f.w->fraHands[CentreFrame]);
    QVERIFY(f.w->lblScore->isVisible());
    QVERIFY(f.w->lblScore->text().startsWith("4S"));
    QVERIFY(f.w->lblScore->text().contains(" by South : "));
    QVERIFY(!f.w->cmdClaim->isVisible());
    QVERIFY(!f.w->cmdUndo->isEnabled());
    QVERIFY(f.w->cmdBidding->isEnabled());
    QCOMPARE(f.m.NextToPlay, PlayOver);

    // Claimed by the defence from the first lead: all thirteen tricks to East-West.
    Fixture g;
    g.SetBoard(kDeal, kFourSpadesBySouth);
    g.Click(g.w->cmdPlay);
    g.Click(g.w->cmdClaim);
    QCOMPARE(g.w->lblTricks[1]->text(), QString("EW: 13"));
    QCOMPARE(g.w->lblScore->text(), QString("4S-10 by South : EW +500"));
}

void TestCardPlayWindow::playNeedsAContract() {
    // No auction: Play opens the bidding box; closed without a call, nothing starts and play
    // says nothing (the box asks its own question on Cancel).
    {
        Fixture f;
        f.SetBoard(kDeal, {});
        f.prompter.Expect("Any bidding changes will be lost", Answer::Yes);
        bool ran = false;
        WhileBiddingBoxOpen(*f.w, [](frmBidding& box) { box.cmdCancel_Click(); }, &ran);
        f.Click(f.w->cmdPlay);
        QVERIFY(ran);
        QVERIFY(!f.m.PlayMode);
        QVERIFY2(f.prompter.AllAnswered() && f.prompter.shown.size() == 1,
                 qPrintable(f.prompter.shown.join(" | ")));
        QVERIFY(!f.w->cmdClaim->isVisible());
    }
    // All Pass, still All Pass after the box: the message, and no play.
    {
        Fixture f;
        f.SetBoard(kDeal, {"Pass", "Pass", "Pass", "Pass"});
        QCOMPARE(f.m.Contract, QString("All Pass"));
        f.prompter.Expect(AllPassText, Answer::OK);
        bool ran = false;
        WhileBiddingBoxOpen(*f.w, [](frmBidding& box) { box.cmdOK_Click(); }, &ran);
        f.Click(f.w->cmdPlay);
        QVERIFY(ran);
        QVERIFY(!f.m.PlayMode);
        QVERIFY2(f.prompter.AllAnswered(), qPrintable(f.Unexpected()));
    }
    // An auction that has not ended has no contract: the box comes first, and the play starts
    // once the auction is finished there.
    {
        Fixture f;
        f.SetBoard(kDeal, {"Pass", "Pass"});
        QVERIFY(!ContractHasLevel(f.m.Contract));
        bool ran = false;
        WhileBiddingBoxOpen(*f.w, [](frmBidding& box) {
            box.cmdBid_Click(ParseCall("1S").index());
            box.cmdPass_Click();
            box.cmdPass_Click();
            box.cmdPass_Click();
            if (box.isVisible()) box.cmdOK_Click();
        }, &ran);
        f.Click(f.w->cmdPlay);
        QVERIFY(ran);
        QCOMPARE(f.m.Contract, QString("1S"));
        QCOMPARE(f.m.Declarer, int(South));
        QVERIFY(f.m.PlayMode);
        QCOMPARE(f.m.NextToPlay, int(West));
        QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
    }
}

void TestCardPlayWindow::editAsksOnlyDuringAPlay() {
    Fixture f;
    f.SetBoard(kDeal, kFourSpadesBySouth);
    f.Click(f.w->cmdPlay);
    f.PlayCards(8);
    f.ClickCard(f.FirstLegal());  // one card of the third trick in the centre

    f.prompter.Expect(ConfirmEditText, Answer::No);
    f.Click(f.w->cmdEdit);
    QVERIFY(f.m.PlayMode);
    QCOMPARE(f.m.nCardsPlayed, 9);
    QVERIFY(f.w->fraTricks->isVisible());
    QVERIFY(!f.w->fraEdit->isVisible());

    f.prompter.Expect(ConfirmEditText, Answer::Yes);
    f.Click(f.w->cmdEdit);
    QVERIFY(!f.m.PlayMode);
    f.VerifyWholeDeal(kDeal);
    QVERIFY(f.w->fraEdit->isVisible());
    QVERIFY(f.w->fraLibrary->isVisible());
    QVERIFY(f.w->fraTableInfo->isVisible());
    QVERIFY(f.w->lblNext[0]->isVisible());
    QVERIFY(f.w->cmbBoard->isEnabled());
    QVERIFY(f.w->cmdBidding->isEnabled());
    QVERIFY(!f.w->fraTricks->isVisible());
    QCOMPARE(f.w->fraStats->isVisible(), f.m.ShowStats);
    QCOMPARE(f.w->lblContract->text(), QString("4S by South"));
    QVERIFY(!f.w->cmdSave->isEnabled());  // nothing was changed
    QVERIFY2(f.prompter.AllAnswered(), qPrintable(f.Unexpected()));
    for (int seat = 0; seat < 4; ++seat) QVERIFY(f.Back(seat) != Yellow);
}

// After the end of play a new auction may be entered; Edit then shows its contract, not the one
// that was played.
void TestCardPlayWindow::editShowsTheAuctionEnteredAfterThePlay() {
    Fixture f;
    f.SetBoard(kDeal, kFourSpadesBySouth);
    f.Click(f.w->cmdPlay);
    f.Click(f.w->cmdClaim);
    QCOMPARE(f.m.NextToPlay, PlayOver);
    bool ran = false;
    WhileBiddingBoxOpen(*f.w, [](frmBidding& box) {
        QTest::mouseClick(box.cmdClear, Qt::LeftButton);
        QTest::mouseClick(box.cmdBid[size_t(ParseCall("1NT").index())], Qt::LeftButton);
        for (int i = 0; i < 3; ++i) QTest::mouseClick(box.cmdPass, Qt::LeftButton);
        QTest::mouseClick(box.cmdOK, Qt::LeftButton);
    }, &ran);
    f.Click(f.w->cmdBidding);
    QVERIFY(ran);
    QCOMPARE(f.m.Contract, QString("1NT"));
    f.Click(f.w->cmdEdit);
    QVERIFY(!f.m.PlayMode);
    QCOMPARE(f.w->lblContract->text(), QString("1NT by North"));
    QVERIFY(f.w->lblContract->isVisible());
    QVERIFY2(f.Unexpected().isEmpty(), qPrintable(f.Unexpected()));
}

// The "Tricks won" panel as drawn: one face-down card per trick, standing for North-South and
// lying for East-West, in a row; taken back with the card that reopens a trick; all the rest at
// once on a claim.
void TestCardPlayWindow::trickMarkersShowCardBacks() {
    Fixture f;
    f.SetBoard(kDeal, kFourSpadesBySouth);  // West leads
    f.Click(f.w->cmdPlay);
    f.PlayCards(12);
    f.w->timQuit_Timer();  // the pause after the third trick ends
    QCOMPARE(f.m.TricksDone, 3);
    const QRect panel = f.w->fraTricks->rect();
    auto drawnBack = [&](PictureBox* marker) {
        // The back is green with black dots, inside the panel, clear of its texts.
        const QImage img = f.w->fraTricks->grab().toImage();
        const QRect r = marker->geometry();
        int green = 0, black = 0;
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.green() > 200 && c.red() < 80 && c.blue() < 80) ++green;
                if (c.lightness() < 60) ++black;
            }
        return panel.contains(r) && green > 20 && black > 5 &&
               !r.intersects(f.w->lblScore->geometry()) &&
               !r.intersects(f.w->lblTricks[0]->geometry()) &&
               !r.intersects(f.w->lblTricks[1]->geometry());
    };
    int ns = 0, ew = 0;
    for (int i = 0; i < 13; ++i) {
        PictureBox* v = f.w->picCardBackV[i];
        PictureBox* h = f.w->picCardBackH[i];
        QVERIFY(!(v->isVisible() && h->isVisible()));
        if (i >= 3) {
            QVERIFY(!v->isVisible() && !h->isVisible());
            continue;
        }
        QVERIFY(v->isVisible() || h->isVisible());
        if (v->isVisible()) {
            ++ns;
            QVERIFY(v->height() > v->width());
            QVERIFY2(drawnBack(v), qPrintable(QString("standing marker %1").arg(i)));
        } else {
            ++ew;
            QVERIFY(h->width() > h->height());
            QVERIFY2(drawnBack(h), qPrintable(QString("lying marker %1").arg(i)));
        }
        if (i > 0) QVERIFY(f.w->picCardBackV[i]->x() > f.w->picCardBackV[i - 1]->x());
    }
    QCOMPARE(ns, f.m.TricksWon[0]);
    QCOMPARE(ew, f.m.TricksWon[1]);

    // Undo takes back the third trick's last card: its marker goes.
    f.Click(f.w->cmdUndo);
    QCOMPARE(f.m.TricksDone, 2);
    QVERIFY(!f.w->picCardBackV[2]->isVisible() && !f.w->picCardBackH[2]->isVisible());
    QVERIFY(f.w->picCardBackV[1]->isVisible() || f.w->picCardBackH[1]->isVisible());

    // A claim shows the claiming side's markers for every trick left, each drawn.
    const int side = f.m.NextToPlay % 2;
    f.Click(f.w->cmdClaim);
    for (int i = 2; i < 13; ++i) {
        PictureBox* marker = side == 1 ? f.w->picCardBackH[i] : f.w->picCardBackV[i];
        QVERIFY2(marker->isVisible() && drawnBack(marker), qPrintable(QString("marker %1").arg(i)));
    }
}

QTEST_MAIN(TestCardPlayWindow)
#include "tst_CardPlayWindow.moc"
