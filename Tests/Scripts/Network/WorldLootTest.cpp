/*
 * Checks how loot on the map is listed, claimed and removed, by driving the manager against the
 * sandbox server and reading back its requests, the markers and the HUD's toasts. A claim goes
 * from a marker through the manager to a POST with an idempotency key, and the answer decides
 * whether the marker goes and whether the key is kept for the next try. The fixture starts with
 * both markers on the map and an empty request log, so counts cover only what the test itself
 * caused. The last two tests do without it: one works on bare nodes, the other on the message
 * functions alone.
 */
#include "Sandbox/Services/WorldLoot.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Map/WorldLootMarker.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/WorldLootClient.h"
#include "Scripts/Network/WorldLootManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
constexpr auto Chest = "loot-chest-square";
constexpr auto Gift = "loot-gift-park";

class WorldLoot : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        // Tests dereference Marker() without a check, so both markers must be there first. A
        // failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(RunUntil([] { return Manager().Markers().size() == 2; }, 35));
        Server().ForgetRequests();
    }

    static WorldLootManager& Manager() { return *WorldLootManager::Instance(); }
    // Gives null when no marker has the id, which is how tests see that one is gone. Look the
    // marker up again after a claim or a refresh, since the old one may have been destroyed.
    static WorldLootMarker* Marker(std::string_view spawnId)
    {
        for (WorldLootMarker* marker : Manager().Markers())
            if (marker->SpawnId() == spawnId)
                return marker;
        return nullptr;
    }
    // The default is the placeholder of the route and matches claims of every spawn; a real id
    // narrows the list to that spawn.
    std::vector<Sandbox::Request> Claims(std::string_view spawnId = "{id}")
    {
        return Server().Requests("POST", "/world-loot/" + std::string(spawnId) + "/claim");
    }
    // Skips the tap and hands the marker straight to the manager, then gives the request and its
    // answer time to finish.
    void Claim(std::string_view spawnId)
    {
        Manager().TryClaim(Marker(spawnId));
        Step(3);
    }
    // Runs one read of the nearby loot at once, so a test need not wait for the manager's own next
    // read.
    void Refresh()
    {
        Manager().Start(Manager().RefreshOnce());
        Step(3);
    }
    /// On the HUD's toast, which keeps one blank between words, within the time that two toasts before it take.
    bool Toasted(const std::string& text)
    {
        // The expected text goes through the HUD's own shortening, so the double blank in "Found
        // Gem  +25 XP" does not spoil the comparison.
        return RunUntil([shown = MapHudPanels::ClampToastWords(text)] { return Shows(shown); }, 8);
    }
};

TEST_F(WorldLoot, TappingTheChestClaimsItAndAPushTakesTheGiftAway)
{
    // This reference is good only until the claim succeeds, which destroys the node; the checks
    // after that look the marker up by id.
    WorldLootMarker& chest = *Marker(Chest);
    EXPECT_EQ(chest.GetNode().Name(), "Chest_loot-chest-square");
    EXPECT_EQ(Marker(Gift)->GetNode().Name(), "Gift_loot-gift-park");
    EXPECT_EQ(chest.ClaimMode(), "global_first");

    TapInWorld(chest.GetNode().Position() + Vec3(0, 0.8f, 0));
    Step(3);
    ASSERT_EQ(Claims(Chest).size(), 1u);
    const std::string key = Claims(Chest)[0].Header("Idempotency-Key");
    // 36 characters are the 32 digits and 4 dashes of a UUID written out.
    EXPECT_EQ(key.size(), 36u);
    EXPECT_TRUE(IsUuid(key));
    EXPECT_TRUE(Claims(Chest)[0].Body["location"]["accuracyM"].IsNumber());
    EXPECT_TRUE(Toasted("Found Gem  +25 XP"));
    EXPECT_FALSE(Marker(Chest));
    EXPECT_FALSE(FindNode("Chest_loot-chest-square"));

    Server().ForgetRequests();
    // News of a claim is not enough to remove a marker: it goes only when the spawn is unavailable
    // to everybody. No request follows either push, so the marker goes on the word of the push and
    // not after a new read.
    Server().PushToAll("worldloot:claimed", Json{{"spawnId", Gift}, {"globallyUnavailable", false}});
    Step(3);
    EXPECT_TRUE(Marker(Gift));
    Server().PushToAll("worldloot:claimed", Json{{"spawnId", Gift}, {"globallyUnavailable", true}});
    Step(3);
    EXPECT_FALSE(Marker(Gift));
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(WorldLoot, APressThatTheInterfaceTakesClaimsNothing)
{
    const Vec3 chest = Marker(Chest)->GetNode().Position() + Vec3(0, 0.8f, 0);
    // Brings the chest into view and lets the camera settle, because the screen point is computed
    // once and used for both taps.
    FindFirst<CameraFollow>()->FocusOn(chest, 3);
    RunFor(1);
    const Vec2 where(Camera::Main()->WorldToScreenPoint(chest));
    Node& hud = Ui::RootCanvas("TestButtonLayer", 50);
    // Lies over the chest's point on the screen, so one press could reach both.
    Ui::Button(hud, "CoveringButton", {}, Ui::At(Anchor::BottomLeft, where, {200, 200}));
    Step();
    TapAt(where);
    Step(3);
    EXPECT_TRUE(Claims().empty());
    EXPECT_FALSE(Marker(Chest)->IsClaiming());

    // With the button gone, the same point claims the chest. This proves that the first press was
    // taken by the button and did not simply miss.
    hud.Destroy();
    Step();
    TapAt(where);
    Step(3);
    EXPECT_EQ(Claims(Chest).size(), 1u);
}

TEST_F(WorldLoot, AClaimKeepsItsKeyUntilADefiniteAnswer)
{
    // One way for a claim to fail, whether its key must survive, and the toast it brings.
    struct Case
    {
        std::function<void(Sandbox::Server&)> Fault;
        bool KeepsKey;
        std::string Toast;
    };
    // The first three leave open whether the claim was counted: no answer, a server error, and an
    // answer that does not confirm it. The retry must carry the same key, so that the server can
    // recognise it as the same claim. The last three are plain refusals, after which a new claim
    // gets a new key.
    const Case cases[] = {
        {[](Sandbox::Server& s) { s.Drop("POST", "/world-loot/{id}/claim"); }, true, "Could not claim loot"},
        {[](Sandbox::Server& s) { s.Fail("POST", "/world-loot/{id}/claim", 503, "UNAVAILABLE"); }, true,
         "Could not claim loot"},
        {[](Sandbox::Server& s) { s.Answer("POST", "/world-loot/{id}/claim", Json{{"claimed", false}}); }, true,
         "Could not claim loot"},
        {[](Sandbox::Server& s) { s.Fail("POST", "/world-loot/{id}/claim", 404, "WORLD_LOOT_NOT_FOUND"); }, false,
         "Could not claim loot"},
        {[](Sandbox::Server& s) { s.Fail("POST", "/world-loot/{id}/claim", 409, "WORLD_LOOT_COOLDOWN"); }, false,
         "Gift is recharging"},
        {[](Sandbox::Server& s) { s.Fail("POST", "/world-loot/{id}/claim", 429, "RATE_LIMITED"); }, false,
         "Could not claim loot"},
    };
    for (const Case& test : cases)
    {
        // Each round starts with an empty log, because the checks below go by position: claim 0 is
        // the failed one and claim 1 the retry.
        Server().ForgetRequests();
        Logged.Lines.clear();
        // Affects a single request, so the second claim of the round reaches the normal service.
        test.Fault(Server());
        Claim(Gift);
        ASSERT_TRUE(Marker(Gift));
        EXPECT_FALSE(Marker(Gift)->IsClaiming());
        EXPECT_TRUE(Toasted(test.Toast)) << test.Toast;
        const std::string first = Claims(Gift).at(0).Header("Idempotency-Key");
        EXPECT_EQ(Manager().ClaimKeyOf(Gift).empty(), !test.KeepsKey);

        // The next claim goes through, with the same key or a new one.
        Claim(Gift);
        ASSERT_EQ(Claims(Gift).size(), 2u);
        EXPECT_EQ(Claims(Gift)[1].Header("Idempotency-Key") == first, test.KeepsKey) << test.Toast;
        EXPECT_FALSE(Marker(Gift));
        // The server remembers who claimed the gift. Without clearing that, the refresh would not
        // list it again and the next round would have no marker.
        Server().State<Sandbox::LootState>().Claims.clear();
        Refresh();
        ASSERT_TRUE(RunUntil([] { return Marker(Gift) != nullptr; }));
        // Lets the toasts of this round go.
        RunFor(5);
    }
}

TEST_F(WorldLoot, AClaimNeedsAPreciseFixAndASession)
{
    // 80 m is too coarse for a claim and the 5 m further down is good enough. The walk after each
    // change gives the app a fix with the new accuracy.
    Walker().AccuracyMeters = 80;
    WalkTo(FromStart(2, 0));
    Claim(Gift);
    EXPECT_TRUE(Toasted("Need precise GPS for loot"));
    EXPECT_FALSE(Marker(Gift)->IsClaiming());

    Walker().AccuracyMeters = 5;
    WalkTo(FromStart(0, 0));
    // The fix is good again by now, so the refusal can only come from the missing session.
    ApiClient::Instance()->ClearSession();
    Claim(Gift);
    EXPECT_TRUE(Toasted("Sign in to claim loot"));
    // Covers both refusals: neither claim was sent to the server.
    EXPECT_TRUE(Claims().empty());
    // Signing out leaves the markers.
    RunFor(31);
    EXPECT_EQ(Manager().Markers().size(), 2u);
}

TEST_F(WorldLoot, TheMapShowsWhatTheLastGoodReadListed)
{
    const auto answer = [this](Json body) {
        Server().Answer("POST", "/world-loot/nearby", Sandbox::Response(body));
        Refresh();
        return Manager().Markers().size();
    };
    // Data that is no list leaves the map as it was, and so does the server error below. The empty
    // list at the end is a good read and clears the map.
    EXPECT_EQ(answer(Json{{"data", nullptr}}), 2u);
    EXPECT_EQ(answer(Json{{"data", "garbled"}}), 2u);
    Server().Fail("POST", "/world-loot/nearby", 500, "BOOM");
    Refresh();
    EXPECT_EQ(Manager().Markers().size(), 2u);
    EXPECT_EQ(Logged.Count("[WorldLoot] Nearby failed: 500 BOOM"), 1);

    // A null among the spawns, one without an id, one without a place and one off the earth harm nothing.
    const Json listed =
        Json::Array({nullptr, Json{{"id", nullptr}, {"available", true}},
                     Json{{"id", "loot-far"}, {"kind", "CHEST_OF_GOLD"}, {"available", true}},
                     Json{{"id", "loot-off"}, {"available", true}, {"location", {{"lat", 1}, {"lng", 1e300}}}},
                     Json{{"id", Gift}, {"kind", "gift"}, {"available", false}}});
    // Of the five entries only loot-far gets a marker, although it has no location. The gift was
    // on the map and goes because it is now listed as unavailable.
    EXPECT_EQ(answer(Json{{"data", listed}}), 1u);
    EXPECT_FALSE(Marker(Gift));
    EXPECT_TRUE(Marker("loot-far")->IsChest());
    EXPECT_FALSE(Marker("loot-off"));
    EXPECT_EQ(answer(Json{{"data", Json::Array()}}), 0u);
}

TEST_F(WorldLoot, ASpawnIdStaysOneSegmentOfTheClaimPath)
{
    // A segment of two bare dots means a step up the path, so the dots themselves are escaped. In
    // the second id they can stay, since the escaped slashes already keep it in one segment.
    EXPECT_EQ(WorldLootClient::ClaimPath(".."), "/world-loot/%2E%2E/claim");
    EXPECT_EQ(WorldLootClient::ClaimPath("a/../b?c"), "/world-loot/a%2F..%2Fb%3Fc/claim");

    auto& loot = Server().State<Sandbox::LootState>();
    // Copied from a listed spawn, so the id is the only odd thing about it.
    Sandbox::LootSpawn odd = loot.Spawns[1];
    odd.Id = "..";
    loot.Spawns.push_back(odd);
    Refresh();
    Claim("..");
    ASSERT_EQ(Claims().size(), 1u);
    // The server decodes the segment back to the very id that was listed.
    EXPECT_EQ(Claims()[0].Segment("id"), "..");
    EXPECT_FALSE(Marker(".."));
}

TEST_F(WorldLoot, AnOddRewardStillEndsTheClaim)
{
    // The xp is text and not a number. The toast leaves it out but names the item, and the marker
    // goes because the claim itself was confirmed.
    Server().Answer("POST", "/world-loot/{id}/claim",
                    Json{{"claimed", true}, {"reward", Json{{"xp", "lots"}, {"item", "Gem"}}}});
    Claim(Gift);
    EXPECT_TRUE(Toasted("Found Gem"));
    EXPECT_FALSE(Marker(Gift));
}

TEST_F(Journey, AMarkerIsAChestByItsKindAndKeepsTheColliderItHas)
{
    Node& node = Node::Create("Loot");
    node.Add<BoxCollider>();
    WorldLootMarker& marker = node.Add<WorldLootMarker>();
    // The word is found anywhere in the kind and in any case, so "Big CHEST" is a chest, while the
    // empty kind below makes a gift.
    marker.Initialize("x1", "Big CHEST", "");
    EXPECT_EQ(node.GetAll<BoxCollider>().size(), 1u);
    EXPECT_TRUE(marker.IsChest());
    EXPECT_EQ(node.Name(), "Chest_x1");
    marker.SetClaiming(true);
    EXPECT_EQ(node.FindChild("LootVisual")->LocalScale(), Vec3(0.88f));

    WorldLootMarker& gift = Node::Create("Other").Add<WorldLootMarker>();
    gift.Initialize("x2", "", "global_first");
    EXPECT_FALSE(gift.IsChest());
    EXPECT_EQ(gift.GetNode().Name(), "Gift_x2");
}

TEST(WorldLootTexts, RewardAndErrorMessages)
{
    // XP shows only as a positive whole number: 0, -3 and 1.5 all leave it out. An empty item
    // counts as none.
    const std::pair<Json, std::string> rewards[] = {
        {Json(), "Loot claimed"},
        {Json{{"xp", 0}}, "Loot claimed"},
        {Json{{"xp", 25}}, "Loot claimed  +25 XP"},
        {Json{{"item", "Gem"}, {"xp", -3}}, "Found Gem"},
        {Json{{"item", "Gem"}, {"xp", 25}}, "Found Gem  +25 XP"},
        {Json{{"item", ""}, {"xp", 1.5}}, "Loot claimed"},
    };
    for (const auto& [reward, text] : rewards)
        EXPECT_EQ(WorldLootManager::RewardMessage(reward), text) << reward;

    EXPECT_EQ(WorldLootManager::ClaimErrorMessage("WORLD_LOOT_ALREADY_CLAIMED"), "Already claimed by another explorer");
    EXPECT_EQ(WorldLootManager::ClaimErrorMessage("WORLD_LOOT_OUT_OF_RANGE"), "Move closer to open loot");
    EXPECT_EQ(WorldLootManager::ClaimErrorMessage("GPS_ACCURACY_TOO_LOW"), "Waiting for precise GPS");
    EXPECT_EQ(WorldLootManager::ClaimErrorMessage("GPS_TRAVEL_SPEED"), "Wait for GPS to settle");
    // Codes are compared with their case, so the lower-case form gets the general message, as an
    // empty code does.
    EXPECT_EQ(WorldLootManager::ClaimErrorMessage("world_loot_cooldown"), "Could not claim loot");
    EXPECT_EQ(WorldLootManager::ClaimErrorMessage(""), "Could not claim loot");
}
} // namespace
} // namespace Testing
