/*
 * Takes the photo studio from a snap of the map to a saved JPEG, and its social drawer from
 * connecting an app to posting. Each fixture test starts on the map, since the studio photographs
 * the world. Pictures are checked by decoding the saved file, connections by the stored
 * preferences and by what the sandbox server received. An authorisation leaves through an opened
 * link and comes back through DeliverLink, so the connect tap has to precede the return.
 */
#include "Engine/Render/Bitmap.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

#include <fstream>
#include <sstream>

namespace Testing
{
namespace
{
using Studio = PibboPhotoStudioModal;

std::optional<Bitmap> ReadJpeg(const std::string& path)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened gives Decode an empty string, so callers assert the result before using it.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Bitmap::Decode(bytes.str());
}

class PhotoStudio : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
    }

    static void OpenStudio(bool drawer = false)
    {
        Studio::Show(drawer);
        AppHarness::Current().RunFor(0.4);
    }

    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }
};

TEST_F(PhotoStudio, ASnapOfTheWorldIsSavedFramedWithTheDailyBonusOnce)
{
    OpenStudio();
    ExpectText("PIBBO PHOTO STUDIO");
    TakePicture("studio_capture");
    // Taken before the first snap, as both later checks measure from here: 20 more after the first
    // picture and still 20 after the second.
    const int pts = Care().Points();
    Tap("SNAP 3D PIBBO");
    ExpectText("JPEG Saved! Choose Telegram, Threads, TikTok, or Multi-Post.");
    ExpectText("POST ALL");
    EXPECT_EQ(Care().Points(), pts + 20);
    const std::string path = Studio::Active()->CapturedJpegPath();
    const std::optional<Bitmap> jpeg = ReadJpeg(path);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width(), 972);
    EXPECT_EQ(jpeg->Height(), 1292);
    // The navy chin band is at the bottom of the upright picture, the cream margin at its top.
    EXPECT_LT(int(jpeg->At(486, 20).R), 60);
    EXPECT_GT(int(jpeg->At(20, 1292 - 20).R), 200);
    EXPECT_TRUE(Studio::Active()->Caption().starts_with("PibboGo Adventure — "));
    TakePicture("studio_shared");

    Tap("RETAKE");
    ExpectText("SNAP 3D PIBBO");
    Tap(Named{"PolaroidSwitch"});
    RunFor(0.6);
    Tap("SNAP 3D PIBBO");
    ExpectText("JPEG Saved! Choose Telegram, Threads, TikTok, or Multi-Post.");
    EXPECT_EQ(Care().Points(), pts + 20);
    const std::optional<Bitmap> bare = ReadJpeg(Studio::Active()->CapturedJpegPath());
    ASSERT_TRUE(bare);
    // Without the frame the picture is 72 narrower and 172 lower than the first one.
    EXPECT_EQ(bare->Width(), 900);
    EXPECT_EQ(bare->Height(), 1120);

    Studio::CloseActive();
    RunFor(0.4);
    // The button must agree with the count read here, so the check does not depend on an exact
    // number of files.
    const int saved = PibboProfileModalView::CountSavedSnaps();
    EXPECT_GE(saved, 1);
    PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Wallet);
    ExpectText("PHOTO STUDIO (" + std::to_string(saved) + ")");
}

TEST_F(PhotoStudio, TelegramIsAuthorisedThroughItsReturnLinkAndPostAllSendsItsHandle)
{
    OpenStudio(true);
    ExpectText("CONNECT SOCIAL APPS");
    TakePicture("studio_social");
    Tap(Named{"Card_telegram/Connect"});
    ExpectText("Approve in Telegram, then you'll return automatically!");
    // Asserted, since back() on an empty list is undefined.
    ASSERT_FALSE(OpenedLinks.empty());
    EXPECT_EQ(OpenedLinks.back(), "https://social.example/authorize?platform=telegram");
    Tap("Close");

    DeliverLink("pibbogo://social-callback?platform=telegram&handle=sari%0A");
    ExpectText("Telegram authorized & connected!");
    // The escaped line end in the link is trimmed off and the "@" is put in front before the
    // handle is stored.
    EXPECT_EQ(Prefs::GetString("pibbogo.social.telegram"), "@sari");
    // A second return for the same platform is not pending any more.
    DeliverLink("pibbogo://social-callback?platform=telegram&status=denied");
    ExpectNoText("Authorization cancelled for telegram.");

    TakePicture("studio_social_connected");
    Tap("DONE");
    Tap("SNAP 3D PIBBO");
    ExpectText("POST ALL");
    Tap("POST ALL");
    RunFor(0.5);
    const auto posts = Server().Requests("POST", "/land-api/social/publish");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Body["telegram"].Text(), "@sari");
    // An app that was not connected contributes no handle to the post.
    EXPECT_EQ(posts[0].Body["instagram"].Text(), "");
}

TEST_F(PhotoStudio, WithoutAnAuthorisationPageAnAppIsLinkedLocallyAndADeniedReturnCancels)
{
    // This failure is spent on the Instagram request; the Facebook one further down gets its page
    // again.
    Server().Fail("GET", "/land-api/social/oauth/start", 503, "DOWN");
    OpenStudio(true);
    Tap(Named{"Card_instagram/Connect"});
    ExpectText("Instagram enabled via Share Sheet (install Instagram app for 1-tap native bridge).");
    EXPECT_EQ(Prefs::GetString("pibbogo.social.instagram"), "Web Share");
    ExpectText("Connected");

    Tap(Named{"Card_facebook/Connect"});
    ExpectText("Approve in Facebook, then you'll return automatically!");
    Tap("Close");
    // The platform is matched without regard to case: sent in capitals, it still ends the pending
    // Facebook request.
    DeliverLink("pibbogo://social-callback?platform=FACEBOOK&status=denied");
    ExpectText("Authorization cancelled for facebook.");
    EXPECT_EQ(Prefs::GetInt("pibbogo.social.fb.connected", 0), 0);
}

// These functions are static and need no running app, hence no fixture.
TEST(PhotoStudioRules, LinksAndJsonAreReadStrictly)
{
    EXPECT_EQ(Studio::EscapeJson("a\"b\\c\nd"), "a\\\"b\\\\c\\u000Ad");
    EXPECT_EQ(Studio::ExtractAuthUrl(R"({"auth_url":null,"error":"x"})"), std::nullopt);
    EXPECT_EQ(Studio::ExtractAuthUrl(R"({"auth_url":"file:///bin/sh"})"), std::nullopt);
    EXPECT_EQ(Studio::ExtractAuthUrl("not json"), std::nullopt);
    EXPECT_EQ(Studio::ExtractAuthUrl(R"({"auth_url":"https:\/\/a.example\/x?b=1\u0026c=2"})"),
              "https://a.example/x?b=1&c=2");
}
} // namespace
} // namespace Testing
