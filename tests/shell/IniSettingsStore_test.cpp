#include "shell/IniSettingsStore.h"

#include "SecondVolume.h"
#include "TempConfig.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brinvale;
using namespace brinvale::test;

TEST(IniSettingsStore, LivesUnderTheConfigurationFolder) {
    TempConfig config;
    EXPECT_EQ(IniSettingsStore::DefaultFilePath(), config.settingsFile());
    IniSettingsStore store;
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "library", "Club"));
    EXPECT_TRUE(QFile::exists(config.settingsFile()));

    // A relative XDG_CONFIG_HOME is not a valid one: the default ~/.config is used instead.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    // The variable is changed after the first call, so this also shows that the path is worked out
    // anew for each call and not remembered.
    EXPECT_EQ(IniSettingsStore::DefaultFilePath(),
              QDir::homePath() + "/.config/Kop Bridge Scorer/settings.ini");
}

TEST(IniSettingsStore, NamesCompareWithoutCaseAndKeepTheirFirstCase) {
    TempConfig config;
    IniSettingsStore store;
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "Brinvale", "AutoLaunch", "True"));
    // The other spelling of the application and any case of section and key reach the same value.
    EXPECT_EQ(store.Get("KOP Bridge Scorer", "BRINVALE", "autolaunch"), "True");
    // This must find the existing entry and change its value in place. Treating the names as new
    // would leave two sections or two keys that differ only in case.
    ASSERT_TRUE(store.Set("KOP Bridge Scorer", "brinvale", "AUTOLAUNCH", "False"));
    EXPECT_EQ(store.Get("Kop Bridge Scorer", "Brinvale", "AutoLaunch"), "False");

    // The application name is not part of the content; it appears only in the path of the file.
    EXPECT_EQ(ReadBytes(config.settingsFile()), QByteArray("[Brinvale]\r\nAutoLaunch=False\r\n"));
    // Another program's settings are not this store's.
    EXPECT_FALSE(store.Get("Other Program", "Brinvale", "AutoLaunch"));
    EXPECT_FALSE(store.Set("Other Program", "Brinvale", "AutoLaunch", "True"));
}

// Nothing is escaped or trimmed: backslashes and outer blanks come back as they went in. The value
// containing "a=b" is stored under k3, so its line has two equals signs and only the first may end
// the key. An empty value is a value too and differs from a missing key.
TEST(IniSettingsStore, ValuesAreRawTextAndOnDiskAtOnce) {
    TempConfig config;
    const QString values[] = {"C:\\Bridge\\Lib\\", "/home/x/My Libraries/", " two  blanks ",
                              "a=b;c#d [e]", QString::fromUtf8("Bj\xc3\xb6rk \xe2\x99\xa0"), ""};
    int i = 0;
    {
        IniSettingsStore writer;
        for (const QString& v : values)
            ASSERT_TRUE(writer.Set("Kop Bridge Scorer", "macro", "k" + QString::number(i++), v));
    }
    // A store made afterwards sees every value: each Set wrote the file.
    IniSettingsStore reader;
    // The keys are numbered k0 to k5 in the order of the values, so the counter has to start again
    // for reading.
    i = 0;
    for (const QString& v : values)
        EXPECT_EQ(reader.Get("Kop Bridge Scorer", "macro", "k" + QString::number(i++)), v);
    EXPECT_FALSE(reader.Get("Kop Bridge Scorer", "macro", "missing"));
    EXPECT_FALSE(reader.Get("Kop Bridge Scorer", "nosection", "k0"));
}

// The three inputs hold the same settings, and the LF one also lacks the final line end. After one
// Set they must give identical files, with CR LF throughout and the new key at the end of its own
// section, before [Brinvale].
TEST(IniSettingsStore, ReadsEveryLineEndAndWritesCrLf) {
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"CR LF", "[macro]\r\nlibrary=Club\r\n[Brinvale]\r\nEditMethod=0\r\n"},
        {"LF", "[macro]\nlibrary=Club\n[Brinvale]\nEditMethod=0"},
        {"CR", "[macro]\rlibrary=Club\r[Brinvale]\rEditMethod=0\r"},
    };
    for (const Case& c : cases) {
        TempConfig config;
        // Nothing has been stored yet, so the folder for the hand-made file has to be created
        // first.
        QDir().mkpath(QFileInfo(config.settingsFile()).path());
        WriteBytes(config.settingsFile(), c.bytes);
        IniSettingsStore store;
        EXPECT_EQ(store.Get("KOP Bridge Scorer", "MACRO", "Library"), "Club") << c.name;
        EXPECT_EQ(store.Get("KOP Bridge Scorer", "brinvale", "editmethod"), "0") << c.name;
        ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "filelocation", "/lib/")) << c.name;
        EXPECT_EQ(ReadBytes(config.settingsFile()),
                  QByteArray("[macro]\r\nlibrary=Club\r\nfilelocation=/lib/\r\n"
                             "[Brinvale]\r\nEditMethod=0\r\n"))
            << c.name;
    }
}

TEST(IniSettingsStore, RewriteKeepsCommentsAndOtherLines) {
    TempConfig config;
    QDir().mkpath(QFileInfo(config.settingsFile()).path());
    WriteBytes(config.settingsFile(), "; kept\r\n[Brinvale]\r\n# also kept\r\nShowStats=True\r\n\r\n"
                                      "[KWFont0]\r\nName=Arial\r\n");
    IniSettingsStore store;
    ASSERT_TRUE(store.Set("KOP Bridge Scorer", "Brinvale", "ShowMakeable", "False"));
    // The new key follows the last entry of its section and comes before the blank line, which
    // goes on separating the section from the next one.
    EXPECT_EQ(ReadBytes(config.settingsFile()),
              QByteArray("; kept\r\n[Brinvale]\r\n# also kept\r\nShowStats=True\r\n"
                         "ShowMakeable=False\r\n\r\n[KWFont0]\r\nName=Arial\r\n"));
}

// Each of these would be read back as something else. A line break would start a new line, an
// equals sign in the key would end it early, a key starting with [ would look like a section, and
// a ] would close the section name too soon. Empty names and a NUL character are refused as well.
TEST(IniSettingsStore, RefusesWhatTheFileCannotHoldAndLeavesItAlone) {
    TempConfig config;
    IniSettingsStore store;
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "library", "Club"));
    const QByteArray before = ReadBytes(config.settingsFile());
    struct Case { const char* section; const char* key; QString value; };
    const Case cases[] = {
        {"macro", "library", "two\nlines"}, {"macro", "library", "cr\rhere"},
        {"macro", "a=b", "x"},              {"macro", "[x", "x"},
        {"ma]cro", "k", "x"},               {"", "k", "x"},
        {"macro", "", "x"},                 {"macro", "k", QString("nul") + QChar(0)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(store.Set("Kop Bridge Scorer", c.section, c.key, c.value)) << c.key;
    EXPECT_EQ(ReadBytes(config.settingsFile()), before);
}

// A failed write is reported by the return value. The value must not be readable afterwards
// either, so a caller does not see a setting that would be gone at the next start.
TEST(IniSettingsStore, FailedWriteReportsFalse) {
    TempConfig config;
    // A folder where the file should be: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(config.settingsFile()));
    IniSettingsStore store;
    EXPECT_FALSE(store.Set("Kop Bridge Scorer", "macro", "library", "Club"));
    EXPECT_FALSE(store.Get("Kop Bridge Scorer", "macro", "library"));
    EXPECT_TRUE(QFileInfo(config.settingsFile()).isDir());
}

// On a full disk the value the file already holds (the window stores the library's name at each
// start) still counts as stored; a new one is refused, and the file stays whole.
TEST(IniSettingsStore, AFullDiskLeavesTheFileWhole) {
    SecondVolume vol("1m");
    if (!vol.ok()) GTEST_SKIP() << "no small file system can be mounted here";
    IniSettingsStore store(vol.path() + "/settings.ini");
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "library", "Club"));
    const QByteArray before = ReadBytes(vol.path() + "/settings.ini");
    ASSERT_TRUE(vol.Fill());
    EXPECT_TRUE(store.Set("Kop Bridge Scorer", "macro", "library", "Club"));
    EXPECT_TRUE(store.Set("Kop Bridge Scorer", "MACRO", "Library", "Club"));
    EXPECT_FALSE(store.Set("Kop Bridge Scorer", "macro", "library", "Teach"));
    EXPECT_EQ(ReadBytes(vol.path() + "/settings.ini"), before);
    EXPECT_EQ(store.Get("Kop Bridge Scorer", "macro", "library"), "Club");
}

// Settings kept elsewhere and linked into place (managed dotfiles) stay where the link points.
TEST(IniSettingsStore, ALinkedFileIsWrittenWhereItPoints) {
    TempConfig config;
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath("settings.ini");
    WriteBytes(real, "[macro]\r\nlibrary=Club\r\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(config.settingsFile()).path()));
    ASSERT_TRUE(QFile::link(real, config.settingsFile()));
    IniSettingsStore store;
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "library", "Teach"));
    EXPECT_TRUE(QFileInfo(config.settingsFile()).isSymLink());
    EXPECT_EQ(ReadBytes(real), QByteArray("[macro]\r\nlibrary=Teach\r\n"));
}

// A settings file that is a pipe or a link to a device must not hang the start or fill memory:
// it reads as no settings and is never written through.
TEST(IniSettingsStore, SpecialFilesReadAsNoSettings) {
    // The two kinds fail in different ways: opening a pipe for reading normally waits until
    // someone opens it for writing, and /dev/zero never comes to an end of file.
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        TempConfig config;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(config.settingsFile()).path()));
        if (QByteArray(kind) == "fifo")
            ASSERT_EQ(::mkfifo(QFile::encodeName(config.settingsFile()).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link("/dev/zero", config.settingsFile()));
        IniSettingsStore store;
        EXPECT_FALSE(store.Get("Kop Bridge Scorer", "macro", "library"));
        EXPECT_FALSE(store.Set("Kop Bridge Scorer", "macro", "library", "Club"));
    }
}

// Storing the value a key already holds leaves the file as it is: no rewrite, no sync.
TEST(IniSettingsStore, SameValueAgainLeavesTheFileAlone) {
    TempConfig config;
    IniSettingsStore store;
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "library", "Club"));
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(config.settingsFile()).constData(), &st) == 0 ? st.st_ino
                                                                                       : 0;
    };
    const auto first = inode();
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(store.Set("KOP Bridge Scorer", "MACRO", "Library", "Club"));
    EXPECT_EQ(inode(), first);
    // Another value, or the same value under another key, is written.
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "library", "club"));
    EXPECT_NE(inode(), first);
    EXPECT_EQ(store.Get("Kop Bridge Scorer", "macro", "library"), "club");
    const auto second = inode();
    ASSERT_TRUE(store.Set("Kop Bridge Scorer", "macro", "filelocation", "club"));
    EXPECT_NE(inode(), second);
    EXPECT_EQ(ReadBytes(config.settingsFile()),
              QByteArray("[macro]\r\nlibrary=club\r\nfilelocation=club\r\n"));
}
