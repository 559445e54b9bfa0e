// The "BSOL" button on the real main window, offscreen: what address reaches the desktop.
#include "shell/Settings.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Fixture : StandIns<0> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    // The settings and the library folder are in place before the window is made, so it never
    // starts without them. The default host is the one kPage begins with; a test that passes
    // another host cannot compare against kPage.
    explicit Fixture(const QString& host = "analysis.example") {
        settings.Set(SettingsApp, "macro", "filelocation", dir.path() + "/");
        settings.Set(SettingsApp, "macro", "library", "Club Night");
        settings.Set(SettingsApp, SectionOptions, "AutoMakeable", "False");
        settings.Set(SettingsApp, SectionOptions, "AnalysisHost", host);
        QDir(dir.path()).mkpath("Club Night");
        w = std::make_unique<frmMain>(m, services);
        w->show();
    }
    // Writes the hand of each of the 52 cards straight into the model, then has the window display
    // it. The second step matters because the tests go on to read the button's enabled state,
    // which has to match the new deal.
    void SetDeal(const std::function<int(int card)>& frameOf) {
        for (int c = 0; c < 52; ++c) m.Cards[c].Frame = frameOf(c);
        w->Display(false);
    }
    // Calls the handler itself instead of clicking with the mouse, because Qt drops mouse clicks
    // on a disabled button and the incomplete hand test needs the handler to run. Guard turns an
    // error raised inside into the report that the prompter expects.
    void Click() { w->Guard([&] { w->cmdBSOL_Click(); }); }
};

// The suit number doubles as the hand's frame, so each hand gets one whole suit of 13: spades to
// North, hearts to East, diamonds to South, clubs to West.
int BySuit(int card) { return CardSuit(card); }
// The same deal with one heart left in the centre, so East has 12 cards and the other hands 13.
int EastShort(int card) { return card == CardNumber(Hearts, 12) ? CentreFrame : CardSuit(card); }

const QString kPage = "http://analysis.example/bsol2/ddummy.htm";

}  // namespace

// Qt Test runs the private slots as tests. The slot ending in _data is no test of its own: it
// supplies the rows for the slot it is named after.
class TestFrmMainOnlineLink : public QObject {
    Q_OBJECT
private slots:
    void dealFormFromTheButton();
    void linFormIgnoresTheDeal();
    void incompleteHandIsToldAndNothingOpens();
    void failuresOpenNothing();
    void pageNobodyOpensIsShownByItsAddress_data();
    void pageNobodyOpensIsShownByItsAddress();
};

void TestFrmMainOnlineLink::dealFormFromTheButton() {
    Fixture f;
    f.SetDeal(BySuit);
    QCOMPARE(f.m.BoardNo, 1);
    QVERIFY(f.w->cmdBSOL->isEnabled());
    QTest::mouseClick(f.w->cmdBSOL, Qt::LeftButton);
    // Suits are parted by dots, so a hand with only hearts reads ".AKQJT98765432..". In the title
    // the colon and the blanks are percent-encoded, as %3A and %20.
    QCOMPARE(f.desktop.opened,
             QStringList{kPage +
                         "?board=1&dealer=N&vul=None&North=AKQJT98765432...&East=.AKQJT98765432.."
                         "&South=..AKQJT98765432.&West=...AKQJT98765432"
                         "&title=Library%3A%20Club%20Night&analyse=true&club=zemb&event=01"});
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestFrmMainOnlineLink::linFormIgnoresTheDeal() {
    Fixture f;
    f.SetDeal(EastShort);  // no card count is looked at in this form
    f.w->LinPlayerFound = true;
    // Entry 0 is a filler, so the lines count from 1 and SelectedLinLine 2 picks the Cy and Di
    // line. In the address each bar becomes %7C and each comma %2C.
    f.m.LinLines = QStringList{"", "pn|Ann,Bob|md|1S|", "pn|Cy,Di|mb|p|"};
    f.m.nLinLines = 2;
    f.m.SelectedLinLine = 2;
    f.Click();
    QCOMPARE(f.desktop.opened, QStringList{kPage + "?lin=pn%7CCy%2CDi%7Cmb%7Cp%7C"});
    QVERIFY(f.prompter.shown.isEmpty());
}

void TestFrmMainOnlineLink::incompleteHandIsToldAndNothingOpens() {
    Fixture f;
    f.SetDeal(EastShort);
    // The button is disabled for this deal, yet the handler must still make its own check when it
    // is reached another way.
    QVERIFY(!f.w->cmdBSOL->isEnabled());
    f.prompter.Expect("Error - hand 1 - East has 12 cards.", Answer::OK, "Brinvale");
    f.Click();
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(f.prompter.unexpected.isEmpty());
    QVERIFY(f.desktop.opened.isEmpty());
}

// A host that is no plain host name, or a chosen table that is not in the list: the error is
// reported and no half-built address is opened.
void TestFrmMainOnlineLink::failuresOpenNothing() {
    {
        // The slash and question mark would end the host part early and push the page's path into
        // the query, so the setting has to be refused as a whole.
        Fixture f("evil.example/x?lin=");
        f.SetDeal(BySuit);
        // Answering Yes means going on after the report, so the checks below still run.
        f.prompter.Expect("Invalid property value", Answer::Yes);
        f.Click();
        QVERIFY(f.prompter.AllAnswered());
        QVERIFY(f.desktop.opened.isEmpty());
    }
    {
        Fixture f;
        f.SetDeal(BySuit);
        f.w->LinPlayerFound = true;
        f.m.LinLines = QStringList{"", "pn|Ann|"};
        f.m.SelectedLinLine = 2;
        f.prompter.Expect("Subscript out of range", Answer::Yes);
        f.Click();
        QVERIFY(f.prompter.AllAnswered());
        QVERIFY(f.prompter.shown.front().contains("frmMain"));
        QVERIFY(f.desktop.opened.isEmpty());
    }
}

// A desktop with no browser: the address to copy, whether the opener could not be started or
// found no program for it; with a browser, no message.
void TestFrmMainOnlineLink::pageNobodyOpensIsShownByItsAddress_data() {
    QTest::addColumn<bool>("openerStarts");
    QTest::addColumn<bool>("browserFound");
    // With no opener the question of a browser does not arise, so there is no fourth row with a
    // browser but no opener.
    QTest::newRow("no opener") << false << false;
    QTest::newRow("no browser") << true << false;
    QTest::newRow("a browser") << true << true;
}

void TestFrmMainOnlineLink::pageNobodyOpensIsShownByItsAddress() {
    QFETCH(bool, openerStarts);
    QFETCH(bool, browserFound);
    Fixture f;
    f.SetDeal(BySuit);
    f.desktop.openResult = openerStarts;
    // The failure comes in two forms: openResult is the immediate answer, while openFailsLater
    // stands for an opener that started and then found no program. The first row sets both and
    // still expects a single message.
    f.desktop.openFailsLater = !browserFound;
    if (!browserFound)
        f.prompter.Expect("No browser on this computer opened the analysis page", Answer::OK,
                          "Brinvale");
    QTest::mouseClick(f.w->cmdBSOL, Qt::LeftButton);
    // The attempt is recorded even when it fails, which gives the address to compare with the
    // message's details below.
    QCOMPARE(f.desktop.opened.size(), 1);
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY2(f.prompter.unexpected.isEmpty(), qPrintable(f.prompter.unexpected.join(" | ")));
    // The details are looked up by the index of the last message shown, and must be the very
    // address that was tried.
    if (!browserFound)
        QCOMPARE(f.prompter.details.value(f.prompter.shown.size() - 1), f.desktop.opened.first());
    else
        QVERIFY(f.prompter.shown.isEmpty());
}

QTEST_MAIN(TestFrmMainOnlineLink)
#include "tst_frmMainOnlineLink.moc"
