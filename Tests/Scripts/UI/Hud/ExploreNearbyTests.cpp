/*
 * Tests the card that lists nearby places, first through its static text helpers and the fold
 * arithmetic, then as a live widget. The fixture supplies a bare canvas and a host holding the
 * references the card reads. Tests put points in the world, call Build, then move the card on with
 * taps and simulated time. A saved fold preference has to be written before Build to affect how
 * the card starts.
 */
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/Ui.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Map/WorldLootMarker.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/UI/Hud/ExploreNearbyList.h"
#include "Scripts/UI/Hud/HudFold.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Card = ExploreNearbyList;

TEST(ExploreTexts, DistancesGoInStepsOfFiveMetresThenTenthsOfAKilometre)
{
    // Metres go to the nearest multiple of 5, halves to even: 12.5 / 5 = 2.5 becomes 2, so 10 m,
    // and 17.5 / 5 = 3.5 becomes 4, so 20 m. Zero is lifted to 5 m. The unit is chosen before
    // rounding, so 999 reads 1000 m.
    const std::pair<float, const char*> cases[] = {{0, "5 m"},       {12.5f, "10 m"},   {17.5f, "20 m"},
                                                   {242, "240 m"},   {999, "1000 m"},   {1000, "1.0 km"},
                                                   {1250, "1.3 km"}, {12345, "12.3 km"}};
    for (const auto& [metres, text] : cases)
        EXPECT_EQ(Card::FormatDistance(metres), text) << metres;
}

TEST(ExploreTexts, TheDirectionIsOneOfEightCompassPoints)
{
    // North is +z and east is +x. The last case lies about 0.6° west of north, so the sector has
    // to wrap round to N.
    const std::pair<Vec3, const char*> cases[] = {{{0, 0, 10}, "N"},  {{10, 0, 10}, "NE"}, {{10, 0, 0}, "E"},
                                                  {{0, 0, -10}, "S"}, {{-10, 0, 0}, "W"},  {{-10, 0, 9.9f}, "NW"},
                                                  {{-1, 0, 100}, "N"}};
    for (const auto& [to, text] : cases)
        EXPECT_EQ(Card::CompassDirection({}, to), text);
}

TEST(ExploreTexts, PointRewardsHaveAFloorAndRoundHalvesToEven)
{
    // 12.5 is raised to the floor of 20 points and 10 to the floor of 40 XP.
    EXPECT_EQ(Card::PointRewardText(12.5f, 10), "PibboStop  •  +20 PTS  +40 XP");
    EXPECT_EQ(Card::PointRewardText(22.5f, 55), "PibboStop  •  +22 PTS  +55 XP");
    EXPECT_EQ(Card::PointRewardText(23.5f, 40), "PibboStop  •  +24 PTS  +40 XP");
}

TEST(HudFoldSteps, OpennessIsTheShareOfTheWayOpen)
{
    EXPECT_FLOAT_EQ(HudFold::Openness(160, 160, 656), 0);
    // (408 - 160) / (656 - 160) = 248 / 496 = 0.5.
    EXPECT_FLOAT_EQ(HudFold::Openness(408, 160, 656), 0.5f);
    EXPECT_FLOAT_EQ(HudFold::Openness(900, 160, 656), 1);
    // With one unit between the two heights the card counts as open even at its folded end.
    EXPECT_FLOAT_EQ(HudFold::Openness(160, 160, 161), 1);
}

class ExploreCard : public DrivenUiTest
{
protected:
    ExploreCard()
    {
        Node& objective = Ui::Box(*Root, "Objective", Ui::Pinned(Anchor::TopLeft, {40, -1200}, {820, 160}));
        objective.Add<UiImage>();
        Panels.Objective = objective;
        Panels.ObjectiveTitle = Ui::Label(objective, "Title", "", BodyStyle());
        Panels.ObjectiveDetail = Ui::Label(objective, "Detail", "", BodyStyle());
    }

    void AddPoint(std::string id, Vec3 at, float reward = 30)
    {
        auto& point = Node::Create("Totem_" + id).Add<LiveZuviPointInfo>();
        point.Id = id;
        point.DisplayName = "Point " + id;
        point.RewardZuvi = reward;
        point.GetNode().SetPosition(at);
    }

    Card& Build()
    {
        // The list is filled without any time passing, so points added before this call are
        // already in Entries when it returns.
        Card& card = Root->Add<Card>();
        card.Init(Panels);
        return card;
    }

    Ref<Node> Root = Ui::RootCanvas("Hud");
    /// The card reads only the host's references; a host that never wakes keeps its own layout rules out of this.
    MapHudPanels& Panels = Node::Create("HudHost", false).Add<MapHudPanels>();
};

TEST_F(ExploreCard, StartsFoldedAndGrowsToItsRowsWhenOpened)
{
    AddPoint("a", {0, 0, 100});
    AddPoint("b", {0, 0, 200});
    Node::Create("Loot").Add<WorldLootMarker>().Initialize("s1", "Golden_Chest", "tap");
    Card& card = Build();
    EXPECT_TRUE(card.IsCollapsed());
    EXPECT_FLOAT_EQ(card.CurrentHeight(), Card::CollapsedHeight);
    ExpectText("OPEN");
    ExpectText("EXPLORE NEARBY");
    EXPECT_EQ(card.Entries().size(), 3);

    Tap("OPEN");
    // Three rows of 144, two gaps of 24 and 176 around them make 656. The target jumps at once,
    // while the current height needs time to reach it.
    EXPECT_FLOAT_EQ(card.TargetHeight(), 3 * 144 + 2 * 24 + 176);
    RunFor(1);
    EXPECT_FLOAT_EQ(card.CurrentHeight(), 656);
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check.
    EXPECT_EQ(Prefs::GetInt(Card::CollapsedPrefKey, 1), 0);
    ExpectText("Treasure chest");

    Tap("Point a");
    EXPECT_FLOAT_EQ(card.TargetHeight(), 572 + 176);
    ExpectText("Open PibboStop");

    // This tap folds the card as a player's choice, so it is saved, unlike CollapseImmediate in
    // the next test.
    TapAt({540, 100});
    EXPECT_TRUE(card.IsCollapsed());
    EXPECT_EQ(Prefs::GetInt(Card::CollapsedPrefKey, 0), 1);
}

TEST_F(ExploreCard, KeepsTheFiveNearestAndFoldsForAScreenWithoutRememberingIt)
{
    Prefs::SetInt(Card::CollapsedPrefKey, 0);
    auto& player = Node::Create("Player");
    player.Add<PlayerMovement>();
    // Point i lies 100 * (7 - i) metres away: 6 is nearest at 100 m, and 2 is fifth at 500 m.
    for (int i = 0; i < 7; ++i)
        AddPoint(std::to_string(i), {0, 0, 100.0f * static_cast<float>(7 - i)});
    Card& card = Build();
    ASSERT_EQ(card.Entries().size(), 5);
    EXPECT_EQ(card.Entries().front().Id, "zp:6");
    EXPECT_EQ(card.Entries().back().Id, "zp:2");
    EXPECT_EQ(card.Entries().front().Extra, "Approach this PibboStop to claim rewards!");
    EXPECT_FALSE(card.IsCollapsed());

    AddPoint("near", {0, 0, 10});
    // The list is rebuilt at intervals, so the new point needs this wait. It takes first place and
    // pushes out point 2, leaving 3 last.
    RunFor(1.1);
    EXPECT_EQ(card.Entries().front().Id, "zp:near");
    EXPECT_EQ(card.Entries().back().Id, "zp:3");

    card.CollapseImmediate();
    EXPECT_FLOAT_EQ(card.CurrentHeight(), Card::CollapsedHeight);
    EXPECT_EQ(Prefs::GetInt(Card::CollapsedPrefKey, 1), 0);
}

TEST_F(ExploreCard, WaitsWhileTheHudKeepsItsLayerOff)
{
    AddPoint("a", {});
    Card& card = Build();
    Panels.Objective->SetActive(false);
    AddPoint("b", {});
    RunFor(1.1);
    EXPECT_EQ(card.Entries().size(), 1);
    Panels.Objective->SetActive(true);
    // The overdue rebuild comes soon after the layer returns, without another full interval.
    RunFor(0.1);
    EXPECT_EQ(card.Entries().size(), 2);
}

TEST_F(ExploreCard, WithoutTheObjectiveCardItStaysInert)
{
    // Cleared after the fixture has filled it and before Build, which then leaves the card
    // unbuilt. The run afterwards checks that updates cope with that state.
    Panels.ObjectiveDetail = nullptr;
    AddPoint("a", {});
    EXPECT_FALSE(Build().IsBuilt());
    RunFor(1.1);
}
} // namespace
} // namespace Testing
