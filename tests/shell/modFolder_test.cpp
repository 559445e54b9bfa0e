/*
 * Checks the choice of a folder: what comes back from the chooser, which folders count as the
 * system's, and where browsing for a library starts. The browse tests queue one chooser answer
 * before each call and afterwards look at what the scripted prompter recorded. The other two test
 * plain functions from path to result.
 */
#include "shell/modFolder.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace brinvale;
using namespace brinvale::test;

namespace {

struct Browse : ::testing::Test {
    ScriptedPrompter prompter;
    FakeDesktop desktop;
    // Built from the two members above, so it has to stay declared after them.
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
    for (const Case& c : cases) {
        prompter.ExpectFolder(c.chooserGives);
        EXPECT_EQ(BrowseForFolder(prompter, errors, 0, "/start", "Choose the macro library folder"),
                  c.result)
            << c.chooserGives;
    }
    EXPECT_TRUE(prompter.AllAnswered());
    // A choice without a local path ends like a cancel, with no message to the user.
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Browse, HandsTitleAndStartFolderUnchanged) {
    prompter.ExpectFolder("");
    BrowseForFolder(prompter, errors, 0, "/no/such/folder", "Choose the library to import");
    prompter.ExpectFolder("");
    BrowseForFolder(prompter, errors, 0, "", "Choose the folder containing the libraries to import");
    // A start folder that does not exist and an empty one both reach the chooser as given, neither
    // checked nor replaced.
    EXPECT_EQ(prompter.folderStarts, (QStringList{"/no/such/folder", ""}));
}

TEST(IsSystemFolder, RootAndSystemTreesOnly) {
    for (const char* s : {"/", "/usr", "/usr/bin", "/usr/local", "/etc", "/opt/app", "/var/lib"})
        EXPECT_TRUE(IsSystemFolder(s)) << s;
    // Whole path parts are compared: /usrdata begins with the letters of /usr but is not inside
    // it.
    for (const char* s : {"/home", "/home/ann", "/tmp/x", "/usrdata", "/media/stick", ""})
        EXPECT_FALSE(IsSystemFolder(s)) << s;
}

TEST(LibraryBrowseStart, ParentOfTheProgramFolderUnlessASystemFolder) {
    EXPECT_EQ(LibraryBrowseStart("/home/ann/apps/brinvale"), "/home/ann/apps");
    EXPECT_EQ(LibraryBrowseStart("/home/ann/apps/brinvale/"), "/home/ann/apps");
    EXPECT_EQ(LibraryBrowseStart("/usr/bin"), QDir::homePath());        // parent /usr
    // The parent /opt/brinvale is not itself a top system folder, but it lies below /opt, which is
    // enough to fall back to the home folder.
    EXPECT_EQ(LibraryBrowseStart("/opt/brinvale/bin"), QDir::homePath());
    EXPECT_EQ(LibraryBrowseStart("/brinvale"), QDir::homePath());       // parent is the root
}

}  // namespace
