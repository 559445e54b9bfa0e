// Edit mode on the real main window, offscreen: both ways of moving cards, the four edit buttons
// and the Rotate/Swap dialog over the window.
#include "editing/frmSwap.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QScreen>
#include <QMimeData>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Fixture : StandIns<0> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    explicit Fixture(int editMethod) {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Default");
        QDir(dir.path()).mkpath("Default");
        w = std::make_unique<frmMain>(m, services);
        m.EditMethod = editMethod;
        w->SetCardDragMode(m.EditMethod);
        w->show();
    }

    // Lays a deal on the table as the board load would, unchanged.
    void SetDeal(const std::function<int(int card)>& frameOf) {
        for (int c = 0; c < 52; ++c) m.Cards[c].Frame = frameOf(c);
        w->Display(false);
        m.Dirty = false;
        w->cmdSave->setEnabled(false);
    }

    QColor Back(int seat) const { return w->fraHands[seat]->BackColour(); }

    // A card picture dropped onto a widget, as the drag of that card delivers it: the drag
    // enters the widget, then drops there.
    void Drop(QWidget* target, int card) {
        QMimeData mime;
        mime.setData(CardMimeType, QByteArray::number(card));
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    // A card dropped at a point of the window (window pixels), where a real drag lands it: on
    // the widget under the point or the nearest parent that takes drops. False when nothing
    // there takes one.
    bool DropAt(QPoint at, int card) {
        QWidget* target = w->childAt(at);
        while (target && !target->acceptDrops() && !target->isWindow())
            target = target->parentWidget();
        if (!target || !target->acceptDrops()) return false;
        const QPoint local = target->mapFrom(w.get(), at);
        QMimeData mime;
        mime.setData(CardMimeType, QByteArray::number(card));
        QDragEnterEvent enter(local, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(local), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // A click on an empty spot of a hand frame (not on one of its cards).
    void ClickFrame(int frame) {
        HandFrame* f = w->fraHands[frame];
        for (int y = f->height() - 2; y > 0; y -= 4)
            for (int x = f->width() - 2; x > 0; x -= 4)
                if (!f->childAt(x, y)) {
                    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(x, y));
                    return;
                }
        QFAIL("no free spot in the frame");
    }

    void ClickCard(int card) {
        QTest::mouseClick(w->picCards[card], Qt::LeftButton, {}, QPoint(3, 3));
    }

    int InFrame(int frame) const {
        int n = 0;
        for (const auto& p : m.Cards) n += p.Frame == frame;
        return n;
    }
};

int BySuit(int card) { return CardSuit(card); }

const QColor Normal(220, 255, 220);

}  // namespace

class TestFrmMainEdit : public QObject {
    Q_OBJECT
private slots:
    void dragAndDrop();
    void clicks();
    void clearFillAndUndo();
    void undoMarksTheBoardChangedWhenItDiffersFromTheFile_data();
    void undoMarksTheBoardChangedWhenItDiffersFromTheFile();
    void rotateSwapDialogOverTheWindow();
};

void TestFrmMainEdit::dragAndDrop() {
    Fixture f(0);
    f.SetDeal(BySuit);
    QVERIFY(f.w->picCards[0]->DragAutomatic());

    // On a card of West: the card joins West, and the picture lies in West's frame.
    f.Drop(f.w->picCards[CardNumber(Clubs, 5)], CardNumber(Spades, 0));
    QCOMPARE(f.m.Cards[0].Frame, int(West));
    QCOMPARE(f.w->picCards[0]->parentWidget(), f.w->fraHands[West]);
    QVERIFY(f.m.Dirty);
    QVERIFY(f.w->cmdSave->isEnabled());
    // No highlight under this method: 14 cards dull red, 12 the normal colour.
    QCOMPARE(f.Back(West), QColor(200, 0, 0));
    QCOMPARE(f.Back(North), Normal);
    QCOMPARE(f.Back(East), QColor(0, 200, 0));

    // On its own hand: laid out again, the board not marked changed.
    f.m.Dirty = false;
    f.w->cmdSave->setEnabled(false);
    f.Drop(f.w->fraHands[West], CardNumber(Spades, 0));
    QCOMPARE(f.m.Cards[0].Frame, int(West));
    QVERIFY(!f.m.Dirty);
    QVERIFY(!f.w->cmdSave->isEnabled());

    // On the centre: back in the pool.
    f.Drop(f.w->fraHands[CentreFrame], CardNumber(Spades, 0));
    QCOMPARE(f.m.Cards[0].Frame, CentreFrame);
    QVERIFY(f.m.Dirty);

    // Anywhere in the centre frame, its board square (number, dealer marker, vulnerability
    // bars) included.
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.w->timResize_Timer();  // the layout pass, as the window's timer runs it
    const std::array<QWidget*, 3> squareParts{f.w->lblTableBoard, f.w->shpTableVul[South],
                                              f.w->lblTableInfo[North]};
    for (QWidget* part : squareParts) {
        const int card = CardNumber(Diamonds, 2);
        f.SetDeal(BySuit);
        const QPoint at = part->mapTo(f.w.get(), QPoint(part->width() / 2, part->height() / 2));
        QVERIFY(f.w->fraHands[CentreFrame]->geometry().contains(
            f.w->fraHands[CentreFrame]->parentWidget()->mapFrom(f.w.get(), at)));
        QVERIFY2(f.DropAt(at, card), qPrintable(part->objectName()));
        QCOMPARE(f.m.Cards[card].Frame, CentreFrame);
        QVERIFY(f.m.Dirty);
    }

    // A press and release on a draggable card is no move.
    f.ClickCard(CardNumber(Hearts, 3));
    QCOMPARE(f.m.Cards[CardNumber(Hearts, 3)].Frame, int(East));

    // While the cards cannot be dragged (the bidding view, play) no drop lands.
    int click = 1;
    f.w->SetCardDragMode(click);
    f.Drop(f.w->fraHands[South], CardNumber(Hearts, 3));
    QCOMPARE(f.m.Cards[CardNumber(Hearts, 3)].Frame, int(East));
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
}

void TestFrmMainEdit::clicks() {
    Fixture f(1);
    // North holds 9 spades, the other 4 lie in the centre; the others are complete.
    f.SetDeal([](int c) { return c >= 9 && c < 13 ? CentreFrame : CardSuit(c); });
    QCOMPARE(f.Back(North), QColor(255, 255, 0));  // the selected target, incomplete

    // A click on North fills it from the centre: the others hold exactly 39.
    f.ClickFrame(North);
    QCOMPARE(f.InFrame(North), 13);
    QCOMPARE(f.InFrame(CentreFrame), 0);
    QCOMPARE(f.Back(North), QColor(0, 255, 0));
    QVERIFY(f.m.Dirty && f.w->cmdSave->isEnabled());

    // A card of a hand goes to the centre, a centre card to the selected hand.
    f.ClickCard(CardNumber(Spades, 4));
    QCOMPARE(f.m.Cards[CardNumber(Spades, 4)].Frame, CentreFrame);
    QCOMPARE(f.Back(North), QColor(255, 255, 0));

    // Selecting a complete hand moves nothing; the centre card then makes it 14, bright red.
    f.ClickFrame(East);
    QCOMPARE(f.m.SelectedHand, int(East));
    QCOMPARE(f.Back(East), QColor(0, 255, 0));
    QCOMPARE(f.Back(North), Normal);
    QCOMPARE(f.InFrame(CentreFrame), 1);
    f.ClickCard(CardNumber(Spades, 4));
    QCOMPARE(f.m.Cards[CardNumber(Spades, 4)].Frame, int(East));
    QCOMPARE(f.Back(East), QColor(255, 0, 0));
    f.ClickCard(CardNumber(Spades, 4));
    QCOMPARE(f.m.Cards[CardNumber(Spades, 4)].Frame, CentreFrame);

    // Clicking the centre frame selects nothing.
    f.ClickFrame(CentreFrame);
    QCOMPARE(f.m.SelectedHand, int(East));
    QVERIFY2(f.prompter.shown.isEmpty(), qPrintable(f.prompter.shown.join(" | ")));
}

void TestFrmMainEdit::clearFillAndUndo() {
    Fixture f(1);
    f.SetDeal(BySuit);
    const QStringList calls{"1C", "Pass", "1S", "Dbl", "2NT"};
    f.m.nBids = 5;
    for (int i = 0; i < 5; ++i) f.m.Bids[i + 1] = calls[i];
    f.m.MakeableValid = 1;
    f.m.Makeable[2] = {3, 4, 5, 6, 7};
    const auto table = f.m.Makeable;
    f.w->GetContract();
    f.w->Display(false);
    QCOMPARE(f.w->lblContract->text(), QString("2NT by North"));

    QTest::mouseClick(f.w->cmdClear, Qt::LeftButton);
    QCOMPARE(f.InFrame(CentreFrame), 52);
    QCOMPARE(f.m.nBids, 0);
    // No calls, no contract: the cleared table shows none.
    QVERIFY(f.m.Contract.isEmpty());
    QVERIFY(f.w->lblContract->text().isEmpty());
    QCOMPARE(f.m.MakeableValid, 0);
    QVERIFY(f.w->cmdUndoClear->isEnabled());
    QVERIFY(f.m.Dirty && f.w->cmdSave->isEnabled());
    QVERIFY(!f.w->fraBids->isVisible());

    // A fill from the empty table: nothing random in the draws, so North gets the spades.
    QTest::mouseClick(f.w->cmdRandom, Qt::LeftButton);
    QCOMPARE(f.InFrame(North), 13);
    QCOMPARE(f.m.Cards[CardNumber(Spades, 12)].Frame, int(North));
    QCOMPARE(f.m.Cards[CardNumber(Clubs, 0)].Frame, int(West));
    QVERIFY(f.w->cmdUndoFill->isEnabled());
    QVERIFY(f.m.AllComplete);

    QTest::mouseClick(f.w->cmdUndoFill, Qt::LeftButton);
    QCOMPARE(f.InFrame(CentreFrame), 52);
    QVERIFY(!f.w->cmdUndoFill->isEnabled());
    QCOMPARE(f.m.MakeableValid, 0);

    // Another deal's calls and table arrive before the undo; the undo shows the cleared board's.
    f.m.nBids = 1;
    f.m.Bids[1] = "7NT";
    f.w->GetContract();
    f.m.Makeable[2] = {13, 13, 13, 13, 13};
    const int before = f.solver.calls;
    QTest::mouseClick(f.w->cmdUndoClear, Qt::LeftButton);
    for (int c = 0; c < 52; ++c) QCOMPARE(f.m.Cards[c].Frame, CardSuit(c));
    QCOMPARE(f.m.nBids, 5);
    for (int i = 0; i < 5; ++i) QCOMPARE(f.m.Bids[i + 1], calls[i]);
    QCOMPARE(f.m.Contract, QString("2NT"));  // derived again from the calls that came back
    QCOMPARE(f.w->lblContract->text(), QString("2NT by North"));
    QCOMPARE(f.m.MakeableValid, 1);
    QCOMPARE(f.m.Makeable, table);
    QCOMPARE(f.solver.calls, before);  // the restored table is shown, not computed again
    QVERIFY(!f.w->cmdUndoClear->isEnabled());
    QVERIFY(f.w->fraBids->isVisible());
    QVERIFY(f.w->fraMakeable->isVisible());

    // Random fill on a complete deal deals nothing but marks the board changed.
    f.m.Dirty = false;
    QTest::mouseClick(f.w->cmdRandom, Qt::LeftButton);  // disabled on a complete deal
    f.w->cmdRandom_Click();
    QVERIFY(f.m.Dirty);
    QVERIFY(!f.w->cmdUndoFill->isEnabled());

    // A hand over 13: the fill refuses with its message and moves nothing.
    f.SetDeal([](int c) {
        if (c == CardNumber(Hearts, 0)) return int(North);
        return CardSuit(c) == Clubs && CardRank(c) < 2 ? CentreFrame : CardSuit(c);
    });
    f.prompter.Expect("error in randomisation", Answer::OK);
    QTest::mouseClick(f.w->cmdRandom, Qt::LeftButton);
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.prompter.titles.last(), QString(AppTitle));
    QCOMPARE(f.InFrame(CentreFrame), 2);
    QCOMPARE(f.InFrame(North), 14);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
}

// Board 1's file and a run of edit buttons ("save" is Save Board, answered Yes): after each undo
// the board is changed exactly when the table differs from the file, and leaving it asks the
// save question only then.
void TestFrmMainEdit::undoMarksTheBoardChangedWhenItDiffersFromTheFile_data() {
    QTest::addColumn<QString>("file");       // "north": North's spades only; "full": a whole deal
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("changed");  // after each undo
    QTest::newRow("fill, undo") << "north" << QStringList{"fill", "undo fill"} << QList<bool>{false};
    QTest::newRow("fill, save, undo")
        << "north" << QStringList{"fill", "save", "undo fill"} << QList<bool>{true};
    QTest::newRow("clear, undo") << "full" << QStringList{"clear", "undo clear"} << QList<bool>{false};
    QTest::newRow("clear, save, undo")
        << "full" << QStringList{"clear", "save", "undo clear"} << QList<bool>{true};
    QTest::newRow("clear, fill, save, undo both")
        << "north" << QStringList{"clear", "fill", "save", "undo fill", "undo clear"}
        << QList<bool>{true, true};
    QTest::newRow("clear, fill, undo both")
        << "north" << QStringList{"clear", "fill", "undo fill", "undo clear"}
        << QList<bool>{true, false};
}

void TestFrmMainEdit::undoMarksTheBoardChangedWhenItDiffersFromTheFile() {
    QFETCH(QString, file);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, changed);
    Fixture f(1);
    QByteArray bytes = OneSuitEachBoardFile();
    if (file == "north") {
        QList<QByteArray> lines = bytes.split('\n');
        for (int line = 4; line < 16; ++line) lines[line] = "\r";  // East, South, West empty
        bytes = lines.join('\n');
    }
    WriteBytes(f.dir.path() + "/Default/001.txt", bytes);
    f.w->cmbBoard->setCurrentIndex(1);
    f.w->cmbBoard->setCurrentIndex(0);
    QCOMPARE(f.InFrame(North), 13);
    QCOMPARE(f.InFrame(CentreFrame), file == "north" ? 39 : 0);
    QVERIFY(!f.m.Dirty);

    QList<bool> seen;
    for (const QString& step : steps) {
        QPushButton* button = step == "fill"         ? f.w->cmdRandom
                              : step == "clear"      ? f.w->cmdClear
                              : step == "undo fill"  ? f.w->cmdUndoFill
                              : step == "undo clear" ? f.w->cmdUndoClear
                                                     : f.w->cmdSave;
        QVERIFY2(button->isEnabled(), qPrintable(step));
        if (step == "save") f.prompter.Expect("Overwrite existing board 1?", Answer::Yes);
        QTest::mouseClick(button, Qt::LeftButton);
        if (step.startsWith("undo")) {
            seen << f.m.Dirty;
            QCOMPARE(f.w->cmdSave->isEnabled(), f.m.Dirty);
        }
    }
    QCOMPARE(seen, changed);
    if (changed.last()) f.prompter.Expect("Do you want to save changes to board 1", Answer::No);
    f.w->cmbBoard->setCurrentIndex(1);
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    QVERIFY(f.prompter.AllAnswered());
    QCOMPARE(f.m.BoardNo, 2);
}

void TestFrmMainEdit::rotateSwapDialogOverTheWindow() {
    Fixture f(1);
    f.SetDeal([](int c) { return c == CardNumber(Clubs, 12) ? CentreFrame : CardSuit(c); });
    f.w->move(240, 160);
    QTest::qWait(20);
    const QPoint expected(f.w->fraHands[East]->mapToGlobal(QPoint(0, 0)).x(),
                          f.w->fraHands[South]->mapToGlobal(QPoint(0, 0)).y());

    QPoint shownAt;
    QSize outer;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<frmSwap*>(QApplication::activeModalWidget());
        if (!dlg) return;
        answered = true;
        shownAt = dlg->pos();
        outer = dlg->frameGeometry().size();
        QTest::mouseClick(dlg->cmdRotate[0], Qt::LeftButton);  // clockwise
        QTest::mouseClick(dlg->OptTo[2], Qt::LeftButton);
        QTest::mouseClick(dlg->cmdSwap, Qt::LeftButton);  // North with South
        QTest::mouseClick(dlg->cmdcancel, Qt::LeftButton);
    });
    // Whatever happens above, the dialog must not wait for an answer.
    QTimer::singleShot(5000, [] {
        if (auto* w = QApplication::activeModalWidget()) w->close();
    });
    QTest::mouseClick(f.w->cmdSwap, Qt::LeftButton);
    QVERIFY(answered);
    // There, or moved up and left only as far as the screen needs.
    const QRect screen = f.w->screen()->availableGeometry();
    QCOMPARE(shownAt, QPoint(std::min(expected.x(), screen.right() + 1 - outer.width()),
                             std::min(expected.y(), screen.bottom() + 1 - outer.height())));

    // Clockwise: spades (North) to East, hearts to South, diamonds to West, clubs to North;
    // then North (the clubs) with South (the hearts). The card in the centre stays there.
    for (int c = 0; c < 52; ++c) {
        if (c == CardNumber(Clubs, 12)) {
            QCOMPARE(f.m.Cards[c].Frame, CentreFrame);
            continue;
        }
        const int expect[4] = {East, North, West, South};
        QCOMPARE(f.m.Cards[c].Frame, expect[CardSuit(c)]);
    }
    QVERIFY(f.m.Dirty && f.w->cmdSave->isEnabled());
    QCOMPARE(f.m.MakeableValid, 0);
    QVERIFY(!f.w->fraMakeable->isVisible());
    QCOMPARE(f.m.nCards, (std::array<int, 4>{13, 13, 12, 13}));  // the counts follow
}

QTEST_MAIN(TestFrmMainEdit)
#include "tst_frmMainEdit.moc"
