// The start window driven by the start procedure, offscreen, with settings in memory.
#include "shell/Settings.h"
#include "shell/dlgSplash.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Fixture : StandIns<0> {
    ModBrinvale m;
    dlgSplash w{m, services};
    QSignalSpy unloaded{&w, &dlgSplash::Unloaded};
    // Taken before any start runs, because RunMain changes the current folder of the whole
    // process. The destructor puts it back for the tests that follow.
    const QString cwd = QDir::currentPath();

    ~Fixture() { QDir::setCurrent(cwd); }

    void Store(const QString& key, const QString& value) {
        settings.Set(SettingsApp, SectionOptions, key, value);
    }
    std::optional<QString> Stored(const QString& key) const {
        return settings.Get(SettingsApp, SectionOptions, key);
    }
    QStringList Log() const {
        QStringList out;
        for (int i = 0; i < w.lstLog->count(); ++i) out << w.lstLog->item(i)->text();
        return out;
    }
    // The default version 1.20.0 goes with the stored number 12000 used below. The check callback
    // stands in the place of the update check and runs while the start steps are still going on.
    // Every test that leaves it empty stores AutoUpdate as False first.
    void Run(const ProgramVersion& v = {1, 20, 0},
             const std::function<void(StartWindow&)>& check = {}) {
        w.RunMain(QDir::tempPath(), v, check);
    }
};

// Only the beginning of the message, enough for the prompter to recognise it; newFeaturesMessage
// compares the full text.
const QString kNewFeatures = "Click Help > New Features";

}  // namespace

class TestDlgSplash : public QObject {
    Q_OBJECT
private slots:
    void updatesOffLogsTwoLinesAndWaitsForLaunch();
    void autoLaunchClosesAtOnce();
    void versionLabel_data();
    void versionLabel();
    void newFeaturesMessage_data();
    void newFeaturesMessage();
    void checkBoxIsStoredAtOnce();
    void cannotBeClosedWhileTheStartStepsRun();
    void badStoredValueIsReportedAndTheStartGoesOn();
};

void TestDlgSplash::updatesOffLogsTwoLinesAndWaitsForLaunch() {
    Fixture f;
    f.Store("AutoUpdate", "False");
    f.Run();
    QCOMPARE(f.Log(), (QStringList{"Starting Brinvale", "Option to check for updates is switched off"}));
    QVERIFY(f.prompter.shown.isEmpty());
    QVERIFY(!f.Stored("ShowMessage"));  // neither read nor written
    // Row 1 is the second of the two lines: the selection follows the newest entry.
    QCOMPARE(f.w.lstLog->currentRow(), 1);
    QVERIFY(f.w.isVisible());
    QVERIFY(f.w.cmdLaunch->isVisible());
    QVERIFY(!f.w.chkAutoLaunch->isChecked());
    QVERIFY(!f.w.fraDownload->isVisible());
    QVERIFY(f.w.windowFlags() & Qt::WindowStaysOnTopHint);
    // The current path comes back with symbolic links resolved while the temp path may run through
    // one, so the expected side is made canonical first.
    QCOMPARE(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());
    QCOMPARE(f.unloaded.count(), 0);

    QTest::mouseClick(f.w.cmdLaunch, Qt::LeftButton);
    QCOMPARE(f.unloaded.count(), 1);
    QVERIFY(!f.w.isVisible());
    // A second close does not open the main window again.
    f.w.CloseWindow();
    QCOMPARE(f.unloaded.count(), 1);
}

void TestDlgSplash::autoLaunchClosesAtOnce() {
    Fixture f;
    f.Store("AutoLaunch", "True");
    f.Store("ShowMessage", "12000");
    bool launchShown = false;
    // Watch the launch button during the start steps, through the update check's place.
    f.Run({1, 20, 0}, [&](StartWindow&) { launchShown = f.w.cmdLaunch->isVisible(); });
    QVERIFY(f.m.AutoLaunch);
    QVERIFY(f.w.chkAutoLaunch->isChecked());
    QVERIFY(!launchShown);
    // isVisible would be false here merely because the window has closed. isHidden is true only
    // when the button itself is hidden.
    QVERIFY(f.w.cmdLaunch->isHidden());
    QCOMPARE(f.unloaded.count(), 1);
    QVERIFY(!f.w.isVisible());
}

void TestDlgSplash::versionLabel_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    // The revision is padded to at least two digits and never cut: 0 gives 00, 7 gives 07, 345
    // stays 345. The minor number is not padded.
    QTest::newRow("1.20.0") << 1 << 20 << 0 << "Version 1.20.00";
    QTest::newRow("2.3.7") << 2 << 3 << 7 << "Version 2.3.07";
    QTest::newRow("1.2.345") << 1 << 2 << 345 << "Version 1.2.345";
}

void TestDlgSplash::versionLabel() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    Fixture f;
    f.Store("AutoUpdate", "False");
    f.Run({major, minor, revision});
    QCOMPARE(f.w.lblVer->text(), text);
    // Centred in the window, the remainder dropped.
    QCOMPARE(f.w.lblVer->x(), (f.w.width() - f.w.lblVer->width()) / 2);
    QCOMPARE(f.w.lblCaption->x(), (f.w.width() - f.w.lblCaption->width()) / 2);
}

void TestDlgSplash::newFeaturesMessage_data() {
    QTest::addColumn<QString>("stored");  // "" for none
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("after");   // "" for none
    // Version 1.20.0 is stored as 12000. No writes that number, so the same version does not ask
    // again; Yes leaves the key as it was, either missing or still 11900.
    QTest::newRow("first run, No") << "" << true << int(Answer::No) << "12000";
    QTest::newRow("first run, Yes") << "" << true << int(Answer::Yes) << "";
    QTest::newRow("older, Yes keeps it") << "11900" << true << int(Answer::Yes) << "11900";
    QTest::newRow("this version") << "12000" << false << 0 << "12000";
    // A number above the running version asks nothing but is brought down to 12000.
    QTest::newRow("newer comes back") << "20000" << false << 0 << "12000";
}

void TestDlgSplash::newFeaturesMessage() {
    QFETCH(QString, stored);
    QFETCH(bool, asked);
    QFETCH(int, answer);
    QFETCH(QString, after);
    Fixture f;
    if (!stored.isEmpty()) f.Store("ShowMessage", stored);
    bool checked = false;
    if (asked) f.prompter.Expect(kNewFeatures, Answer(answer));
    // The flag becomes true only if the callback really runs and no message has been shown by
    // then, so a start that skips the check fails as well.
    f.Run({1, 20, 0}, [&](StartWindow&) { checked = f.prompter.shown.isEmpty(); });
    QVERIFY2(checked, "the message comes after the update check");
    QVERIFY(f.prompter.unexpected.isEmpty());
    QCOMPARE(f.prompter.shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(f.prompter.shown[0],
                 "Click Help > New Features to see details of the latest changes\r\n\r\n"
                 "Do you want to see this message next time Brinvale starts?");
        QCOMPARE(f.prompter.buttonSets[0], Buttons::YesNo);
    }
    // An empty expectation means that the key must be missing, not that it holds an empty text.
    if (after.isEmpty())
        QVERIFY(!f.Stored("ShowMessage"));
    else
        QCOMPARE(f.Stored("ShowMessage").value_or("?"), after);
    QVERIFY(f.Log().isEmpty());  // the check logs its own lines; Main adds none
}

void TestDlgSplash::checkBoxIsStoredAtOnce() {
    Fixture f;
    f.Store("AutoUpdate", "False");
    f.Run();
    QTest::mouseClick(f.w.chkAutoLaunch, Qt::LeftButton);
    QCOMPARE(f.Stored("AutoLaunch").value_or("?"), "True");
    QVERIFY(f.m.AutoLaunch);
    QTest::mouseClick(f.w.chkAutoLaunch, Qt::LeftButton);
    QCOMPARE(f.Stored("AutoLaunch").value_or("?"), "False");
    QVERIFY(!f.m.AutoLaunch);
    // Ticking the box after the start steps only stores the choice; the window still waits for the
    // user.
    QCOMPARE(f.unloaded.count(), 0);

    // Ticked while the update check runs: the window closes by itself when the check is over.
    Fixture g;
    g.Store("ShowMessage", "12000");
    g.Run({1, 20, 0}, [&](StartWindow&) {
        QTest::mouseClick(g.w.chkAutoLaunch, Qt::LeftButton);
        // A failed comparison inside the callback leaves only the callback, but the failure is
        // still recorded for the test.
        QCOMPARE(g.unloaded.count(), 0);
    });
    QCOMPARE(g.Stored("AutoLaunch").value_or("?"), "True");
    QCOMPARE(g.unloaded.count(), 1);
    QVERIFY(g.w.cmdLaunch->isHidden());

    // A store that cannot be written is reported, not passed over.
    Fixture h;
    h.Store("AutoUpdate", "False");
    h.Run();
    // Set after the start has run, so only the write caused by the click fails.
    h.settings.failWrites = true;
    // Queued before the click, because the report is raised and answered while the click is being
    // handled.
    h.prompter.Expect("dlgSplash", Answer::Yes);
    QTest::mouseClick(h.w.chkAutoLaunch, Qt::LeftButton);
    QVERIFY(h.prompter.unexpected.isEmpty());
    QCOMPARE(h.prompter.shown.size(), 1);
}

void TestDlgSplash::cannotBeClosedWhileTheStartStepsRun() {
    Fixture f;
    f.Store("ShowMessage", "12000");
    f.Run({1, 20, 0}, [&](StartWindow& w) {
        // The user closes the window (title bar, Esc) while the check is still logging.
        f.w.close();
        QTest::keyClick(&f.w, Qt::Key_Escape);
        // Both attempts must leave the window open and send no Unloaded, since that signal would
        // hand over before the start is complete.
        QVERIFY(f.w.isVisible());
        QCOMPARE(f.unloaded.count(), 0);
        w.AddToLog("still here");
    });
    QCOMPARE(f.Log(), QStringList{"still here"});
    // AutoLaunch is not stored here, so the refused attempts must not be remembered and carried
    // out when the start steps end.
    QVERIFY(f.w.isVisible());
    QCOMPARE(f.unloaded.count(), 0);
    // Once the start steps are over, closing is the hand-over.
    f.w.close();
    QCOMPARE(f.unloaded.count(), 1);
    QVERIFY(!f.w.isVisible());
}

void TestDlgSplash::badStoredValueIsReportedAndTheStartGoesOn() {
    Fixture f;
    // Neither True nor False, so reading it as a Boolean fails. The option then keeps its default,
    // False.
    f.Store("AutoLaunch", "yes");
    f.Store("AutoUpdate", "False");
    f.prompter.Expect("modStartUp", Answer::Yes);
    f.Run();
    QVERIFY(f.prompter.unexpected.isEmpty());
    QCOMPARE(f.prompter.shown.size(), 1);
    QVERIFY(f.prompter.shown[0].contains("Type mismatch"));
    QVERIFY(!f.m.AutoLaunch);
    // The same two lines as in a start without a bad value, so the report did not cut the start
    // steps short.
    QCOMPARE(f.Log().size(), 2);
    QVERIFY(f.w.cmdLaunch->isVisible());
}

// Supplies the application object that widgets need. The moc include has to follow, because the
// test class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestDlgSplash)
#include "tst_dlgSplash.moc"
