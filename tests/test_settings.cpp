// The program's settings file: where it lives, what reads as a setting and what is
// passed over, and writing it whole without losing the other settings.
#include "platform/Settings.h"
#include "tests/Fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable, or unsets it for nothing, until the test ends.
class Environment {
public:
    // Name is kept as a pointer, not copied, so the text must outlive the object; string literals
    // do.
    Environment(const char* Name, const std::optional<std::string>& Value) : Name(Name) {
        // The old value is copied before Set runs, because the pointer from getenv may no longer
        // be valid once the variable changes.
        if (const char* Old = std::getenv(Name))
            Previous = Old;
        Set(Value);
    }
    // Puts the old value back, or unsets the variable if it was not set before. Guards on the same
    // name may be nested, since they are undone in reverse order.
    ~Environment() { Set(Previous); }
    // A copy would restore the variable a second time, possibly after a later guard had set it.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    // Tells an empty value from none: an empty string is set as such, while nullopt removes the
    // variable.
    void Set(const std::optional<std::string>& Value) const {
        if (Value)
            ::setenv(Name, Value->c_str(), 1);
        else
            ::unsetenv(Name);
    }

    const char* Name;
    // Stays empty when the variable did not exist, which makes the destructor unset it.
    std::optional<std::string> Previous;
};

// An absolute XDG_CONFIG_HOME wins. Unset, empty or relative, it gives way to .config under HOME,
// and if HOME is missing or relative too, the file name is empty.
TEST(Settings, LiveInTheUsersConfigurationFolder) {
    struct Case {
        std::optional<std::string> ConfigHome;
        std::optional<std::string> Home;
        std::string Expected;
    };
    // clang-format off
    const Case Cases[] = {
        {"/config",   "/home/hra", "/config/zarivet/zarivet.conf"},
        {std::nullopt, "/home/hra", "/home/hra/.config/zarivet/zarivet.conf"},
        {"",          "/home/hra", "/home/hra/.config/zarivet/zarivet.conf"},
        // A relative folder is no configuration folder: it would depend on where the game runs.
        {"config",    "/home/hra", "/home/hra/.config/zarivet/zarivet.conf"},
        {std::nullopt, std::nullopt, ""},
        {"config",    "hra",       ""},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Expected);
        // Both guards end with each pass of the loop, so no case sees the variables of the one
        // before.
        const Environment Config("XDG_CONFIG_HOME", Each.ConfigHome);
        const Environment Home("HOME", Each.Home);
        EXPECT_EQ(SettingsFileName(), Each.Expected);
    }
}

class SettingsFile : public testing::Test {
protected:
    // Points the settings at a folder of the test's own, so the real ones of whoever runs it are
    // neither read nor changed.
    SettingsFile() : Config("XDG_CONFIG_HOME", Folder.Path + "/config") {
        fs::create_directories(Folder.Path + "/config/zarivet");
    }

    void Write(const std::string& Bytes) const { Folder.Write(Path, Bytes); }
    std::string Read() const { return Folder.Read(Path); }

    // Relative to the work folder. The tests also hand it straight to system calls, so the work
    // folder has to be the current one.
    const std::string Path = "config/zarivet/zarivet.conf";
    // Declared before Config, whose value is built from Folder.Path. Members are destroyed in
    // reverse, so the variable is restored before the folder object ends.
    WorkFolder Folder;
    Environment Config;
};

// Zoom is nullopt where nothing is set and an empty string for "zoom=", so the two must stay
// distinct. The binary case gives its length, 9, because the text would otherwise stop at the zero
// byte. The size limit is inclusive: 7 bytes of setting and MaxSettingsBytes - 7 of filler are
// still read.
TEST_F(SettingsFile, ReadsNameEqualsValueLinesAndPassesOverTheRest) {
    struct Case {
        std::string Name;
        std::string Bytes;
        std::optional<std::string> Zoom;
    };
    // clang-format off
    const Case Cases[] = {
        {"one line",                   "zoom=2\n",                    "2"},
        {"no line break",              "zoom=3",                      "3"},
        {"spaces and a carriage return", "  zoom = 3 \r\n",           "3"},
        {"comments and others",        "# hra\ncolour=blue\nzoom=1\n", "1"},
        {"the last of two",            "zoom=2\nzoom=4\n",            "4"},
        {"a line that is no setting",  "[General]\nzoom=2\n",         "2"},
        {"any value is read as it is", "zoom=2x\n",                   "2x"},
        {"an empty value",             "zoom=\n",                     ""},
        {"not set",                    "colour=blue\n",               std::nullopt},
        {"a name alone",               "zoom\n",                      std::nullopt},
        {"a name with a space",        "zo om=2\n",                   std::nullopt},
        {"a commented setting",        "#zoom=2\n",                   std::nullopt},
        {"an empty file",              "",                            std::nullopt},
        {"binary",                     std::string("zoom=2\n\0\x01", 9), std::nullopt},
        {"larger than a settings file", "zoom=2\n" + std::string(MaxSettingsBytes, '#'), std::nullopt},
        {"as large as one may be",     "zoom=2\n" + std::string(MaxSettingsBytes - 7, '#'), "2"},
    };
    // clang-format on
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        Write(Each.Bytes);
        EXPECT_EQ(ReadSetting("zoom"), Each.Zoom);
    }
}

TEST_F(SettingsFile, WhatCannotBeReadIsNoSettings) {
    EXPECT_EQ(ReadSetting("zoom"), std::nullopt) << "no file";

    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
    EXPECT_EQ(ReadSetting("zoom"), std::nullopt) << "a pipe, which must not hang the start";
    fs::remove(Path);

    fs::create_directory(Path);
    EXPECT_EQ(ReadSetting("zoom"), std::nullopt) << "a folder";
    EXPECT_FALSE(WriteSetting("zoom", "2")) << "a folder is not replaced";
    fs::remove(Path);

    Write("zoom=2\n");
    ASSERT_EQ(::chmod(Path.c_str(), 0), 0);
    // Root can read a file whatever its mode, so the check must run as an ordinary user. That user
    // is made the owner along the whole path, which leaves the file's mode of 0 as the only
    // obstacle.
    if (geteuid() == 0) {
        ASSERT_EQ(::chown(Folder.Path.c_str(), AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
        for (const char* Inside : {"config", "config/zarivet", "config/zarivet/zarivet.conf"})
            ASSERT_EQ(::chown(Inside, AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
    const AsOrdinaryUser User;
    EXPECT_EQ(ReadSetting("zoom"), std::nullopt) << "a file the player may not read";
}

TEST_F(SettingsFile, AreWrittenWholeKeepingTheOtherSettings) {
    Write("# hra\ncolour = blue\nzoom=3\n[General]\nsound=off\n");
    EXPECT_TRUE(WriteSetting("zoom", "2"));
    // The file is rebuilt from the settings that were read: the comment and the section line are
    // gone, the spaces around the equals sign too, and the setting just written comes last.
    EXPECT_EQ(Read(), "colour=blue\nsound=off\nzoom=2\n");
    EXPECT_EQ(ReadSetting("zoom"), "2");
    EXPECT_EQ(ReadSetting("colour"), "blue");
    // No temporary file may stay beside the settings after a successful write.
    EXPECT_TRUE(TemporaryFilesOf("zarivet.conf").empty());

    Write(std::string("\0\0garbage", 9));
    EXPECT_TRUE(WriteSetting("zoom", "1"));
    EXPECT_EQ(Read(), "zoom=1\n") << "a damaged file is replaced";

    // A line break in the value would add a second setting, and a name with a space would not be
    // read back. Both are refused with the file left as it was.
    EXPECT_FALSE(WriteSetting("zoom", "1\nsound=on"));
    EXPECT_FALSE(WriteSetting("zo om", "1"));
    EXPECT_EQ(Read(), "zoom=1\n");
}

TEST_F(SettingsFile, MakeTheirFoldersPrivateToThePlayer) {
    // Hides the fixture's guard of the same name and points to a folder with none of its levels
    // made yet, so the write has to create all three.
    const Environment Config("XDG_CONFIG_HOME", Folder.Path + "/new/config");
    EXPECT_TRUE(WriteSetting("zoom", "2"));
    EXPECT_EQ(Folder.Read("new/config/zarivet/zarivet.conf"), "zoom=2\n");
    for (const char* Made : {"new", "new/config", "new/config/zarivet"}) {
        struct stat Status {};
        ASSERT_EQ(::stat(Made, &Status), 0) << Made;
        // The mask drops the file type bits and leaves the permissions: 0700 gives access to the
        // owner alone.
        EXPECT_EQ(Status.st_mode & 0777, 0700u) << Made;
    }
}

// The first settings saved as root in a player's home (sudo scripts/play) leave the
// folders made and the file the player's: his own starts go on keeping theirs.
TEST_F(SettingsFile, MadeAsRootInAPlayersHomeTheyAreThePlayers) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    constexpr unsigned Player = AsOrdinaryUser::Id;
    // A group number different from the user's, so that mixing up the two would show.
    constexpr unsigned Group = Player - 2;
    // Lets the ordinary user pass through the work folder to reach the home inside it.
    ASSERT_EQ(::chmod(Folder.Path.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir("home", 0750), 0);
    ASSERT_EQ(::chown("home", Player, Group), 0);
    // With this variable unset, the settings go under HOME, the folder that belongs to the player.
    const Environment Config("XDG_CONFIG_HOME", std::nullopt);
    const Environment Home("HOME", Folder.Path + "/home");
    EXPECT_TRUE(WriteSetting("zoom", "2"));
    for (const char* Made :
         {"home/.config", "home/.config/zarivet", "home/.config/zarivet/zarivet.conf"}) {
        struct stat Status {};
        // lstat looks at the entry itself and would not follow a link to some other owner.
        ASSERT_EQ(::lstat(Made, &Status), 0) << Made;
        EXPECT_EQ(Status.st_uid, Player) << Made;
        EXPECT_EQ(Status.st_gid, Group) << Made;
    }
    // From here on the test acts as the player: reading needs the file to be his, and adding a
    // setting needs the folder to let him write.
    const AsOrdinaryUser User;
    EXPECT_EQ(ReadSetting("zoom"), "2");
    EXPECT_TRUE(WriteSetting("sound", "off"));
    EXPECT_EQ(Folder.Read("home/.config/zarivet/zarivet.conf"), "zoom=2\nsound=off\n");
}

TEST_F(SettingsFile, AFailedWriteIsToldAndChangesNothing) {
    Write("zoom=3\n");
    if (geteuid() == 0) {
        for (const char* Each : {".", "config", "config/zarivet", "config/zarivet/zarivet.conf"})
            ASSERT_EQ(::chown(Each, AsOrdinaryUser::Id, AsOrdinaryUser::Id), 0);
    }
    // Takes away the right to create or replace entries in the folder, while the player can still
    // enter and list it.
    ASSERT_EQ(::chmod("config/zarivet", 0500), 0);
    {
        // The block ends the ordinary user's part before the file is compared.
        const AsOrdinaryUser User;
        EXPECT_FALSE(WriteSetting("zoom", "2")) << "a folder the player may not write";
    }
    EXPECT_EQ(Read(), "zoom=3\n");

    Folder.Write("file", "");
    // The configuration folder's path names a plain file, so no folder can be made beneath it.
    const Environment Config("XDG_CONFIG_HOME", Folder.Path + "/file");
    EXPECT_FALSE(WriteSetting("zoom", "2")) << "a file where the folder belongs";
    // Unsets the variable over the guard above. With HOME gone as well there is no file name to
    // write to, and the call must report failure.
    const Environment Nowhere("XDG_CONFIG_HOME", std::nullopt);
    const Environment NoHome("HOME", std::nullopt);
    EXPECT_FALSE(WriteSetting("zoom", "2")) << "no configuration folder";
}

} // namespace
