/*
 * Checks what the desktop program keeps in its data folder and what stops it from starting. The
 * Desktop tests begin with a running app and restart it, or drop a claim on the folder, to see
 * what outlasts a run. The AppStart tests build their own harness instead, because files and
 * settings must be in place before the launch. The command line is parsed without any app.
 */
#include "App/Application.h"
#include "App/CommandLine.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Desktop/LinkInbox.h"
#include "Platform/Host.h"
#include "Platform/KeyStore.h"
#include "Platform/Links.h"
#include "Tests/Support/App/Journey.h"

using namespace Testing;
using namespace Platform;
using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
using Desktop = Journey;

TEST_F(Desktop, SecretsAndTheDeviceIdOutlastARestart)
{
    const std::string id = Service<Host>().DeviceId();
    // The value is stored plain on purpose. Reading it through Credentials returns it and also
    // replaces it with a protected form, so the next check depends on that read having come first.
    Prefs::SetString("old", "hunter2");
    EXPECT_EQ(Credentials::Get("old"), "hunter2");
    EXPECT_THAT(Prefs::GetString("old"), Not(HasSubstr("hunter2"))) << "a plain value is stored again, protected";

    Restart();
    EXPECT_EQ(Credentials::Get("old"), "hunter2");
    EXPECT_EQ(Service<Host>().DeviceId(), id);
    using std::filesystem::perms;
    // The key file may be read and written by its owner and by nobody else, mode 600.
    EXPECT_EQ(std::filesystem::status(Folders::Data("device.key")).permissions(),
              perms::owner_read | perms::owner_write);
}

TEST_F(Desktop, AlteredOrForeignSecretsAreRefused)
{
    const std::string stored = Service<KeyStore>().Protect("token");
    std::string altered = stored;
    // The replacement depends on the character found, so the text is sure to change.
    altered[10] = altered[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(Service<KeyStore>().Reveal(altered), std::nullopt);
    EXPECT_EQ(Service<KeyStore>().Reveal(stored.substr(0, 9)), std::nullopt);

    // The key is replaced before the restart so that the next run starts with a different one. A
    // value protected under the old key then gives nullopt.
    Files::Write(Folders::Data("device.key"), "short");
    Restart();
    EXPECT_EQ(Service<KeyStore>().Reveal(stored), std::nullopt);
}

TEST_F(Desktop, SecondProgramHandsItsLinkToTheRunningOne)
{
    // Nobody has claimed the folder yet, so the send fails, and the link is not kept for later: it
    // is missing from what Take returns below.
    EXPECT_FALSE(LinkInbox::Send(Options.DataFolder, "pibbogo://lost"));
    const auto inbox = LinkInbox::Claim(Options.DataFolder);
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(LinkInbox::IsHeld(Options.DataFolder));
    EXPECT_FALSE(LinkInbox::Send(Options.DataFolder, "")) << "an empty link is not sent";

    // Longer than a pipe holds, so that nothing but a whole hand-over can carry them.
    const std::string longLink = "pibbogo://tx-result?note=" + std::string(70 * 1024, 'a');
    const std::string hugeLink = "pibbogo://music?x=" + std::string(1 << 20, 'b');
    for (const std::string* link : {&longLink, &hugeLink})
        EXPECT_TRUE(LinkInbox::Send(Options.DataFolder, *link));
    EXPECT_TRUE(LinkInbox::Send(Options.DataFolder, "pibbogo://hello"));
    // A hand-over killed while it was writing leaves only its draft, which nobody reads as a link.
    Files::Write(Folders::Data("links/0-1-0.link.0123456789ab.tmp"), "pibbogo://wallet-re");

    std::vector<std::string> heard;
    // The listener must be in place before the links are delivered.
    Service<Links>().OnLink.Subscribe(this, [&](const std::string& link) { heard.push_back(link); });
    // Take hands the links over in the order they were sent and empties the inbox, as the second
    // Take shows.
    for (const std::string& link : inbox->Take())
        DeliverLink(link);
    EXPECT_THAT(heard, ElementsAre(longLink, hugeLink, "pibbogo://hello"));
    EXPECT_TRUE(inbox->Take().empty());
}

TEST_F(Desktop, OneProgramHoldsTheDataFolderUntilItEnds)
{
    auto first = LinkInbox::Claim(Options.DataFolder);
    ASSERT_TRUE(first);
    EXPECT_FALSE(LinkInbox::Claim(Options.DataFolder)) << "a second program on the same folder";
    // Sent while the first claim holds, and deliberately not taken.
    ASSERT_TRUE(LinkInbox::Send(Options.DataFolder, "pibbogo://music"));

    // Dropping the claim frees the folder. From here a send fails until somebody claims it again.
    first.reset();
    EXPECT_FALSE(LinkInbox::IsHeld(Options.DataFolder));
    EXPECT_FALSE(LinkInbox::Send(Options.DataFolder, "pibbogo://late"));
    const auto next = LinkInbox::Claim(Options.DataFolder);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->Take().empty()) << "a link the ended app never read is not acted on by the next one";
    // The unread link is gone from the disk too, not just from the new inbox.
    EXPECT_TRUE(Files::List(Folders::Data("links")).empty());
}

TEST(AppStart, ATrackThatCannotBeWalkedStopsTheStartAndIsNamed)
{
    AppHarness app;
    const std::string garbled = Files::Combine(app.Options.DataFolder, "garbled.gpx");
    ASSERT_TRUE(Files::Write(garbled, "<gpx><trk></trk></gpx>"));
    const std::string missing = Files::Combine(app.Options.DataFolder, "missing.gpx");
    // One path has no file, and the other has a well-formed file with a track but no points. The
    // launch must throw for both, so the same harness can be used again.
    for (const auto& [path, problem] : {std::pair{missing, "there is no file " + missing},
                                        {garbled, "no track points could be read from " + garbled}})
    {
        app.Options.Settings.Set("location.gpx", path);
        try
        {
            app.Launch();
            ADD_FAILURE() << path << " was walked";
        }
        catch (const std::runtime_error& error)
        {
            // The message names the setting as well as the path, so that the user can tell which
            // option to correct.
            EXPECT_THAT(error.what(), HasSubstr("location.gpx: " + problem));
        }
    }
}

TEST(AppStart, APreferenceStoreOpenedAheadIsTheAppsAndIsSavedWhenItQuits)
{
    AppHarness app;
    const std::string file = Preferences::FileIn(app.Options.DataFolder);
    // This store is a temporary and is gone after the statement, so the app can get the greeting
    // only from the file.
    Preferences(file).SetString("greeting", "hello");
    // Must come before Launch, which is expected to go on with this store rather than open
    // another.
    App::OpenPreferencesAhead(app.Options);
    app.Launch();
    EXPECT_EQ(Prefs::GetString("greeting"), "hello");
    Prefs::SetString("greeting", "again");
    app.Quit();
    // A new store reads the file afresh, so "again" shows that Quit saved the change.
    EXPECT_EQ(Preferences(file).GetString("greeting"), "again");
}

TEST(CommandLine, BadSettingStopsTheStartAndIsNamed)
{
    // An unknown key, a text where a number belongs, and two numbers below the allowed range.
    for (const auto& [assignment, key] : {std::pair{"no.such.key=1", "no.such.key"},
                                          {"window.width=wide", "window.width"},
                                          {"api.socketPingSeconds=0", "api.socketPingSeconds"},
                                          {"api.socketPingSeconds=-5", "api.socketPingSeconds"}})
    {
        const char* arguments[] = {"pibbogo", "--set", assignment};
        // The capture has to start before parsing, because the complaint is written to stderr
        // during it.
        testing::internal::CaptureStderr();
        const auto parsed = App::ParseCommandLine(3, arguments);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(key));
        // The result holds either options or an exit code. std::get throws if the bad setting was
        // accepted.
        EXPECT_EQ(std::get<int>(parsed), 2);
    }
}
} // namespace
