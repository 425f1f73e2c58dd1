/*
 * Counts perfect dodges and broken weakpoints during the fight, then turns them and the elapsed
 * time into a rank and loot when the boss dies. The death event leads to
 * TriggerVictoryCelebration, which fixes the figures, spawns the crystals and sets the flag that
 * lets OnGui draw the card. From then on the card shows stored values. Its button calls
 * ClaimRewards, which hides the card, destroys the crystals and tells the callback and the event's
 * listeners.
 */
#include "Scripts/AR_Raid_Prototype/UI/ARRaidLootPresentation.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/Screen.h"

namespace ZuviQuest::ARRaid::UI
{
namespace
{
constexpr int CrystalCount = 10;
constexpr Vec3 FountainWithoutBoss{0, 3.5f, 20};
constexpr int DamageWithoutSystem = 3000;
constexpr float CardHeight = 380;

void Place(Node& crystal, Vec3 position, float spinDegreesPerSecond)
{
    crystal.SetPosition(position).Rotate(AngleAxis(spinDegreesPerSecond * Time::Delta(), Axis::Up));
}

/// Bursts out, settles, then floats for as long as the crystal exists.
Routine<> AnimateCrystal(Ref<Node> crystal, int index)
{
    // Ten crystals leave 36 degrees apart, so index 5 flies off at 180 degrees.
    const float angle = float(index) / CrystalCount * 2 * Pi;
    const Vec3 start = crystal->Position();
    const Vec3 outward = Vec3(std::cos(angle), 0, std::sin(angle)) * Random::Range(2, 3.5f);
    const Vec3 peak = start + outward + Axis::Up * Random::Range(1.5f, 2.5f);
    // The drop is at most 1.5 m and the rise at least 1.5 m, so a crystal does not come to rest
    // below its start.
    const Vec3 rest = peak - Axis::Up * Random::Range(0.8f, 1.5f);

    // The sine makes the burst fast at first and slow at the peak, which takes about 0.67 seconds.
    // The reference is tested again after each frame, because RemoveCrystals can destroy the node
    // while this routine waits.
    for (float t = 0; crystal && t < 1; co_await NextFrame())
        Place(*crystal, Lerp(start, peak, std::sin((t += 1.5f * Time::Delta()) * Pi / 2)), 180);
    for (float t = 0; crystal && t < 1; co_await NextFrame())
        Place(*crystal, Lerp(peak, rest, t += 2 * Time::Delta()), 120);
    // The index shifts the phase, so the crystals don't bob in step.
    for (; crystal; co_await NextFrame())
        Place(*crystal, rest + Axis::Up * (0.08f * std::sin(2.5f * Time::Now() + float(index))), 60);
}

/// A band of the card, `inset` from both sides.
Rect Band(const Rect& card, float top, float height, float inset = 0)
{
    return {card.X + inset, card.Y + top, card.Width - 2 * inset, height};
}
} // namespace

RaidRewards RaidRewards::For(float fightSeconds, int weakpointsBroken, int perfectDodges)
{
    const bool wasQuick = fightSeconds < 45;
    // Three stars need both a fight of at most 60 seconds and a broken weakpoint: 30 seconds
    // without one still gives two stars, an A.
    const int stars = fightSeconds <= 60 && weakpointsBroken > 0 ? 3 : fightSeconds <= 120 ? 2 : 1;
    // A 40 second fight with one weakpoint and two perfect dodges gives 350 + 50 + 75 = 475 tokens
    // and 20 + 5 = 25 shards. A single perfect dodge adds nothing.
    return {.Rank = stars == 3   ? "S"
                    : stars == 2 ? "A"
                                 : "B",
            .Stars = stars,
            .Tokens = (wasQuick ? 350 : 250) + 50 * weakpointsBroken + (perfectDodges > 1 ? 75 : 0),
            .Shards = (wasQuick ? 20 : 15) + 5 * weakpointsBroken};
}

void ARRaidLootPresentation::OnStart()
{
    // The clock starts with this component, so the portal's charge and the boss's climb count
    // towards the fight's length when they happen after it.
    _combatStartTime = Time::Now();
    FindIfMissing(_monsterController);
    FindIfMissing(_damageSystem);
    FindIfMissing(_dodgeSystem);
    if (_monsterController)
        _monsterController->OnMonsterDied.Subscribe(this, [this] {
            TriggerVictoryCelebration(_damageSystem ? RoundToInt(_damageSystem->TotalDamageDealt())
                                                    : DamageWithoutSystem,
                                      _successfulDodgesCount);
        });
    if (_dodgeSystem)
        _dodgeSystem->OnPerfectDodgeSuccess.Subscribe(this, [this] { ++_successfulDodgesCount; });
    // Covers the weakpoints that exist at this moment; one added later is not counted.
    for (MonsterWeakpoint* weakpoint : FindAll<MonsterWeakpoint>())
        weakpoint->OnWeakpointBroken.Subscribe(this, [this] { ++_weakpointsBrokenCount; });
}

void ARRaidLootPresentation::TriggerVictoryCelebration(int damageDealt, int successfulDodges,
                                                       std::function<void()> onClaim)
{
    _totalDamageDealt = damageDealt;
    _successfulDodgesCount = successfulDodges;
    _onClaimCallback = std::move(onClaim);
    // The duration has to be set before the rewards are worked out from it.
    _combatDuration = Time::Now() - _combatStartTime;
    _isVictoryActive = true;
    _rewards = RaidRewards::For(_combatDuration, _weakpointsBrokenCount, successfulDodges);
    // The crystals burst from where the boss is at this moment and don't follow it afterwards.
    SpawnCrystals(_monsterController ? _monsterController->GetNode().Position() : FountainWithoutBoss);
    Log::Message(
        "<color=gold>[ARRaidLootPresentation] RAID VICTORY! Rank: {0}, Stars: {1}, Tokens: {2}, Shards: {3}</color>",
        _rewards.Rank, _rewards.Stars, _rewards.Tokens, _rewards.Shards);
}

void ARRaidLootPresentation::ClaimRewards()
{
    _isVictoryActive = false;
    RemoveCrystals();
    // Runs a copy, so a callback that starts another celebration can replace the member without
    // destroying the function being run.
    if (const auto onClaim = _onClaimCallback)
        onClaim();
    OnRewardsClaimed.Raise();
    Log::Message("<color=green>[ARRaidLootPresentation] Rewards Claimed! Raid loop complete.</color>");
}

void ARRaidLootPresentation::SpawnCrystals(Vec3 origin)
{
    // A second celebration replaces the crystals of the first instead of adding to them.
    RemoveCrystals();
    const auto material = Material::Lit({0.1f, 0.95f, 1}, Color{0.25f, 2.375f, 2.5f, 2.5f});
    for (int i = 0; i < CrystalCount; ++i)
    {
        Node& crystal =
            Node::Create(fmt::format("LootCrystal_{0}", i)).SetPosition(origin).SetLocalScale({0.28f, 0.45f, 0.28f});
        crystal.Add<MeshRenderer>(PrimitiveMesh(Primitive::Cube), material);
        _spawnedCrystals.emplace_back(crystal);
        Start(AnimateCrystal(crystal, i));
    }
}

void ARRaidLootPresentation::RemoveCrystals()
{
    // The list is emptied before the first node is destroyed, so calling this again, as OnDestroy
    // does after a claim, finds nothing left to do.
    for (const auto& crystal : std::exchange(_spawnedCrystals, {}))
        if (crystal)
            crystal->Destroy();
}

void ARRaidLootPresentation::OnGui(Gui& gui)
{
    if (!_isVictoryActive)
        return;
    const Vec2 screen = Screen::Size();
    // A screen 400 wide gets a card of 340; from about 518 upwards the width stays at 440.
    const float width = std::min(0.85f * screen.x, 440.f);
    const Rect card{(screen.x - width) / 2, (screen.y - CardHeight) / 2, width, CardHeight};
    // The dimming goes first, since what is drawn later lies on top of it.
    gui.Scrim({0, 0, screen.x, screen.y}, {0, 0, 0, 0.78f});
    gui.Fill(card, {0.1f, 0.12f, 0.18f, 0.95f});
    gui.Fill(Band(card, 0, 6), {0.2f, 0.85f, 1});
    DrawResult(gui, card);
    DrawLoot(gui, card);

    gui.Tint = {0.1f, 0.85f, 0.45f};
    if (gui.Button(Band(card, 318, 44, 24), "CLAIM REWARDS", {.size = 16, .color = Color::Black, .bold = true}))
        ClaimRewards();
}

void ARRaidLootPresentation::DrawResult(Gui& gui, const Rect& card) const
{
    std::string stars;
    for (int place = 0; place < 3; ++place)
        stars += place < _rewards.Stars ? "★ " : "☆ ";
    // Drops the space after the last star, which would push the centred row to the left.
    stars.pop_back();

    gui.Label(Band(card, 16, 32), "★ RIFT RAID CLEARED! ★",
              {.size = 22, .color = {1, 0.9f, 0.2f}, .align = Align::Center, .bold = true});
    gui.Label(Band(card, 48, 20),
              Format("Time: {0:F1}s | Damage: {1} | Rank: {2}", _combatDuration, _totalDamageDealt, _rewards.Rank),
              {.size = 13, .color = {0.7f, 0.85f, 1}, .align = Align::Center});
    gui.Label(Band(card, 74, 36), stars, {.size = 28, .color = {1, 0.85f, 0.1f}, .align = Align::Center, .bold = true});
}

void ARRaidLootPresentation::DrawLoot(Gui& gui, const Rect& card) const
{
    gui.Fill(Band(card, 116, 145, 16), {0.14f, 0.17f, 0.24f, 0.85f});
    gui.Label(Band(card, 124, 20, 28), "RAID CONTRIBUTION & LOOT:", {.size = 13, .bold = true});
    const auto line = [&](float top, const std::string& text, Color color) {
        gui.Label(Band(card, top, 22, 36), text, {.size = 14, .color = color, .bold = true});
    };
    line(146, Format("◆ {0} ZuviQuest Tokens", _rewards.Tokens), {0.2f, 1, 0.6f});
    line(170, Format("✦ {0} Radiant Astral Shards", _rewards.Shards), {0.2f, 0.85f, 1});
    line(194, Format("★ Perfect Dodges: {0}", _successfulDodgesCount), {1, 0.8f, 0.2f});
    // A fixed text: the XP is not part of RaidRewards and doesn't vary with the fight.
    line(218, "★ +350 Raid Season XP", {1, 0.7f, 0.9f});
}
} // namespace ZuviQuest::ARRaid::UI
