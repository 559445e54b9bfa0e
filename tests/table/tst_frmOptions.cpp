// The options dialog on the real main window, offscreen: OK stores every setting and applies it
// to the table; Cancel, Esc and the close box change nothing; fonts come through the prompter.
#include "shell/Settings.h"
#include "shell/frmMain.h"
#include "support/TestSupport.h"
#include "table/QtCardFaces.h"
#include "table/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Fixture : StandIns<> {
    QTemporaryDir dir;
    ModBrinvale m;
    std::unique_ptr<frmMain> w;

    Fixture() {
        const QString root = dir.path() + "/";
        settings.Set(SettingsApp, "macro", "filelocation", root);
        settings.Set(SettingsApp, "macro", "library", "Default");
        settings.Set(SettingsApp, "Brinvale", "CardsFaces", "True");
        settings.Set(SettingsApp, "Brinvale", "CardDesign", "1");
        settings.Set(SettingsApp, "Brinvale", "AutoMakeable", "False");
        settings.Set(SettingsApp, "Brinvale", "EditMethod", "1");
        QDir(dir.path()).mkpath("Default");
        WriteBytes(root + "Default/001.txt", OneSuitEachBoardFile());
        w = std::make_unique<frmMain>(m, services);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The layout pass the window's timer would run, so no pass falls inside a test.
        w->timResize_Timer();
    }

    // Runs the Options command with `drive` acting on the open dialog; false when no dialog
    // opened (a dialog `drive` leaves open is cancelled, so a test never hangs).
    bool RunOptions(const std::function<void(frmOptions&)>& drive) {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
            if (!dlg) return;
            opened = true;
            drive(*dlg);
            if (dlg->isVisible()) dlg->reject();
        });
        w->mnuOptions->trigger();
        return opened;
    }

    QString Stored(const QString& section, const QString& key) const {
        return settings.Get(SettingsAppUpper, section, key).value_or("(none)");
    }
};

void Click(QAbstractButton* b) { b->click(); }

// Turns every control of the dialog away from the defaults the fixture starts with.
void ChangeEverything(frmOptions& d) {
    d.TabStrip->setCurrentIndex(1);
    Click(d.optShowcards[1]);
    Click(d.optSuitColour[1]);
    d.txtSuitSymbolsFont->clear();
    QTest::keyClicks(d.txtSuitSymbolsFont, "20pt");  // typed, past the main window's key watch
    d.TabStrip->setCurrentIndex(0);
    for (QCheckBox* c : d.chkShowCaption) c->setChecked(false);
    d.chkAutoLaunch->setChecked(true);
    d.chkAutoUpdate->setChecked(false);
    d.chkShowStats->setChecked(false);
    d.chkShowMakeable->setChecked(false);
    d.chkpbnShark->setChecked(true);
    Click(d.optMakeable[1]);
    Click(d.optEditMethod[0]);
    Click(d.cmdResetFrameFont);
}

}  // namespace

class TestFrmOptions : public QObject {
    Q_OBJECT
private slots:
    void okStoresAndApplies();
    void closingWithoutOkChangesNothing_data();
    void closingWithoutOkChangesNothing();
    void makeablePanelNeedsATable_data();
    void makeablePanelNeedsATable();
    void fontsThroughThePrompter();
    void refusedDuringPlay();
    void lookChoiceShowsItsControlsAndSample();
    void simplifiedSampleAtItsOwnSizeAndCentred();
    void unknownStoredDesignAndMethod();
};

void TestFrmOptions::okStoresAndApplies() {
    Fixture f;
    frmMain& w = *f.w;
    QVERIFY(w.picCards[0]->DragAutomatic() == false);  // click method to start with
    const bool opened = f.RunOptions([&](frmOptions& d) {
        ChangeEverything(d);
        Click(d.cmdOK);
    });
    QVERIFY(opened);
    QVERIFY(!f.m.DialogCancelled);

    // The settings values.
    QVERIFY(!f.m.CardsFaces);
    QVERIFY(!f.m.SuitColour);
    QCOMPARE(f.m.SuitFontSize, 20.0f);
    QVERIFY(!f.m.AnyCaption);
    QVERIFY(f.m.AutoLaunch);
    QVERIFY(!f.m.AutoUpdate);
    QVERIFY(!f.m.MakeableContract);
    QCOMPARE(f.m.EditMethod, 0);
    QCOMPARE(f.m.Fonts[1], (FontSpec{"Arial", 16}));

    // Stored at once, under the options dialog's spelling of the application.
    QCOMPARE(f.Stored("Brinvale", "CardsFaces"), QString("False"));
    QCOMPARE(f.Stored("Brinvale", "SuitFontSize"), QString("20"));
    QCOMPARE(f.Stored("Brinvale", "EditMethod"), QString("0"));
    QCOMPARE(f.Stored("Brinvale", "CaptionPlayer"), QString("False"));
    QCOMPARE(f.Stored("Brinvale", "MakeableContract"), QString("False"));
    QCOMPARE(f.Stored("KWFont1", "Size"), QString("16"));
    QCOMPARE(f.Stored("KWFont1", "Forecolour"), QString("-2147483640"));

    // Applied to the table.
    QVERIFY(w.fraStats->isHidden());
    QVERIFY(w.fraMakeable->isHidden());
    for (CardPicture* pic : w.picCards) QVERIFY(pic->DragAutomatic());
    for (int s = 0; s < 4; ++s) QCOMPARE(f.m.SuitSymbolColour[s], 0u);
    for (int frame = 0; frame < 4; ++frame) QVERIFY(!w.fraHands[frame]->Border());
    QVERIFY(w.fraHands[CentreFrame]->Border());
    QCOMPARE(w.fraHands[North]->font().pointSizeF(), 16.0);
    // Character mode: all twenty suit-symbol pictures take one new size from the 20 point clubs.
    QCOMPARE(w.picSuitSymbols[0]->font().pointSizeF(), 20.0);
    for (PictureBox* pic : w.picSuitSymbols) QCOMPARE(pic->size(), w.picSuitSymbols[0]->size());
    for (int k = 0; k < 16; ++k) QVERIFY(!w.picSuitSymbols[k]->isHidden());
    QVERIFY(f.prompter.unexpected.isEmpty());

    // Any caption brings the hand borders back; OK with nothing changed writes the same again.
    f.settings.values.clear();
    QVERIFY(f.RunOptions([&](frmOptions& d) {
        d.chkShowCaption[3]->setChecked(true);
        Click(d.cmdOK);
    }));
    for (int frame = 0; frame < 4; ++frame) QVERIFY(w.fraHands[frame]->Border());
    QCOMPARE(f.settings.values.size(), size_t(19 + 14));
    QCOMPARE(f.Stored("Brinvale", "SuitFontSize"), QString("20"));
    QCOMPARE(f.Stored("Brinvale", "CaptionLTC"), QString("True"));
}

void TestFrmOptions::closingWithoutOkChangesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestFrmOptions::closingWithoutOkChangesNothing() {
    QFETCH(QString, how);
    Fixture f;
    frmMain& w = *f.w;
    const ModBrinvale before = f.m;
    const auto stored = f.settings.values;
    const QSize cardSize = w.picCards[0]->size();
    f.prompter.fonts.push_back(FontSpec{"DejaVu Serif", 9});
    f.prompter.colours.push_back(RGB(0, 0, 255));

    QVERIFY(f.RunOptions([&](frmOptions& d) {
        ChangeEverything(d);
        Click(d.cmdCardsFont);
        Click(d.cmdResetFonts);
        if (how == "cancel") Click(d.cmdCancel);
        if (how == "esc") QTest::keyClick(&d, Qt::Key_Escape);
        if (how == "close") d.close();
        QVERIFY(d.isHidden());
    }));
    QVERIFY(f.m.DialogCancelled);
    QCOMPARE(f.m.CardsFaces, before.CardsFaces);
    QCOMPARE(f.m.SuitFontSize, before.SuitFontSize);
    QCOMPARE(f.m.AnyCaption, before.AnyCaption);
    QCOMPARE(f.m.EditMethod, before.EditMethod);
    QCOMPARE(f.m.ShowStats, before.ShowStats);
    QCOMPARE(f.m.Fonts, before.Fonts);
    QCOMPARE(f.m.FontColours, before.FontColours);
    QVERIFY(f.settings.values == stored);
    QVERIFY(!w.fraStats->isHidden());
    QVERIFY(!w.picCards[0]->DragAutomatic());
    QCOMPARE(w.picCards[0]->size(), cardSize);
    QVERIFY(w.fraHands[North]->Border());

    // The next opening shows the old values, not the abandoned edits.
    QVERIFY(f.RunOptions([&](frmOptions& d) {
        QVERIFY(d.optShowcards[0]->isChecked());
        QVERIFY(d.optEditMethod[1]->isChecked());
        QVERIFY(d.chkShowCaption[0]->isChecked());
        QCOMPARE(d.txtSuitSymbolsFont->text(), QString("14"));
        QCOMPARE(f.m.EditFonts, before.Fonts);
        Click(d.cmdCancel);
    }));
    QVERIFY(f.prompter.unexpected.isEmpty());
}

void TestFrmOptions::makeablePanelNeedsATable_data() {
    QTest::addColumn<bool>("tableValid");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("visible");
    QTest::newRow("table, shown") << true << true << true;
    QTest::newRow("table, not shown") << true << false << false;
    QTest::newRow("no table, shown") << false << true << false;
}

void TestFrmOptions::makeablePanelNeedsATable() {
    QFETCH(bool, tableValid);
    QFETCH(bool, show);
    QFETCH(bool, visible);
    Fixture f;
    f.m.MakeableValid = tableValid ? 1 : 0;
    QVERIFY(f.RunOptions([&](frmOptions& d) {
        d.chkShowMakeable->setChecked(show);
        Click(d.cmdOK);
    }));
    QCOMPARE(!f.w->fraMakeable->isHidden(), visible);
}

void TestFrmOptions::fontsThroughThePrompter() {
    Fixture f;
    frmMain& w = *f.w;
    f.m.Fonts[1] = {"DejaVu Sans", 15, true, true, false, true};
    const FontSpec chosen{"DejaVu Serif", 13.5f, false, true, true, false};
    f.prompter.fonts = {std::nullopt, chosen};  // the card font cancelled, the frame font chosen
    f.prompter.colours = {RGB(0, 0, 255)};

    QVERIFY(f.RunOptions([&](frmOptions& d) {
        d.TabStrip->setCurrentIndex(1);
        Click(d.optShowcards[1]);
        const QPixmap sample = d.picExample->Image();
        Click(d.cmdCardsFont);
        // Cancelled: no colour asked, working font and sample as they were.
        QCOMPARE(f.prompter.colourStarts.size(), size_t(0));
        QCOMPARE(f.m.EditFonts[0], f.m.Fonts[0]);
        QCOMPARE(d.picExample->Image().cacheKey(), sample.cacheKey());

        d.TabStrip->setCurrentIndex(0);
        Click(d.cmdFrameFont);
        // The chooser opened at the working font with every attribute, and its colour.
        QCOMPARE(f.prompter.fontStarts.back(), f.m.Fonts[1]);
        QCOMPARE(f.prompter.colourStarts.back(), f.m.FontColours[1]);
        QCOMPARE(f.m.EditFonts[1], chosen);
        QCOMPARE(f.m.Fonts[1].Name, QString("DejaVu Sans"));  // not before OK
        Click(d.cmdOK);
    }));
    QCOMPARE(f.m.Fonts[1], chosen);
    QCOMPARE(f.m.FontColours[1], RGB(0, 0, 255));
    QCOMPARE(f.Stored("KWFont1", "Name"), QString("DejaVu Serif"));
    QCOMPARE(f.Stored("KWFont1", "Size"), QString("13.5"));
    QCOMPARE(f.Stored("KWFont1", "Italic"), QString("True"));
    QCOMPARE(f.Stored("KWFont1", "Strikethrough"), QString("True"));
    QCOMPARE(f.Stored("KWFont1", "Forecolour"), QString("16711680"));
    QCOMPARE(w.fraHands[East]->font().pointSizeF(), 13.5);
    QVERIFY(w.fraHands[East]->font().strikeOut());
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(f.prompter.unexpected.isEmpty());
}

void TestFrmOptions::refusedDuringPlay() {
    Fixture f;
    f.m.PlayMode = true;
    f.prompter.Expect("Options are only available in Edit mode", Answer::OK);
    QVERIFY(!f.RunOptions([](frmOptions&) {}));
    QVERIFY(f.prompter.AllAnswered());
    QVERIFY(f.prompter.unexpected.isEmpty());
}

// The sample of the Simplified look is its own: the king at 30 points (not the table's size),
// 1.4 times as wide as its "K", with the "K" in the middle, in its whole blue outline.
void TestFrmOptions::simplifiedSampleAtItsOwnSizeAndCentred() {
    Fixture f;  // the table shows the Simplified look
    QImage img;
    QVERIFY(f.RunOptions([&](frmOptions& d) {
        d.TabStrip->setCurrentIndex(1);
        QVERIFY(d.optShowcards[0]->isChecked() && d.optDesign[1]->isChecked());
        QVERIFY(d.lblExample->isHidden());
        img = d.picExample->Image().toImage();
        QCOMPARE(d.picExample->size(), img.size());
    }));
    const QFont king = QtFont("Arial", 30, true);
    QCOMPARE(img.width(), Px(1.4 * TextWidthTw(king, "K")));
    // The red ink of the K above the heart (which begins half a line down): as far from the
    // left edge as from the right.
    const int rankRows = Px(0.5 * TextHeightTw(king));
    int left = img.width(), right = -1;
    for (int y = 1; y < std::min(rankRows, img.height() - 1); ++y)
        for (int x = 1; x < img.width() - 1; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    QVERIFY(right > left);
    QVERIFY2(std::abs(left - (img.width() - 1 - right)) <= 2,
             qPrintable(QString("K from %1 to %2 of %3").arg(left).arg(right).arg(img.width())));
    // The outline's bottom and right edges lie on the sample.
    auto blue = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return c.blue() > 200 && c.red() < 80 && c.green() < 80;
    };
    QVERIFY(blue(img.width() / 2, img.height() - 1) || blue(img.width() / 2, img.height() - 2));
    QVERIFY(blue(img.width() - 1, img.height() / 2) || blue(img.width() - 2, img.height() / 2));
}

void TestFrmOptions::lookChoiceShowsItsControlsAndSample() {
    ModBrinvale m;
    m.CardDesign = 0;
    MemorySettings store;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    ErrorReporter errors{prompter, desktop};
    frmOptions d(m, store, prompter, errors, nullptr);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));

    // The first display shows General; the tab already shown changes nothing.
    QVERIFY(!d.fraStrip[0]->isHidden());
    QVERIFY(d.fraStrip[1]->isHidden());
    QCOMPARE(d.CurrentTab, 1);
    d.TabStrip_Click();
    QVERIFY(!d.fraStrip[0]->isHidden());
    d.TabStrip->setCurrentIndex(1);
    QVERIFY(d.fraStrip[0]->isHidden());
    QCOMPARE(d.CurrentTab, 2);

    // Standard cards: the king of hearts, 1065 x 1440 twips; no character controls.
    QVERIFY(d.optDesign[0]->isChecked());
    QCOMPARE(d.picExample->size(), QSize(71, 96));
    QVERIFY(d.fraChars->isHidden() && d.cmdCardsFont->isHidden() && d.lblExample->isHidden());
    QVERIFY(!d.fraCards->isHidden());

    Click(d.optShowcards[1]);
    QVERIFY(d.fraCards->isHidden());
    QVERIFY(!d.fraChars->isHidden() && !d.cmdCardsFont->isHidden() && !d.lblExample->isHidden());
    // The heart follows the size typed, within 6..40; the box keeps what was typed.
    d.txtSuitSymbolsFont->setText("40");
    const QSize at40 = d.picExample->size();
    d.txtSuitSymbolsFont->setText("90");
    QCOMPARE(d.picExample->size(), at40);
    QCOMPARE(d.txtSuitSymbolsFont->text(), QString("90"));
    d.txtSuitSymbolsFont->setText("6");
    QVERIFY(d.picExample->height() < at40.height());
    // The "K" stands right of the heart.
    QCOMPARE(d.lblExample->x(), d.picExample->x() + d.picExample->width());

    // Reset: the card font "Arial Narrow" 30 plain in the window-text colour, size text "24";
    // nothing reaches the fonts until OK.
    m.EditFonts[0] = {"DejaVu Serif", 11, true, true, true, true};
    m.EditColours[0] = 255;
    Click(d.cmdResetFonts);
    QCOMPARE(m.EditFonts[0], (FontSpec{"Arial Narrow", 30}));
    QCOMPARE(m.EditColours[0], SystemWindowText);
    QCOMPARE(d.txtSuitSymbolsFont->text(), QString("24"));
    QCOMPARE(m.Fonts[0], (FontSpec{"Arial Narrow", 24}));

    Click(d.optShowcards[0]);
    QVERIFY(!d.fraCards->isHidden() && d.fraChars->isHidden() && d.lblExample->isHidden());
    Click(d.cmdCancel);
    QVERIFY(store.values.empty());
    QVERIFY(prompter.shown.isEmpty());
}

// A stored design or method without a button: the failure is reported, neither button of the
// pair is chosen, and OK stores what the pair then gives (design 1, method 0).
void TestFrmOptions::unknownStoredDesignAndMethod() {
    ModBrinvale m;
    m.CardDesign = 5;
    m.EditMethod = -3;
    MemorySettings store;
    ScriptedPrompter prompter;
    prompter.Expect("frmOptions", Answer::Yes);
    prompter.Expect("frmOptions", Answer::Yes);
    FakeDesktop desktop;
    ErrorReporter errors{prompter, desktop};
    frmOptions d(m, store, prompter, errors, nullptr);
    QVERIFY(prompter.AllAnswered());
    QVERIFY(prompter.unexpected.isEmpty());
    QVERIFY(!d.optDesign[0]->isChecked() && !d.optDesign[1]->isChecked());
    QVERIFY(!d.optEditMethod[0]->isChecked() && !d.optEditMethod[1]->isChecked());
    // The rest of the load still ran.
    QVERIFY(d.optShowcards[0]->isChecked());
    QVERIFY(d.chkShowStats->isChecked());
    Click(d.cmdOK);
    QCOMPARE(m.CardDesign, 1);
    QCOMPARE(m.EditMethod, 0);
    QCOMPARE(store.Get(SettingsAppUpper, "Brinvale", "CardDesign").value_or(""), QString("1"));
}

QTEST_MAIN(TestFrmOptions)
#include "tst_frmOptions.moc"
