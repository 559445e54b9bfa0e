/*
 * Checks how a folder is asked for: the user's choice comes back as a local path or as an empty
 * string, and the chooser starts in the folder chosen last while that exists. The prompter is
 * scripted before each call and records what it was asked, which the tests compare afterwards.
 */
#include "shell/modFolder.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Browse : ::testing::Test {
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    ErrorReporter errors{prompter, desktop};
};

TEST_F(Browse, ReturnsTheChoiceWithoutAFinalSlash) {
    struct Case {
        const char* chooserGives;
        const char* result;
    };
    const Case cases[] = {
        {"", ""},                              // cancelled
        {"/home/ann/bridge", "/home/ann/bridge"},
        {"/home/ann/bridge/", "/home/ann/bridge"},
        {"/", "/"},                            // the root keeps its separator
        {"file:///home/ann/club", "/home/ann/club"},
        {"smb://server/share", ""},            // no local path: as cancelled
        {"file://server/share", ""},
        {"relative/folder", ""},
    };
    // The cases share one prompter, so each has to use up its own scripted answer; one left over
    // would fail the AllAnswered check below.
    for (const Case& c : cases) {
        prompter.ExpectFolder(c.chooserGives);
        EXPECT_EQ(BrowseForFolder(prompter, errors, 0, "/start", "Choose the macro library folder"),
                  c.result)
            << c.chooserGives;
    }
    EXPECT_TRUE(prompter.AllAnswered());
    // Unusable answers are turned down without a message.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Browse, HandsTitleAndStartFolderUnchanged) {
    prompter.ExpectFolder("");
    BrowseForFolder(prompter, errors, 0, "/no/such/folder", "Choose the library to import");
    prompter.ExpectFolder("");
    BrowseForFolder(prompter, errors, 0, "", "Choose the folder containing the libraries to import");
    EXPECT_EQ(prompter.folderStarts, (QStringList{"/no/such/folder", ""}));
}

TEST(FolderBrowseStart, LastChosenFolderWhileItExistsElseHome) {
    QTemporaryDir dir;
    struct Case {
        QString lastChosen;
        QString start;
    };
    const Case cases[] = {
        {"", QDir::homePath()},                          // nothing chosen yet
        {dir.path(), dir.path()},                        // the folder chosen last
        {dir.path() + "/gone", QDir::homePath()},        // since removed
        {dir.path() + "/001.txt", QDir::homePath()},     // no folder
    };
    // Written after the table, which holds just its path, but before the loop, where that path has
    // to name an existing file for the last case to differ from the one above it.
    WriteBytes(dir.path() + "/001.txt", "x");
    for (const Case& c : cases) EXPECT_EQ(FolderBrowseStart(c.lastChosen), c.start) << qPrintable(c.lastChosen);
}

}  // namespace
