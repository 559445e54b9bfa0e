/*
 * Tests how a run-time error reaches the user and what the answer does. ErrorReporter::guarded()
 * runs a step, turns whatever it throws into one message for the prompter, and returns false if
 * the user chooses to go on. If the answer is No, it ends the program through the desktop.
 * FakeDesktop stands in for that end by throwing EndNowCalled, and the last test runs a child
 * program to see a real process end.
 */
#include "shell/Errors.h"

#include "TempConfig.h"
#include "shell/IniSettingsStore.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

TEST(ErrorReporter, MessageIsFiveLines) {
    EXPECT_EQ(ErrorReporter::MessageText("ModBrinvale", "Type mismatch", 13, 120),
              "ModBrinvale\r\nType mismatch\r\nError no. 13\r\nLine 120\r\n"
              "Do you wish to try to continue?");
    // Numbers are written in plain signed decimal, so a negative one keeps its minus sign, and a
    // line number of 0 is printed like any other.
    EXPECT_EQ(ErrorReporter::MessageText("frmMain", "Automation error", -2147221504, 0),
              "frmMain\r\nAutomation error\r\nError no. -2147221504\r\nLine 0\r\n"
              "Do you wish to try to continue?");
}

TEST(ErrorReporter, YesAbandonsOnlyTheFailedStep) {
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    ErrorReporter errors(prompter, desktop);
    prompter.Expect("Subscript out of range", Answer::Yes);

    int line = 0;
    bool innerRest = false, outerRest = false;
    const bool outerDone = errors.guarded("frmMain", [&] {
        // The inner step's failure is reported once, with the inner name; the outer step goes on.
        const bool innerDone = errors.guarded("ModBrinvale", [&] {
            // The report must name the line of the RaiseError call, so that line is noted just
            // above it. Nothing may be put between these two statements, or the expected number
            // will be off.
            line = __LINE__ + 1;
            RaiseError(Err::Subscript);
            innerRest = true;
        });
        EXPECT_FALSE(innerDone);
        outerRest = true;
    });
    EXPECT_TRUE(outerDone);
    EXPECT_FALSE(innerRest);
    EXPECT_TRUE(outerRest);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0], ErrorReporter::MessageText("ModBrinvale", "Subscript out of range",
                                                            9, line));
    EXPECT_EQ(prompter.titles[0], "Brinvale");
    EXPECT_EQ(prompter.buttonSets[0], Buttons::YesNo);
}

// Exceptions that did not come from RaiseError get error number 5. A std::exception supplies its
// own text, here "boom"; a thrown value without text, such as 42, gets the standard wording for
// that number.
TEST(ErrorReporter, OtherFailuresAreReportedToo) {
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    ErrorReporter errors(prompter, desktop);
    prompter.Expect("frmMain\r\nboom\r\nError no. 5", Answer::Yes);
    prompter.Expect("frmMain\r\nInvalid procedure call or argument\r\nError no. 5", Answer::Yes);
    EXPECT_FALSE(errors.guarded("frmMain", [] { throw std::runtime_error("boom"); }));
    EXPECT_FALSE(errors.guarded("frmMain", [] { throw 42; }));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.isEmpty());
}

// EndNowCalled leaves the inner guarded() and passes through the outer one. If the outer call
// treated it as one more failure, the user would be asked a second time and the program would go
// on.
TEST(ErrorReporter, NoEndsAtOnceWithoutASecondReport) {
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    ErrorReporter errors(prompter, desktop);
    prompter.Expect("Overflow", Answer::No);
    bool after = false;
    EXPECT_THROW(errors.guarded("frmMain", [&] {
                     errors.guarded("frmOptions", [] { RaiseError(Err::Overflow); });
                     after = true;
                 }),
                 EndNowCalled);
    EXPECT_FALSE(after);
    EXPECT_EQ(prompter.shown.size(), 1);
}

// The child's exit code tells the paths apart: 3 if its first setting could not be stored, 0 if it
// ran on after the error, and 1 if answering No ended it. It prints only after the error, so empty
// output confirms the last case.
TEST(ErrorReporter, NoEndsTheRealProcessWithTheSettingsOnDisk) {
    TempConfig config;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    child.setProcessEnvironment(env);
    child.start(QString(BRINVALE_CHILD_DIR) + "/ErrorReporter_child", {});
    ASSERT_TRUE(child.waitForFinished(60000)) << child.errorString().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 1);
    // Nothing after the report ran.
    EXPECT_EQ(child.readAllStandardOutput(), QByteArray());

    // Opened only after the child has ended, so the value can only have come from the disk.
    IniSettingsStore store;
    EXPECT_EQ(store.Get(SettingsApp, "macro", "library"), "Before the error");
}
