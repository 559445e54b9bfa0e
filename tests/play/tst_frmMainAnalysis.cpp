// The analysis button and GetDDS on the real main window, offscreen, with a scripted solver.
#include "play/Analysis.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

// A shown main window with automatic analysis switched off and a solver that answers from a
// script. Its two helpers belong together: SetDeal puts down a known state, and ExpectUnchanged
// proves that a failed analysis left it alone.
struct Fixture : StandIns<0> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;
    DdTable before{};

    Fixture() {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Default");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
        QDir(dir.path()).mkpath("Default");
        w = std::make_unique<frmMain>(m, services);
        m.AutoMakeable = false;  // the button alone analyses here
        w->show();
        // Gives every entry a value from 1 to 8 (1 + 3 + 4 for the last), so the old table can be
        // told from a zeroed one.
        for (int d = 0; d < 4; ++d)
            for (int s = 0; s < 5; ++s) before[d][s] = 1 + d + s;
    }

    // Lays a deal on the table (card -> frame) with an old table that is not valid.
    void SetDeal(const std::function<int(int card)>& frameOf) {
        // The reset follows Display, so anything the redraw changes in the table, the flags, Save
        // or the panel is overwritten. The call count is cleared for the same reason.
        for (int c = 0; c < 52; ++c) m.Cards[c].Frame = frameOf(c);
        w->Display(false);
        m.Makeable = before;
        m.MakeableValid = 0;
        m.Dirty = false;
        w->cmdSave->setEnabled(false);
        w->fraMakeable->hide();
        solver.calls = 0;
    }

    // isVisible works here because the constructor showed the window. A failing check returns from
    // this helper and marks the test as failed, but the caller goes on.
    void ExpectUnchanged() {
        QCOMPARE(m.Makeable, before);
        QCOMPARE(m.MakeableValid, 0);
        QVERIFY(!m.Dirty);
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->fraMakeable->isVisible());
    }
};

int BySuit(int card) { return CardSuit(card); }

// East's lowest heart lies in the centre: East 12.
int EastShort(int card) { return card == CardNumber(Hearts, 12) ? CentreFrame : CardSuit(card); }

}  // namespace

class TestFrmMainAnalysis : public QObject {
    Q_OBJECT
private slots:
    void buttonFillsTheTable();
    void incompleteDealChangesNothing();
    void solverFailureChangesNothing();
};

void TestFrmMainAnalysis::buttonFillsTheTable() {
    Fixture f;
    f.m.ShowMakeable = true;
    f.SetDeal(BySuit);
    DdTable t{};
    t[0][3] = 13;  // North in spades
    t[2][2] = 13;  // East in hearts
    // The scripted answer is filed under the whole deal: four hands clockwise from North, each as
    // spades, hearts, diamonds, clubs with dots between. The table arrives only if the window
    // builds exactly this text, so the deal format is tested too.
    f.solver.tables["N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432"] = t;

    QVERIFY(f.w->cmdDDS->isEnabled());
    QTest::mouseClick(f.w->cmdDDS, Qt::LeftButton);
    QCOMPARE(f.solver.calls, 1);
    QCOMPARE(f.m.Makeable, t);
    QCOMPARE(f.m.MakeableValid, 1);
    QVERIFY(f.m.Dirty);
    QVERIFY(f.w->cmdSave->isEnabled());
    QVERIFY(f.w->fraMakeable->isVisible());
    QVERIFY(f.prompter.shown.isEmpty());

    // The same table again still marks the board changed; the panel follows ShowMakeable.
    f.SetDeal(BySuit);
    f.m.ShowMakeable = false;
    // The table already equals the solver's answer, so Dirty cannot come from comparing the two: a
    // successful run alone must set it.
    f.m.Makeable = t;
    f.w->GetDDS(false);
    QCOMPARE(f.m.MakeableValid, 1);
    QVERIFY(f.m.Dirty);
    QVERIFY(f.w->cmdSave->isEnabled());
    QVERIFY(!f.w->fraMakeable->isVisible());
}

void TestFrmMainAnalysis::incompleteDealChangesNothing() {
    Fixture f;
    f.SetDeal(EastShort);
    f.m.BoardNo = 5;

    // Called with false, GetDDS gives up without a word; the button runs into the same fault and
    // reports it. The model must stay untouched either way.
    f.w->GetDDS(false);
    QVERIFY(f.prompter.shown.isEmpty());
    f.ExpectUnchanged();

    f.prompter.Expect("Warning - hand 5 - East has 12 cards.", Answer::OK);
    f.w->cmdDDS_Click();
    QCOMPARE(f.prompter.shown, QStringList{"Warning - hand 5 - East has 12 cards."});
    QVERIFY(f.prompter.unexpected.isEmpty());
    // The card count is checked before the solver is asked, so an incomplete deal never reaches
    // it.
    QCOMPARE(f.solver.calls, 0);
    f.ExpectUnchanged();
}

void TestFrmMainAnalysis::solverFailureChangesNothing() {
    Fixture f;
    f.SetDeal(BySuit);
    f.solver.fail = true;
    f.solver.failText = "Too many cards";

    // Here the deal is complete and the solver itself fails; its own text is what the button
    // shows.
    f.w->GetDDS(false);
    QVERIFY(f.prompter.shown.isEmpty());
    f.ExpectUnchanged();

    f.prompter.Expect("Too many cards", Answer::OK);
    f.w->cmdDDS_Click();
    QCOMPARE(f.prompter.shown.size(), 1);
    QVERIFY(f.prompter.unexpected.isEmpty());
    f.ExpectUnchanged();
}

QTEST_MAIN(TestFrmMainAnalysis)
#include "tst_frmMainAnalysis.moc"
