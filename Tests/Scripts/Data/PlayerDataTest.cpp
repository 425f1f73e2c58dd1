#include "Scripts/Data/PlayerData.h"

#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
using ZuviQuest::Data::PlayerData;
using PlayerDataTest = WorldTest;
constexpr int Most = std::numeric_limits<int>::max();

TEST_F(PlayerDataTest, GainsOneLevelACallAndSaturates)
{
    // Each is level, experience and threshold.
    using Progress = std::array<int, 3>;
    for (const auto& [before, amount, after] : std::vector<std::tuple<Progress, int, Progress>>{
             {{1, 0, 1000}, 2600, {2, 1600, 1500}},
             {{4, 3374, 3375}, 1, {5, 0, 5062}},
             {{7, Most, 0}, 50, {7, Most, 0}},
             {{9, Most - 1, Most - 1}, 5, {10, 1, Most}},
         })
    {
        PlayerData player{.Level = before[0], .CurrentXP = before[1], .MaxXP = before[2]};
        player.AddXP(amount);
        EXPECT_EQ((Progress{player.Level, player.CurrentXP, player.MaxXP}), after);
    }
}

TEST_F(PlayerDataTest, ServerProgressIsClampedAndAnnouncedInOrder)
{
    PlayerData player;
    std::string heard;
    player.OnXpChanged.Subscribe(this, [&](int xp, int max) { heard += fmt::format("xp {}/{}; ", xp, max); });
    player.OnLevelChanged.Subscribe(this, [&](int level) { heard += fmt::format("level {}; ", level); });
    player.OnZuviBalanceChanged.Subscribe(this, [&](Decimal balance) { heard += balance.ToString() + "; "; });
    player.ApplyServerProgress(0, -5, Decimal::FromUnits(1, 18));
    player.AddZuviTokens(-1);
    EXPECT_EQ(heard, "0.000000000000000001; level 1; xp 0/0; -0.999999999999999999; ");
}
} // namespace
} // namespace Testing
