/*
 * Checks the version arithmetic and text, and the opening of a help file, with a scripted prompter
 * and a fake desktop in place of real dialogs and viewers. The help test is one sequence: the list
 * of messages shown keeps growing through it, so each count includes the messages before it.
 */
#include "shell/modStartUp.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

TEST(StartUp, VersionNumberAndText) {
    EXPECT_EQ((ProgramVersion{1, 20, 0}.Number()), 12000);
    // The parts weigh 10000, 100 and 1: 2 * 10000 + 3 * 100 + 7 = 20307. The text below pads the
    // last part to two digits, so 7 reads 07 while 3 stays 3.
    EXPECT_EQ((ProgramVersion{2, 3, 7}.Number()), 20307);
    EXPECT_EQ(VersionText({1, 20, 0}), "Version 1.20.00");
    EXPECT_EQ(VersionText({2, 3, 7}), "Version 2.3.07");
    // The program is this release.
    EXPECT_EQ(ProgramVersion{}.Number(), 12000);
}

TEST(OpenHelpFile, MissingFileIsToldAndPresentFileIsOpened) {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    for (const char* name : {"Brinvale.pdf", "BrinvaleLatest.pdf"}) {
        prompter.Expect("The help file has not been installed", Answer::OK);
        OpenHelpFile(prompter, desktop, dir.path(), name);
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
    EXPECT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(prompter.unexpected.isEmpty());

    // A folder of that name is no help file.
    QDir(dir.path()).mkdir("BrinvaleLatest.pdf");
    prompter.Expect("The help file has not been installed", Answer::OK);
    OpenHelpFile(prompter, desktop, dir.path(), "BrinvaleLatest.pdf");
    EXPECT_TRUE(desktop.opened.isEmpty());

    QFile f(dir.filePath("Brinvale.pdf"));
    // An empty file is enough here: its presence as a file decides, not its content.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Opened: no message.
    OpenHelpFile(prompter, desktop, dir.path(), "Brinvale.pdf");
    EXPECT_EQ(desktop.opened, QStringList{dir.filePath("Brinvale.pdf")});
    EXPECT_EQ(prompter.shown.size(), 3);
    EXPECT_TRUE(prompter.AllAnswered());
    // No program for it: where the file is.
    desktop.openResult = false;
    prompter.Expect("No program on this computer opened the help file", Answer::OK);
    OpenHelpFile(prompter, desktop, dir.path(), "Brinvale.pdf");
    ASSERT_EQ(prompter.shown.size(), 4);
    EXPECT_TRUE(prompter.shown.last().endsWith(dir.filePath("Brinvale.pdf")));
    EXPECT_TRUE(prompter.AllAnswered());
}
