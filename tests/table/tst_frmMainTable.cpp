// The table on the real main window, offscreen: the layout pass in pixels, its timer, the panel
// toggles, presentation mode, the card looks and hiding hands and suits by keys and the dialog.
#include "shell/frmMain.h"
#include "support/TableFixture.h"
#include "support/TestSupport.h"
#include "table/frmShow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Fixture : TableFixture {
    explicit Fixture(bool cardsFaces = true, int design = 1)
        : TableFixture("Default", cardsFaces, design) {
        Open();
    }
    bool Clean() const { return prompter.unexpected.isEmpty() && prompter.shown.isEmpty(); }
};

// The frame geometry in pixels for a rectangle in twips (15 twips a pixel; both edges rounded, so
// that frames touching in twips touch in pixels).
QRect PxRect(double l, double t, double w, double h) {
    return QRect(Px(l), Px(t), Px(l + w) - Px(l), Px(t + h) - Px(t));
}

}  // namespace

class TestFrmMainTable : public QObject {
    Q_OBJECT
private slots:
    void layoutInPixels_data();
    void layoutInPixels();
    void burstOfResizesGivesOnePass();
    void noPassWhileMinimised();
    void panelTogglesGoAndComeBack();
    void seatAndSuitKeysWhereverTheFocusIs_data();
    void seatAndSuitKeysWhereverTheFocusIs();
    void lettersInTheLibraryBoxAreText();
    void suitsDialogActsAtOnce();
    void cardLooks();
};

// Any window smaller than the minimum is laid out at 15000 x 9500 twips.
void TestFrmMainTable::layoutInPixels_data() {
    QTest::addColumn<bool>("presentation");
    QTest::addColumn<QRect>("north");
    QTest::addColumn<QRect>("east");
    QTest::addColumn<QRect>("centre");
    QTest::newRow("normal") << false << PxRect(5066.67, 50, 4866.67, 3033.33)
                            << PxRect(10033.33, 3233.33, 4866.67, 3033.33)
                            << PxRect(5066.67, 3233.33, 4866.67, 3033.33);
    // Presentation mode at the minimum size: North and South stay as wide as the edit buttons
    // and the board panel beside them allow, and the top row as high as those need.
    QTest::newRow("presentation") << true << PxRect(4966.67, 50, 4866.67, 2950)
                                  << PxRect(10033.33, 3150, 4866.67, 3200)
                                  << PxRect(4966.67, 3150, 5066.67, 3200);
}

void TestFrmMainTable::layoutInPixels() {
    QFETCH(bool, presentation);
    Fixture f;
    f.ShowInner(700, 500);
    if (presentation) {
        f.w->mnuPresentation->trigger();
        QVERIFY(f.w->mnuPresentation->isChecked());
        QVERIFY(f.m.Presentation);
    }
    QTEST(f.w->fraHands[North]->geometry(), "north");
    QTEST(f.w->fraHands[East]->geometry(), "east");
    QTEST(f.w->fraHands[CentreFrame]->geometry(), "centre");
    // Each hide button sits in its frame's top right corner, 50 twips in.
    for (int seat = 0; seat < 4; ++seat) {
        const QRect frame = f.w->fraHands[seat]->geometry();
        QVERIFY(qAbs(f.w->cmdHide[seat]->geometry().right() - (frame.right() - Px(50))) <= 1);
        QVERIFY(qAbs(f.w->cmdHide[seat]->y() - (frame.y() + Px(50))) <= 1);
    }
    // Every card of the hands lies inside its frame.
    for (int card = 0; card < 52; ++card) {
        const QWidget* pic = f.w->picCards[card];
        QVERIFY2(pic->parentWidget()->rect().contains(pic->geometry()),
                 qPrintable(QString("card %1").arg(card)));
    }
    // The table-information panel stands in the middle of the centre frame.
    const QRect info = f.w->fraTableInfo->geometry();
    QVERIFY(qAbs(info.center().x() - f.w->fraHands[CentreFrame]->geometry().center().x()) <= 1);
    QVERIFY(f.Clean());
}

void TestFrmMainTable::burstOfResizesGivesOnePass() {
    Fixture f;
    f.ShowInner(1000, 640);
    QSignalSpy passes(f.w->timResize, &QTimer::timeout);
    for (int i = 0; i < 5; ++i) f.w->resize(f.w->width() + 40, f.w->height() + 20);
    QVERIFY(f.w->timResize->isActive());
    QTest::qWait(400);
    QCOMPARE(passes.count(), 1);
    QVERIFY(!f.w->timResize->isActive());
    // The pass used the final size: East ends 100 twips from the right edge.
    const int inner = f.w->centralWidget()->width();
    QVERIFY(qAbs(f.w->fraHands[East]->geometry().right() + 1 - (inner - Px(100))) <= 1);

    // A direct call ends a countdown still pending.
    f.w->resize(f.w->width() + 10, f.w->height());
    QVERIFY(f.w->timResize->isActive());
    f.w->timResize_Timer();
    QVERIFY(!f.w->timResize->isActive());
}

void TestFrmMainTable::noPassWhileMinimised() {
    Fixture f;
    f.ShowInner(1000, 640);
    f.w->resize(f.w->width() + 30, f.w->height());
    f.w->showMinimized();
    QTRY_VERIFY(f.w->isMinimized());
    QSignalSpy passes(f.w->timResize, &QTimer::timeout);
    f.w->resize(f.w->width() + 30, f.w->height());
    QTest::qWait(300);
    QCOMPARE(passes.count(), 0);
    f.w->showNormal();
    QTRY_VERIFY(!f.w->isMinimized());
    QTRY_COMPARE(passes.count(), 1);
    QTest::qWait(250);
    QCOMPARE(passes.count(), 1);
}

void TestFrmMainTable::panelTogglesGoAndComeBack() {
    Fixture f;
    f.ShowInner(1000, 640);
    frmMain& w = *f.w;
    const QPoint makeableAt = w.fraMakeable->pos();
    const QRect bids = w.fraBids->geometry();
    const QRect traveller = w.fraTraveller->geometry();

    QTest::mouseClick(w.cmdMake, Qt::LeftButton);
    QCOMPARE(w.cmdMake->text(), QString("v"));
    QCOMPARE(w.fraMakeable->height(), Px(3500));
    QCOMPARE(w.lvwMake->columnWidth(1), Px(700));
    // Large: over the middle of the table, between North and South.
    const QRect big = w.fraMakeable->geometry();
    QVERIFY(big.top() > w.fraHands[North]->geometry().bottom() - big.height());
    QVERIFY(big.right() <= w.fraHands[East]->x() + 1);

    QTest::mouseClick(w.cmdBidPanel, Qt::LeftButton);
    QCOMPARE(w.cmdBidPanel->text(), QString("v"));
    QCOMPARE(w.fraBids->y(), w.fraHands[CentreFrame]->y());
    QCOMPARE(w.fraBids->width(), Px(4440 + 350));

    QTest::mouseClick(w.cmdTraveller, Qt::LeftButton);
    QCOMPARE(w.fraTraveller->y(), w.fraHands[North]->y());

    for (QPushButton* b : {w.cmdMake, w.cmdBidPanel, w.cmdTraveller})
        QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(w.fraMakeable->pos(), makeableAt);
    QCOMPARE(w.fraMakeable->size(), QSize(Px(1800 + 2 * LeftTw(w.lvwMake)), Px(2535)));
    // Left of South, 100 twips from it, in the normal width.
    QCOMPARE(w.fraBids->width(), Px(2775 + 350));
    QVERIFY(qAbs(w.fraBids->geometry().right() - bids.right()) <= 1);
    QCOMPARE(w.fraBids->y(), bids.y());
    QCOMPARE(w.fraTraveller->geometry(), traveller);
    QCOMPARE(w.lvwMake->columnWidth(1), Px(300));
    QCOMPARE(w.fraMakeable->title(), QString("Makeable contracts"));

    // The bidding command's "V" is the normal state and turns into "^".
    w.cmdBidPanel->setText("V");
    w.BiddingResize();
    QCOMPARE(w.fraBids->width(), Px(2775 + 350));
    QTest::mouseClick(w.cmdBidPanel, Qt::LeftButton);
    QCOMPARE(w.cmdBidPanel->text(), QString("^"));
    QVERIFY(f.Clean());
}

// Where the focus is before a key is pressed.
enum class FocusPlace { Button, Table, BoardList, OpenBoardList, Nowhere };

void TestFrmMainTable::seatAndSuitKeysWhereverTheFocusIs_data() {
    QTest::addColumn<FocusPlace>("place");
    QTest::newRow("a button") << FocusPlace::Button;
    QTest::newRow("the table") << FocusPlace::Table;
    QTest::newRow("the board list") << FocusPlace::BoardList;
    QTest::newRow("the board list, opened by a click") << FocusPlace::OpenBoardList;
    QTest::newRow("nothing") << FocusPlace::Nowhere;
}

// Real key presses go to the control that has the focus: each press acts exactly once.
void TestFrmMainTable::seatAndSuitKeysWhereverTheFocusIs() {
    QFETCH(FocusPlace, place);
    Fixture f;
    f.ShowInner(1000, 640);
    frmMain& w = *f.w;
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    switch (place) {
    case FocusPlace::Button: w.cmdBidding->setFocus(); break;
    case FocusPlace::Table:
        QTest::mouseClick(w.fraHands[CentreFrame], Qt::LeftButton);
        w.centralWidget()->setFocus();
        break;
    case FocusPlace::BoardList: w.cmbBoard->setFocus(); break;
    case FocusPlace::OpenBoardList:
        QTest::mouseClick(w.cmbBoard, Qt::LeftButton);
        QTRY_VERIFY(w.cmbBoard->view()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), w.cmbBoard->view());
        break;
    case FocusPlace::Nowhere:
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        break;
    }
    QWidget* target = place == FocusPlace::Nowhere ? static_cast<QWidget*>(&w)
                                                   : QApplication::focusWidget();
    QVERIFY(target);
    QVERIFY(place == FocusPlace::Nowhere || place == FocusPlace::OpenBoardList ||
            target->window() == &w);
    const int boardEntry = w.cmbBoard->currentIndex();

    // N twice: North hidden, then shown again; its button says what a click does.
    QTest::keyClick(target, Qt::Key_N);
    QVERIFY(w.fraHands[North]->isHidden());
    QCOMPARE(w.cmdHide[North]->text(), QString("show"));
    QTest::keyClick(target, Qt::Key_N, Qt::ShiftModifier);
    QVERIFY(!w.fraHands[North]->isHidden());
    QCOMPARE(w.cmdHide[North]->text(), QString("hide"));

    // S is South, and changes no suit.
    QTest::keyClick(target, Qt::Key_S);
    QVERIFY(w.fraHands[South]->isHidden());
    QVERIFY(f.m.SuitShown[Spades]);

    // P, 1 and the pad's 1 in turn: hidden, shown, hidden.
    QTest::keyClick(target, Qt::Key_P);
    QVERIFY(!f.m.SuitShown[Spades]);
    QVERIFY(w.picCards[CardNumber(Spades, 0)]->isHidden());
    QTest::keyClick(target, Qt::Key_1);
    QVERIFY(f.m.SuitShown[Spades]);
    QVERIFY(!w.picCards[CardNumber(Spades, 0)]->isHidden());
    QTest::keyClick(target, Qt::Key_1, Qt::KeypadModifier);
    QVERIFY(!f.m.SuitShown[Spades]);
    for (int r = 0; r < 13; ++r) QVERIFY(w.picCards[CardNumber(Spades, r)]->isHidden());
    QVERIFY(!w.picCards[CardNumber(Hearts, 0)]->isHidden());

    // With Ctrl or Alt a letter is no hand or suit key.
    QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_C, Qt::AltModifier);
    QVERIFY(!w.fraHands[East]->isHidden());
    QVERIFY(f.m.SuitShown[Clubs]);
    if (place != FocusPlace::Nowhere) QCOMPARE(QApplication::focusWidget(), target);

    // The digits were the table's: the board list did not jump to board 3.
    QTest::keyClick(target, Qt::Key_3);
    QVERIFY(!f.m.SuitShown[Diamonds]);
    QCOMPARE(w.cmbBoard->currentIndex(), boardEntry);

    // The hide buttons do the same as the seat keys.
    QTest::mouseClick(w.cmdHide[South], Qt::LeftButton);
    QVERIFY(!w.fraHands[South]->isHidden());
    QCOMPARE(w.cmdHide[South]->text(), QString("hide"));
}

// In the library box the letters are a library name: no hand or suit vanishes.
void TestFrmMainTable::lettersInTheLibraryBoxAreText() {
    Fixture f;
    f.ShowInner(1000, 640);
    frmMain& w = *f.w;
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
    w.cmbLibs->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QWidget* field = QApplication::focusWidget();
    w.cmbLibs->lineEdit()->clear();
    QTest::keyClicks(field, "Club Night 1234");
    QCOMPARE(w.cmbLibs->lineEdit()->text(), QString("Club Night 1234"));
    for (int seat = 0; seat < 4; ++seat) QVERIFY(!w.fraHands[seat]->isHidden());
    for (int suit = 0; suit < 4; ++suit) QVERIFY(f.m.SuitShown[suit]);
    for (int c = 0; c < 52; ++c) QVERIFY(!w.picCards[c]->isHidden());
}

void TestFrmMainTable::suitsDialogActsAtOnce() {
    Fixture f;
    f.ShowInner(1000, 640);
    frmMain& w = *f.w;
    w.cmdBidding->setFocus();
    QTest::keyClick(&w, Qt::Key_H);  // hearts hidden
    QVERIFY(!f.m.SuitShown[Hearts]);

    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<frmShow*>(QApplication::activeModalWidget());
        if (!dlg) return;
        checked = true;
        QCOMPARE(dlg->windowTitle(), QString("Show/Hide"));
        QVERIFY(dlg->chkSuit[Spades]->isChecked());
        QVERIFY(!dlg->chkSuit[Hearts]->isChecked());
        // Ticking "Hearts" shows the hearts before "Done".
        QTest::mouseClick(dlg->chkSuit[Hearts], Qt::LeftButton, {},
                          QPoint(5, dlg->chkSuit[Hearts]->height() / 2));
        QVERIFY(f.m.SuitShown[Hearts]);
        QVERIFY(!w.picCards[CardNumber(Hearts, 0)]->isHidden());
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    });
    w.mnuShow->trigger();
    QVERIFY(checked);
    QVERIFY(f.m.SuitShown[Hearts]);
    QVERIFY(f.Clean());
}

void TestFrmMainTable::cardLooks() {
    {
        // Standard faces: 71 x 96 pixels.
        Fixture f(true, 0);
        QCOMPARE(f.w->picCards[0]->size(), QSize(71, 96));
        QCOMPARE(f.w->CardWidth, 1065);
        QCOMPARE(f.w->CardHeight, 1440);
        // A design we do not know draws nothing and hides the suit symbols.
        const qint64 before = f.w->picCards[0]->Image().cacheKey();
        f.m.CardDesign = 7;
        f.w->DrawCards();
        QCOMPARE(f.w->picCards[0]->Image().cacheKey(), before);
        for (auto* s : f.w->picSuitSymbols) QVERIFY(s->isHidden());
        // Back to the drawn faces: narrower, and their own height.
        const QFont cardFont = f.w->picCards[0]->font();
        f.m.CardDesign = 1;
        f.w->DrawCards();
        QVERIFY(f.w->picCards[0]->width() < 71);
        QCOMPARE(f.w->CardHeight, Twips(Tw(f.w->picCards[0]->height())));
        QCOMPARE(f.w->CardWidth, 1065);
        // The card characters font is the user's, not the faces' Arial.
        QCOMPARE(f.w->picCards[0]->font(), cardFont);
        // Presentation mode draws the same faces larger.
        const Twips normalHeight = f.w->CardHeight;
        f.m.Presentation = true;
        f.w->DrawCards();
        QVERIFY(f.w->CardHeight > normalHeight);
    }
    {
        // Characters: the ten's box is wider than the nine's, every box has the same height,
        // and the boxes take the colour of the frame that holds them.
        Fixture f(false, 1);
        f.ShowInner(1000, 640);
        frmMain& w = *f.w;
        const int ten = CardNumber(Spades, 4), nine = CardNumber(Spades, 5);
        QVERIFY(w.picCards[ten]->width() > w.picCards[nine]->width());
        QCOMPARE(w.picCards[ten]->height(), w.picCards[nine]->height());
        w.fraHands[North]->SetBackColour(QColor(0, 255, 255));
        w.RedrawCards();
        QCOMPARE(w.picCards[ten]->Image().toImage().pixelColor(0, 0), QColor(0, 255, 255));
        QCOMPARE(w.picSuitSymbols[0]->Image().toImage().pixelColor(0, 0), QColor(0, 255, 255));
        // The rank boxes stand right of their row's suit symbol.
        QCOMPARE(w.picCards[CardNumber(Spades, 0)]->x(), w.picSuitSymbols[0]->width());
    }
}

QTEST_MAIN(TestFrmMainTable)
#include "tst_frmMainTable.moc"
