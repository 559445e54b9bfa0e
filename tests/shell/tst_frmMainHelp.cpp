// Help and Exit of the main window, offscreen.
#include "shell/EmptyLibraryWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

using namespace brinvale;
using namespace brinvale::test;

class TestFrmMainHelp : public QObject {
    Q_OBJECT
private slots:
    void helpAndExit();
};

void TestFrmMainHelp::helpAndExit() {
    EmptyLibraryWindow s;
    ModBrinvale& m = s.m;
    ScriptedPrompter& prompter = s.prompter;
    FakeDesktop& desktop = s.desktop;
    frmMain& w = *s.w;

    // No help files lie beside the test program.
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/Brinvale.pdf"));
    prompter.Expect("The help file has not been installed", Answer::OK);
    prompter.Expect("The help file has not been installed", Answer::OK);
    w.mnuHelpFile->trigger();
    w.mnuNewFeatures->trigger();
    QVERIFY(prompter.AllAnswered());
    QVERIFY(prompter.unexpected.isEmpty());
    QVERIFY(desktop.opened.isEmpty());

    // Exit is the File menu's last entry; without unsaved changes it ends at once, asking
    // nothing.
    emit w.mnuFile->aboutToShow();
    QCOMPARE(w.mnuFile->actions().last(), w.mnuExit);
    const int shown = prompter.shown.size();
    QVERIFY(!m.Dirty);
    bool ended = false;
    try {
        w.mnuExit_Click();
    } catch (const EndNowCalled& e) {
        ended = e.code == 0;
    }
    QVERIFY(ended);
    QCOMPARE(prompter.shown.size(), shown);
}

QTEST_MAIN(TestFrmMainHelp)
#include "tst_frmMainHelp.moc"
