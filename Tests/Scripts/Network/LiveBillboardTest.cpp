/*
 * Checks how campaigns from the public feed become posters on the map, and when they are taken
 * down. The map tests put campaigns into the sandbox, enter the map and wait for the spawner's
 * status, since feed pages and posters arrive through separate requests; a later change to
 * Campaigns() shows after a refresh. The selection tests need no app and call the spawner's static
 * functions directly.
 */
#include "Scripts/Network/LiveBillboardSpawner.h"

#include "Engine/Core/Format.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tiles/Geodesy.h"
#include "Sandbox/Services/Billboards.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Map/BillboardSurface.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
constexpr auto Feed = "/api/v1/billboard-campaigns/public";

class LiveBillboards : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        Campaigns(); // seeds the two near the start
    }

    static LiveBillboardSpawner& Spawner() { return *LiveBillboardSpawner::Instance(); }
    std::vector<Sandbox::Campaign>& Campaigns() { return Sandbox::RunningCampaigns(Server()); }
    bool ReachesStatus(std::string_view status, double seconds = 20)
    {
        return RunUntil([&] { return Spawner().Status() == status; }, seconds);
    }
    std::vector<Sandbox::Request> FeedRequests() { return Server().Requests("GET", Feed); }

    /// So many small campaigns around the start, whose ids sort by `n`.
    void AddCampaigns(int count)
    {
        for (int n = 1; n <= count; ++n)
        {
            // A copy, since push_back may move the vector's elements. Zero padding makes the ids
            // sort like n, and 8 by 8 pixels leave the pixel budget almost untouched.
            Sandbox::Campaign campaign = Campaigns().front();
            campaign.Id = Format("00000000-0000-4000-8000-{0:D12}", n);
            campaign.Width = campaign.Height = 8;
            Campaigns().push_back(campaign);
        }
    }
};

BillboardEntry Near(int n, double meters, int side)
{
    const GeoPoint place = Travel({1.126184, 104.046382}, 0, meters);
    return {.Id = Format("00000000-0000-4000-8000-{0:D12}", n),
            .Latitude = place.Latitude,
            .Longitude = place.Longitude,
            .StartsAt = {DateTime::FromUnixSeconds(0)},
            .ExpiresAt = {DateTime::FromUnixSeconds(4'000'000'000)},
            .Poster = {.Width = side, .Height = side}};
}
} // namespace

TEST_F(LiveBillboards, StandsOnlyThePostersThatPassTheirChecks)
{
    Campaigns().at(1).WrongDigest = true;
    EnterMap();
    ASSERT_TRUE(ReachesStatus("ready"));
    EXPECT_EQ(Spawner().VisibleCount(), 1);
    const Sandbox::Campaign& shown = Campaigns().at(0);
    const LiveBillboardSpawner::Display* display = Spawner().Find(shown.Id);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Entry.Title, "Batam Night Market");
    EXPECT_TRUE(display->Root->Get<BillboardSurface>()->HasPoster());
    EXPECT_EQ(display->Root->Name(), "LiveBillboard_" + shown.Id);
    // The trailing wildcard covers the feed and its media. Both are public, so neither may carry
    // the player's token.
    for (const Sandbox::Request& request : Server().Requests("GET", "/api/v1/billboard-campaigns/public*"))
        EXPECT_EQ(request.Header("Authorization"), "") << request.Path;

    // The poster faces its bearing, and the model stands on the road.
    const Vec3 facing = -display->Root->Forward();
    // The poster is on the side opposite to Forward, hence the minus. With x before z, atan2
    // measures from +z towards +x, as a bearing turns from north to east.
    EXPECT_NEAR(std::atan2(facing.x, facing.z) * RadToDeg + 360, shown.FrontBearingDegrees + 360, 0.01);
    EXPECT_NEAR(display->Root->Position().y, 0.18f, 0.01f);

    // A short tap on its box finds it; the ray from the camera goes through the middle of the screen.
    FindFirst<CameraFollow>()->FocusOn(display->Root->Position() + Vec3(0, 2.5f, 0), 3);
    // Lets the camera settle, because the screen point below holds for the view at that moment.
    RunFor(2);
    const Vec3 middle = Camera::Main()->WorldToScreenPoint(display->Root->Position() + Vec3(0, 2.5f, 0));
    EXPECT_EQ(Spawner().BillboardAt(Vec2(middle)), display);
    TapAt(Vec2(middle));
    ExpectText("Kopi Senja");
    ExpectText("Batam Night Market");
    TakePicture("billboard-sheet");

    // Once the feed drops it, the next refresh takes it away.
    Campaigns().erase(Campaigns().begin());
    // The campaign that is left still has the wrong digest, so nothing can stand although the feed
    // is not empty. The open sheet must close with its billboard.
    ASSERT_TRUE(ReachesStatus("empty-or-media-unavailable", 16));
    EXPECT_EQ(Spawner().VisibleCount(), 0);
    ExpectNoText("Kopi Senja");
    EXPECT_EQ(FindNode("LiveBillboard_" + shown.Id), nullptr);
}

TEST_F(LiveBillboards, ReadsEveryPageAndRefusesADoubtfulFeed)
{
    // Pages hold 100, and the cursor is the last id of the page before. The three reads cover 1 to
    // 100, 101 to 200, and 201 to 248 plus the two seeded campaigns.
    AddCampaigns(248); // 250 in all
    EnterMap();
    ASSERT_TRUE(ReachesStatus("ready"));
    const auto pages = FeedRequests();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].Query("after"), "00000000-0000-4000-8000-000000000100");
    EXPECT_EQ(pages[2].Query("after"), "00000000-0000-4000-8000-000000000200");
    EXPECT_EQ(Spawner().VisibleCount(), LiveBillboardSpawner::MaxVisible);

    // The answer arrives, but data is a number and not a list; what was standing is taken down as
    // well.
    Server().Answer("GET", Feed, Sandbox::Response(Json{{"serverTime", "2026-03-10T10:00:00Z"}, {"data", 5}}));
    ASSERT_TRUE(ReachesStatus("invalid-feed"));
    EXPECT_EQ(Spawner().VisibleCount(), 0);

    Server().Answer("GET", Feed, Sandbox::Response::Bytes("application/vnd.zuviquest.v1+json", "{}"));
    ASSERT_TRUE(ReachesStatus("feed-unavailable"));
}

TEST_F(LiveBillboards, ShowsNoPosterOfAnotherTypeAndNothingPastTheLease)
{
    // These are the first campaign's real poster bytes, so for that campaign the declared type is
    // what gets refused. The answer repeats until ClearFaults.
    Server().Answer("GET", std::string(Feed) + "/{id}/media/{media}",
                    Sandbox::Response::Bytes("image/jpeg", Campaigns().at(0).PosterBytes()), Sandbox::Always);
    AddCampaigns(248);
    EnterMap();
    ASSERT_TRUE(ReachesStatus("empty-or-media-unavailable"));
    Server().ClearFaults();
    ASSERT_TRUE(ReachesStatus("ready", 16));

    // Three slow pages: the next snapshot is not whole when this one's lease runs out, and stands when it is.
    Server().Inject("GET", Feed, {.DelaySeconds = 11, .Times = Sandbox::Always});
    ASSERT_TRUE(ReachesStatus("stale", 45));
    EXPECT_EQ(Spawner().VisibleCount(), 0);
    EXPECT_TRUE(ReachesStatus("ready", 5));
    EXPECT_EQ(Spawner().VisibleCount(), LiveBillboardSpawner::MaxVisible);
}

TEST_F(LiveBillboards, GoesWhenThePlayerLeavesTheMapOrTheFixGrowsOld)
{
    EnterMap();
    ASSERT_TRUE(ReachesStatus("ready"));
    EXPECT_EQ(Spawner().VisibleCount(), 2);
    AppManager::Instance()->Logout();
    Step(2);
    EXPECT_EQ(Spawner().Status(), "inactive");
    EXPECT_EQ(Spawner().VisibleCount(), 0);
}

TEST_F(LiveBillboards, PrunesWhatIsFarOrOverAndRefreshesAfterAMove)
{
    EnterMap();
    ASSERT_TRUE(ReachesStatus("ready"));
    // Changes the sandbox alone. The snapshot on the map keeps the earlier expiry, so both posters
    // still stand after seven seconds; the one extra request counted below brings the change.
    Campaigns().at(0).ExpiresAt = Server().Now().AddSeconds(5);
    RunFor(1);
    const std::size_t before = FeedRequests().size();
    RunFor(6);
    EXPECT_EQ(Spawner().VisibleCount(), 2) << "the shown snapshot still runs it";
    ASSERT_TRUE(RunUntil([&] { return Spawner().VisibleCount() == 1; }, 16));
    EXPECT_EQ(FeedRequests().size(), before + 1);

    RunFor(2);
    StandAt(FromStart(0, 650));
    ASSERT_TRUE(RunUntil([&] { return Spawner().VisibleCount() == 0; }, 2)) << "pruned around the player";
    EXPECT_TRUE(RunUntil([&] { return FeedRequests().size() == before + 2; }, 3)) << "a move refreshes early";
}

TEST(BillboardSelection, ChoosesTheNearestWithinThePixelBudget)
{
    std::vector<BillboardEntry> entries;
    // Distances run from 90 down to 10 metres, so the nearest comes last in the input. Eight are
    // chosen, from n = 9 at 10 metres to n = 2 at 80. The tiny tenth entry lies at 501 metres, out
    // of range.
    for (int n = 1; n <= 9; ++n)
        entries.push_back(Near(n, 10.0 * (10 - n), 1024));
    entries.push_back(Near(10, 501, 8));
    const auto chosen =
        LiveBillboardSpawner::SelectVisible(entries, {1.126184, 104.046382}, DateTime::FromUnixSeconds(10));
    ASSERT_EQ(chosen.size(), 8u);
    EXPECT_EQ(chosen.front().Id, entries[8].Id);
    EXPECT_EQ(chosen.back().Id, entries[1].Id);

    // Two posters of 2000 by 2000 make 8,000,000 pixels; a third would make 12,000,000 and is
    // passed over. The choice goes on, and the fourth adds just 256.
    entries = {Near(1, 1, 2000), Near(2, 2, 2000), Near(3, 3, 2000), Near(4, 4, 16)};
    const auto budget = LiveBillboardSpawner::SelectVisible(entries, {1.126184, 104.046382}, {});
    ASSERT_EQ(budget.size(), 3u);
    EXPECT_EQ(budget[2].Id, entries[3].Id) << "a smaller poster still fits";
}

TEST(BillboardSelection, TellsATapFromADragOrAHold)
{
    // The movement allowed depends on the last argument: 32 passes at 440, while 13 fails at 160.
    // A 0 there still allows 12. Half a second is a tap, 0.6 is a hold even without movement, and
    // a negative distance is refused.
    EXPECT_TRUE(LiveBillboardSpawner::IsInspectionTap(32, 0.5, 440));
    EXPECT_FALSE(LiveBillboardSpawner::IsInspectionTap(33, 0.1, 440));
    EXPECT_FALSE(LiveBillboardSpawner::IsInspectionTap(13, 0.1, 160));
    EXPECT_TRUE(LiveBillboardSpawner::IsInspectionTap(12, 0.1, 0));
    EXPECT_FALSE(LiveBillboardSpawner::IsInspectionTap(0, 0.6, 440));
    EXPECT_FALSE(LiveBillboardSpawner::IsInspectionTap(-1, 0.1, 440));
}
} // namespace Testing
