/*
 * Declares the reward calculation apart from the component that shows it: RaidRewards::For depends
 * on its three arguments alone, so it can be called without a scene. The component keeps the
 * result from the celebration onwards, and its getters return the defaults of RaidRewards until
 * then.
 */
#pragma once

#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/AR_Raid_Prototype/Combat/DamageSystem.h"
#include "Scripts/AR_Raid_Prototype/Combat/DodgeSystem.h"

namespace ZuviQuest::ARRaid::UI
{
struct RaidRewards
{
    std::string Rank = "S";
    int Stars = 3;
    int Tokens = 0;
    int Shards = 0;

    static RaidRewards For(float fightSeconds, int weakpointsBroken, int perfectDodges);
    // Compares all four fields, so two results are equal when rank, stars, tokens and shards
    // agree.
    bool operator==(const RaidRewards&) const = default;
};

/// At the boss's death it ranks the fight, bursts loot crystals and shows the victory card.
/// The rewards are only shown: nothing is stored or credited.
class ARRaidLootPresentation final : public Component, public GuiHandler
{
public:
    bool IsVictoryActive() const { return _isVictoryActive; }
    const std::string& RaidRank() const { return _rewards.Rank; }
    int StarsAwarded() const { return _rewards.Stars; }
    int TokensEarned() const { return _rewards.Tokens; }
    int RadiantShardsEarned() const { return _rewards.Shards; }

    // The boss's death calls this without a callback. The dodge count passed in replaces the one
    // gathered so far, and onClaim runs when the rewards are claimed.
    void TriggerVictoryCelebration(int damageDealt, int successfulDodges, std::function<void()> onClaim = {});
    /// Removes the card and the crystals.
    void ClaimRewards();

    Event<> OnRewardsClaimed;

private:
    void OnStart() override;
    void OnDestroy() override { RemoveCrystals(); }
    void OnGui(Gui& gui) override;
    int GuiOrder() const override { return 1; }

    void SpawnCrystals(Vec3 origin);
    void RemoveCrystals();
    void DrawResult(Gui& gui, const Rect& card) const;
    void DrawLoot(Gui& gui, const Rect& card) const;

    float _combatStartTime = 0;
    float _combatDuration = 0;
    int _totalDamageDealt = 0;
    int _weakpointsBrokenCount = 0;
    int _successfulDodgesCount = 0;
    RaidRewards _rewards;
    bool _isVictoryActive = false;
    std::function<void()> _onClaimCallback;
    // These nodes are created apart from this component's own node, so OnDestroy has to remove
    // them.
    std::vector<Ref<Node>> _spawnedCrystals;
    Ref<MonsterController> _monsterController;
    Ref<DamageSystem> _damageSystem;
    Ref<DodgeSystem> _dodgeSystem;
};
} // namespace ZuviQuest::ARRaid::UI
