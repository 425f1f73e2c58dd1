/*
 * Turns experience into levels, and levels into evolution stages with their point bonuses. AddXp
 * is the way in: it spends experience on levels, pays points for each, and calls Evolve once when
 * the stage has risen. Nothing here saves, so the calling operation must do so afterwards.
 */
#include "Scripts/Core/PibboCareSystem.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Scripts/UI/Bag/PibboEvolutionModal.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr int BaseXpPerLevel = 60;
constexpr int ExtraXpPerLevel = 40;
constexpr int LevelUpPts = 35;

// Must stay sorted by first level and begin at level 1, because the stage is found by counting the
// rows already reached.
constexpr struct
{
    int FirstLevel;
    const char* Title;
    int BonusPts;
} Stages[] = {
    {1, "Baby Pibbo", 0}, {3, "Explorer Pibbo", 150}, {6, "Starlight Pibbo", 300}, {10, "Quantum Crown Pibbo", 600}};
} // namespace

// Level 1 needs 100 experience and level 2 needs 140. The product is made in 64 bits, so that a
// huge stored level cannot overflow it.
int PibboCareSystem::XpForNextLevel() const
{
    return ClampToInt(std::int64_t(Level()) * ExtraXpPerLevel + BaseXpPerLevel);
}

// At level 7 the rows for 1, 3 and 6 are reached, which gives 3 - 1 = stage 2. Level() is at least
// 1, so the result is never negative and can index the table.
int PibboCareSystem::EvolutionStage() const
{
    return int(std::ranges::count_if(Stages, [this](const auto& stage) { return Level() >= stage.FirstLevel; })) - 1;
}

std::string PibboCareSystem::EvolutionTitle() const
{
    return Stages[EvolutionStage()].Title;
}

void PibboCareSystem::AddPoints(int points)
{
    _data.Points = SaturatingAdd(_data.Points, points);
}

// For example, 160 experience on top of 90 at level 1 makes 250: 100 go to level 2 and 140 to
// level 3, 10 remain, 70 PTS are paid and stage 1 begins. Negative amounts count as zero.
std::string PibboCareSystem::AddXp(int amount)
{
    const int stageBefore = EvolutionStage();
    const int levelBefore = Level();
    _data.Xp = SaturatingAdd(_data.Xp, std::max(0, amount));
    while (_data.Xp >= XpForNextLevel())
    {
        _data.Xp -= XpForNextLevel();
        _data.Level = SaturatingAdd(Level(), 1);
        AddPoints(LevelUpPts);
    }
    // The land keeps the balance, so PTS earned by growing up reach it too, or its next sync would take them back.
    if (const int levels = Level() - levelBefore; levels > 0)
        PostToLand("apk_level_up", Format("level_{0}", Level()), ClampToInt(std::int64_t(levels) * LevelUpPts), 0);
    // Compared only after all levels are gained, so a jump over several stages evolves once, with
    // the bonus of the stage reached.
    return EvolutionStage() > stageBefore ? Evolve() : "";
}

std::string PibboCareSystem::Evolve()
{
    // Read up front, so that the event, the modal and the returned text agree even if a handler
    // changes the level.
    const int stage = EvolutionStage();
    const int level = Level();
    const std::string title = EvolutionTitle();
    const int bonus = Stages[stage].BonusPts;
    AddPoints(bonus);
    PostToLand("apk_evolution", Format("stage_{0}", stage), bonus, 0);
    _appliedCrownStage = -1;
    EnsureEvolutionVisualOnAvatar();
    OnEvolved.Raise(stage, title);
    PibboEvolutionModal::Show(stage, title, level, bonus);
    return Format("EVOLUSI TAHAP {0}/4! Pibbo Lv.{1} -> {2} (+{3} PTS)!", stage + 1, level, title, bonus);
}
} // namespace ZuviQuest::Core
