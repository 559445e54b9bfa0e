// The Rotate/Swap dialog on its own: its defaults, the enabling of the two exchange buttons, the
// operations it asks for and where it places itself.
#include "editing/frmSwap.h"

#include "shell/Errors.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <utility>
#include <vector>

using namespace brinvale;

// Clicks through the Rotate/Swap dialog with simulated mouse events and checks what it reports.
// The two callbacks given to the dialog only record their arguments, hand exchanges and rotations
// in swaps and suit exchanges in suitSwaps, so no deal is needed. Open empties both lists and
// shows a new dialog, which makes it the first step of a test.
class tst_frmSwap : public QObject {
    Q_OBJECT

private:
    test::ScriptedPrompter prompter;
    test::FakeDesktop desktop;
    // Built from prompter and desktop, so it has to stay declared after them: members are
    // initialised in declaration order.
    ErrorReporter errors{prompter, desktop};
    std::vector<std::pair<int, int>> swaps, suitSwaps;

    std::unique_ptr<frmSwap> Open(QWidget* parent = nullptr, QPoint at = {300, 200}) {
        swaps.clear();
        suitSwaps.clear();
        auto dlg = std::make_unique<frmSwap>(
            parent, errors, [this](int a, int b) { swaps.emplace_back(a, b); },
            [this](int a, int b) { suitSwaps.emplace_back(a, b); }, at);
        // Unlike exec, show returns at once, so the test itself can send the clicks.
        dlg->show();
        return dlg;
    }

private slots:
    void defaultsExchangeNorthWithEastAndSpadesWithHearts() {
        auto dlg = Open();
        QCOMPARE(dlg->windowTitle(), QString("Rotate/Swap"));
        QCOMPARE(std::make_pair(dlg->mFrom, dlg->mTo), std::make_pair(0, 1));
        QCOMPARE(std::make_pair(dlg->mFromSuit, dlg->mToSuit), std::make_pair(0, 1));
        QVERIFY(dlg->OptFrom[0]->isChecked() && dlg->OptTo[1]->isChecked());
        QVERIFY(dlg->cmdSwap->isEnabled());
        QVERIFY(dlg->cmdSwapSuit->isEnabled());
        QCOMPARE(dlg->pos(), QPoint(300, 200));
    }

    void sameChoiceOnBothSidesDisablesItsButton() {
        auto dlg = Open();
        QTest::mouseClick(dlg->OptTo[0], Qt::LeftButton);  // North to North
        QVERIFY(!dlg->cmdSwap->isEnabled());
        // To is still 0 from the click before, so From 3 makes the pair differ and the button
        // comes back.
        QTest::mouseClick(dlg->OptFrom[3], Qt::LeftButton);  // West to North
        QVERIFY(dlg->cmdSwap->isEnabled());
        QTest::mouseClick(dlg->OptFromSuit[1], Qt::LeftButton);  // hearts with hearts
        QVERIFY(!dlg->cmdSwapSuit->isEnabled());
        QVERIFY(dlg->cmdSwap->isEnabled());
        QTest::mouseClick(dlg->OptToSuit[3], Qt::LeftButton);
        QVERIFY(dlg->cmdSwapSuit->isEnabled());

        QTest::mouseClick(dlg->cmdSwap, Qt::LeftButton);
        QTest::mouseClick(dlg->cmdSwapSuit, Qt::LeftButton);
        QCOMPARE(swaps, (std::vector<std::pair<int, int>>{{3, 0}}));
        QCOMPARE(suitSwaps, (std::vector<std::pair<int, int>>{{1, 3}}));
    }

    void rotationsStayOpenUntilDone() {
        auto dlg = Open();
        for (auto* b : dlg->cmdRotate) QTest::mouseClick(b, Qt::LeftButton);
        // Rotations use the same callback as hand exchanges. A first number of 4, 5 or 6 lies
        // beyond the hands 0 to 3 and marks a rotation; the second is then 0.
        QCOMPARE(swaps, (std::vector<std::pair<int, int>>{{4, 0}, {5, 0}, {6, 0}}));
        QCOMPARE(dlg->cmdRotate[2]->text(), QString::fromUtf8("180\u00B0"));
        QVERIFY(dlg->isVisible());
        QTest::mouseClick(dlg->cmdcancel, Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        // Closing by cmdcancel counts as accepted; the rotations were already reported click by
        // click.
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(prompter.shown.isEmpty());
    }

    void takesTheMainWindowIcon() {
        QWidget main;
        QPixmap px(16, 16);
        px.fill(Qt::red);
        main.setWindowIcon(QIcon(px));
        auto dlg = Open(&main);
        QVERIFY(!dlg->windowIcon().isNull());
        // Copies of one QIcon share their cache key, so equal keys mean the very same icon.
        QCOMPARE(dlg->windowIcon().cacheKey(), main.windowIcon().cacheKey());
    }
};

QTEST_MAIN(tst_frmSwap)
#include "tst_frmSwap.moc"
