// A process killed at any moment of a save leaves each record whole: the one it last saved, or the one before.

#include "Engine/Core/Services.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Folders.h"
#include "Engine/Storage/Preferences.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Engine;

namespace
{
constexpr int Rounds = 40;
constexpr int MaxKillDelayMicroseconds = 25'000;
/// Large enough that a kill often lands inside a write.
constexpr std::size_t RecordBytes = 96 << 10;

// The records that the game keeps whole: the care record and the active order are one key each, the session is two
// keys saved together.
constexpr std::string_view CareKey = "PibboCare_0xabc";
constexpr std::string_view OrderKey = "Pibbo_ActiveOrder";
constexpr std::string_view AccessKey = "Pibbo_AccessToken";
constexpr std::string_view RefreshKey = "Pibbo_RefreshToken";

/// "<version>|" then filler then "|<version>", so that a cut or a mix of two versions shows.
std::string Record(std::string_view name, int version)
{
    const std::string mark = std::to_string(version);
    return mark + "|" + std::string(RecordBytes, name[0]) + "|" + mark;
}

/// The version of a whole record, or -1.
int VersionOf(std::string_view name, std::string_view text)
{
    int version = -1;
    std::from_chars(text.data(), text.data() + text.size(), version);
    return version >= 0 && text == Record(name, version) ? version : -1;
}

/// Saves new versions of every record until it is killed; it never returns. It writes a byte to `ready` once the
/// store is open, so that the time to the kill is spent saving, however slowly a loaded machine starts a process.
[[noreturn]] void SaveForEver(const std::string& store, const std::string& file, int ready)
{
    Preferences prefs(store);
    const char started = 1;
    if (write(ready, &started, 1) != 1)
        _exit(2);
    int version = std::max(0, VersionOf("care", prefs.GetString(CareKey)));
    while (true)
    {
        ++version;
        prefs.SetString(CareKey, Record("care", version));
        prefs.Save();
        prefs.SetString(OrderKey, Record("order", version));
        prefs.Save();
        prefs.SetString(AccessKey, Record("access", version));
        prefs.SetString(RefreshKey, Record("refresh", version));
        prefs.Save();
        Files::Write(file, Record("key", version), Files::Access::OwnerOnly);
    }
}

class SaveKill : public testing::Test
{
protected:
    /// Starts a saver and kills it after `delay`.
    void SaveAndKill(std::chrono::microseconds delay)
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForEver(Store, File, ready[1]);
        close(ready[1]);
        char started = 0;
        const bool wasReady = read(ready[0], &started, 1) == 1;
        close(ready[0]);
        if (wasReady)
            std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself with " << status;
    }

    Services World;
    const std::string Store = Folders::Data("preferences.db");
    const std::string File = Folders::Data("device.key");
};
} // namespace

TEST_F(SaveKill, EveryRecordIsWholeAfterAKillAtARandomMoment)
{
    std::mt19937 chance(20261228);
    std::uniform_int_distribution<int> delay(0, MaxKillDelayMicroseconds);
    std::map<std::string_view, int> last;
    for (int round = 0; round < Rounds; ++round)
    {
        SaveAndKill(std::chrono::microseconds(delay(chance)));
        const Preferences prefs(Store);
        const auto file = Files::Read(File);
        const std::map<std::string_view, int> now = {
            {"care", prefs.HasKey(CareKey) ? VersionOf("care", prefs.GetString(CareKey)) : 0},
            {"order", prefs.HasKey(OrderKey) ? VersionOf("order", prefs.GetString(OrderKey)) : 0},
            {"access", prefs.HasKey(AccessKey) ? VersionOf("access", prefs.GetString(AccessKey)) : 0},
            {"refresh", prefs.HasKey(RefreshKey) ? VersionOf("refresh", prefs.GetString(RefreshKey)) : 0},
            {"key", file ? VersionOf("key", *file) : 0},
        };
        for (const auto& [name, version] : now)
        {
            // -1 is a cut or mixed record; a version below the last one read is a saved record lost.
            ASSERT_GE(version, 0) << "round " << round << ": the " << name << " record is not whole";
            ASSERT_GE(version, last[name]) << "round " << round << ": the " << name << " record went back";
        }
        ASSERT_EQ(now.at("access"), now.at("refresh")) << "round " << round << ": the session is half saved";
        last = now;
    }
    EXPECT_GT(last["key"], 1) << "the saver never got far enough to be killed in a save";
    // The next write takes away the drafts that the killed ones left.
    ASSERT_TRUE(Files::Write(File, Record("key", last["key"] + 1)));
    for (const std::string& path : Files::List(Folders::Data()))
        EXPECT_FALSE(path.ends_with(".unreadable") || path.ends_with(".tmp")) << path;
}
