/*
 * Checks that preferences, files and settings survive restarts, damage, a full disk and killed
 * writes. `Storage` brings up the services and a path, and a restart is played by opening another
 * `Preferences` on the same path. `FullDisk` makes real writes fail through a limit on file size
 * that holds for the whole process, so it is kept in a narrow scope.
 */
#include "Engine/Core/Services.h"
#include "Engine/Core/Settings.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Engine/Storage/Preferences.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace Engine;

namespace
{
class Storage : public testing::Test
{
protected:
    Services World;
    const std::string Path = Folders::Data("store.db");
};

/// While it lives, no file can grow beyond 64 KiB.
class FullDisk
{
public:
    // By default SIGXFSZ would end the process; when it is ignored, a write past the limit fails
    // with an error that the code under test can report.
    FullDisk() : _handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &_before);
        // Only the soft limit is lowered, as an unprivileged process could not raise the hard one
        // again.
        const rlimit small = {64 << 10, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }

    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _handler);
    }

private:
    void (*_handler)(int);
    rlimit _before{};
};
} // namespace

TEST_F(Storage, PreferencesKeepTheirTypesAcrossARestart)
{
    // The length is given because the text would otherwise end at the zero byte; it is five, as
    // `é` takes two bytes in UTF-8.
    const std::string text("a'\0é", 5);
    {
        Preferences store(Path);
        store.SetInt("int", 0);
        store.SetFloat("float", 2);
        store.SetString("text", text);
        store.SetString("gone", "x");
        store.Save();
        store.DeleteKey("gone");
    }
    const Preferences store(Path);
    EXPECT_EQ(store.GetInt("int", 9), 0);
    EXPECT_EQ(store.GetFloat("float"), 2);
    EXPECT_EQ(store.GetInt("float", 9), 9);
    EXPECT_EQ(store.GetString("text"), text);
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(Storage, AnUnreadableStoreIsSetAside)
{
    const std::string garbage(4096, 'x');
    Files::Write(Path, garbage);
    Preferences(Path).SetInt("a", 1);
    EXPECT_EQ(Files::Read(Path + ".unreadable"), garbage);
    EXPECT_EQ(Preferences(Path).GetInt("a"), 1);
}

TEST_F(Storage, AFullDiskLosesNothingStored)
{
    const std::string big(1 << 20, 'x');
    const std::string file = Folders::Cache("new/file");
    Preferences store(Path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save() && Files::Write(file, "old"));
    store.SetInt("a", 2);
    store.SetString("big", big);
    {
        const FullDisk full;
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(Files::Write(file, big));
    }
    EXPECT_EQ(Files::Read(file), "old");
    EXPECT_EQ(Files::List(Files::FolderOf(file)).size(), 1);
    // A number this small would have fit, but it is not stored apart from `big`: the file still
    // says 1, and `store` keeps the 2 for the next save.
    EXPECT_EQ(Preferences(Path).GetInt("a"), 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Preferences(Path).GetInt("a"), 2);
}

TEST_F(Storage, AWriteClearsTheDraftsOfKilledWritesOfTheSameFileOnly)
{
    const std::string file = Folders::Data("device.key");
    const std::vector<std::string> stale = {file + ".0123456789ab.tmp", file + ".ABCDEF012345.tmp"};
    // Near misses: another file whose name begins the same, a middle part that is not twelve hex
    // digits, and an ending after `.tmp`.
    const std::vector<std::string> others = {Folders::Data("device.keys.0123456789ab.tmp"), file + ".notes.tmp",
                                             file + ".0123456789ab.tmp.bak"};
    for (const std::string& path : stale)
        ASSERT_TRUE(Files::Write(path, "half"));
    for (const std::string& path : others)
        ASSERT_TRUE(Files::Write(path, "keep"));

    ASSERT_TRUE(Files::Write(file, "whole"));
    EXPECT_EQ(Files::Read(file), "whole");
    for (const std::string& path : stale)
        EXPECT_FALSE(Files::Exists(path)) << path;
    for (const std::string& path : others)
        EXPECT_EQ(Files::Read(path), "keep") << path;
}

TEST_F(Storage, SettingsAreOverriddenWholeOrNotAtAll)
{
    Settings& settings = Settings::Current();
    Files::Write(Path, R"({"sandbox.host": "localhost:1"})");
    EXPECT_EQ(settings.OverrideFromFile(Path), std::nullopt);
    EXPECT_EQ(settings.OverrideFromText("window.width=500"), std::nullopt);
    // Success gives `std::nullopt` and failure a message. The valid width of 1 is turned down
    // along with the unknown name, so 500 still stands below.
    EXPECT_EQ(settings.Override({{"window.width", 1}, {"wndow", 2}}), "Unknown setting \"wndow\"");
    EXPECT_EQ(settings.OverrideFromText("window.width=1.5"), "The setting \"window.width\" must be a whole number");
    EXPECT_EQ(Settings::Int("window.width"), 500);
    EXPECT_EQ(Settings::Text("api.baseUrl"), "http://localhost:1/api/v1");
}
