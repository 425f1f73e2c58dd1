/*
 * Draws the fight's display in immediate mode: OnGui rebuilds it from the combat systems' present
 * state, while OnUpdate ages what the display itself keeps, the banner and the damage numbers.
 * OnStart looks up the systems and then subscribes to their events, which set the banner, add
 * damage numbers and switch the dodge warning. Gauges and reticle need no events, as they are read
 * when drawn. The drawing uses a y axis that points down, so aim and projected points are flipped
 * first.
 */
#include "Scripts/AR_Raid_Prototype/UI/CombatHUDView.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Render/Screen.h"

namespace ZuviQuest::ARRaid::UI
{
namespace
{
constexpr float DamageTextSeconds = 0.85f;
constexpr float DamageRisePixelsPerSecond = 35;
constexpr float GaugeWidth = 260;
constexpr float CaptionMargin = 8;
constexpr Color Gold{1, 0.85f, 0.1f};
constexpr Color Alarm{1, 0.25f, 0.2f};

/// Bold, centred, and outlined so that it reads over the camera's picture. The margin keeps a caption as wide as the
/// screen, and its outline, clear of the screen's edges.
void Caption(Gui& gui, const Rect& rect, std::string_view text, float size, Color color = Color::White)
{
    gui.Label(rect, text,
              {.size = size,
               .color = color,
               .align = Align::Center,
               .bold = true,
               .wrap = false,
               .margin = {CaptionMargin, 0},
               .outlineWidth = 0.25f,
               .outlineColor = Color::Black.WithAlpha(color.A),
               .autoSizeMin = size * 0.7f});
}

Color HealthColor(const MonsterController& boss)
{
    // Comes before the health bands, so the burst pulses from red to orange however much health is
    // left.
    if (boss.IsInFinalBurst())
        return {1, 0.1f + 0.4f * WarningPulse(), 0.1f - 0.1f * WarningPulse()};
    const float health = boss.NormalizedHealth();
    // Both limits are exclusive: exactly 0.6 is already yellow and exactly 0.2 already red.
    return health > 0.6f ? Color{0.2f, 0.9f, 0.35f} : health > 0.2f ? Color{1, 0.85f, 0.15f} : Alarm;
}

Color HeatColor(const HeatSystem& heat)
{
    // Lockout wins over the other states. The red dips to 0.7 and back four times a second.
    if (heat.IsOverheated())
        return {1 - 0.3f * PingPong(Time::Now() * 8, 1), 0, 0};
    if (heat.IsInSweetSpot())
        return {0, 1, 0.95f};
    return heat.CurrentHeat() > 0.75f ? Color{1, 0.45f, 0.05f} : Color{0.2f, 0.8f, 1};
}

std::string HeatText(const HeatSystem& heat)
{
    // Tests the states in the same order as HeatColor, so text and colour agree. Outside both
    // special states a heat of 0.5 reads "HEAT: 50%".
    std::string text = heat.IsOverheated()    ? "OVERHEAT LOCKOUT!"
                       : heat.IsInSweetSpot() ? "RELEASE TRIGGER FOR ACTIVE COOLDOWN!"
                                              : Format("HEAT: {0:F0}%", heat.CurrentHeat() * 100);
    // Added to whichever text was chosen, so the boost shows during a lockout too.
    if (heat.HasActiveDamageBuff())
        text += Format(" [+15% BOOSTED ({0} left)]", heat.BoostedShotsRemaining());
    return text;
}

void DrawAttackWarning(Gui& gui)
{
    const Vec2 screen = Screen::Size();
    const Color color = WarningColor(1);
    Caption(gui, {0, 70, screen.x, 35}, "⚠ INCOMING ATTACK! FLICK / PRESS Q/E TO DODGE! ⚠", 20, color);
    Caption(gui, {20, 0.45f * screen.y, 120, 40}, "<<< DODGE", 24, color);
    Caption(gui, {screen.x - 140, 0.45f * screen.y, 120, 40}, "DODGE >>>", 24, color);
}

void DrawControlsGuide(Gui& gui)
{
    gui.Label({15, Screen::Size().y - 45, 600, 40},
              "Controls: Left Click Hold = Fire & Micro-Aim | Right Click Drag = Rotate Camera\n"
              "Q / E or A / D = Flash Sidestep Dodge | Release trigger at 80-90% Heat for Perfect Cooldown!",
              {.size = 11, .color = {0.85f, 0.85f, 0.85f, 0.8f}, .align = Align::BottomLeft});
}
} // namespace

void CombatHUDView::OnStart()
{
    FindIfMissing(_aimController);
    FindIfMissing(_heatSystem);
    FindIfMissing(_monsterController);
    FindIfMissing(_telegraphSystem);
    FindIfMissing(_dodgeSystem);
    FindIfMissing(_damageSystem);
    FindIfMissing(_portalSpawner);
    // Has to follow the lookups, because Listen skips a system whose reference is still empty.
    Listen();
}

void CombatHUDView::Listen()
{
    // The handler keeps the text as a bare pointer and reads it when the event comes, so pass
    // string literals or text that lives as long as the subscription.
    const auto announce = [this](Event<>& event, const char* text, float seconds, Color color) {
        event.Subscribe(this, [=, this] { ShowStatusBanner(text, seconds, color); });
    };
    if (_damageSystem)
        _damageSystem->OnShotHitTarget.Subscribe(this, [this](float damage, bool critical, Vec3 position) {
            SpawnFloatingDamage(RoundToInt(damage), critical, position);
        });
    if (_monsterController)
    {
        announce(_monsterController->OnStaggerStarted, "★ WEAKPOINT CRUSHED! BOSS STAGGERED! ★", 3.5f, Gold);
        announce(_monsterController->OnFinalBurstStarted, "⚡ WARNING: FINAL BURST ENRAGE! ⚡", 3, Alarm);
    }
    if (_dodgeSystem)
        announce(_dodgeSystem->OnPerfectDodgeSuccess, "✓ PERFECT FLASH DODGE!", 1.2f, {0.2f, 1, 0.5f});
    if (_portalSpawner)
        announce(_portalSpawner->OnMonsterEmergenceStarted, "⚡ RIFT OPENED: MONSTER ASCENDING!", 2.8f,
                 {0.2f, 0.9f, 1});
    if (_telegraphSystem)
    {
        // The seconds are passed on but don't time the warning, which stays until the stop event.
        _telegraphSystem->OnTelegraphStarted.Subscribe(
            this, [this] { ShowTelegraphWarning(_telegraphSystem->RemainingSeconds()); });
        _telegraphSystem->OnTelegraphStopped.Subscribe(this, &CombatHUDView::HideTelegraphWarning);
    }
}

Color CombatHUDView::CurrentReticleColor() const
{
    return _heatSystem && _heatSystem->IsOverheated() ? Color{1, 0.2f, 0.2f, 0.95f} : Color{0.1f, 0.95f, 1, 0.95f};
}

void CombatHUDView::ShowStatusBanner(std::string text, float seconds, Color color)
{
    _statusBannerText = std::move(text);
    _statusBannerTimer = seconds;
    _statusBannerColor = color;
}

void CombatHUDView::SpawnFloatingDamage(int damage, bool critical, Vec3 worldPosition)
{
    // Used when there is no main camera: the middle of the screen, slightly above centre.
    Vec2 position = Screen::Size() * Vec2(0.5f, 0.45f);
    if (const Camera* camera = Camera::Main())
    {
        const Vec3 projected = camera->WorldToScreenPoint(worldPosition);
        // Screen points count y from the bottom and the display from the top: on a screen 800
        // high, a projected y of 500 becomes 300.
        position = {projected.x, Screen::Size().y - projected.y};
    }
    // Scatters the numbers, so that quick hits on one spot stay readable.
    position += Vec2{Random::Range(-30, 30), Random::Range(-20, 20)};
    _lastDamageText = Format(critical ? "CRITICAL! -{0}" : "-{0}", damage);
    _damageTextColor = critical ? Gold : Color::White;
    // Timer and MaxDuration start equal, and their ratio is the opacity, so a number begins fully
    // opaque.
    _activeDamageTexts.push_back({_lastDamageText, _damageTextColor, position, DamageTextSeconds, DamageTextSeconds});
}

void CombatHUDView::OnUpdate()
{
    if (_statusBannerTimer > 0)
        _statusBannerTimer -= Time::Delta();
    for (FloatingDamageItem& item : _activeDamageTexts)
    {
        item.Timer -= Time::Delta();
        // Smaller y is higher up. Over its 0.85 seconds a number climbs about 30 pixels.
        item.ScreenPos.y -= DamageRisePixelsPerSecond * Time::Delta();
    }
    // Expired numbers go after the loop, as erasing inside it would invalidate the iteration.
    std::erase_if(_activeDamageTexts, [](const FloatingDamageItem& item) { return item.Timer <= 0; });
}

void CombatHUDView::OnGui(Gui& gui)
{
    if (_monsterController)
        DrawBossHealth(gui);
    if (_statusBannerTimer > 0)
        Caption(gui, {0, 68, Screen::Size().x, 30}, _statusBannerText, 18, _statusBannerColor);
    // Either source is enough, so an attack that was already under way when this component
    // subscribed still shows its warning.
    if (_isTelegraphVisible || (_telegraphSystem && _telegraphSystem->IsTelegraphActive()))
        DrawAttackWarning(gui);
    if (_heatSystem)
        DrawHeatGauge(gui);
    DrawReticle(gui);
    // The box is 200 by 30 around the number's position. With 0.425 seconds left the text is half
    // transparent.
    for (const FloatingDamageItem& item : _activeDamageTexts)
        Caption(gui, {item.ScreenPos.x - 100, item.ScreenPos.y - 15, 200, 30}, item.Text, 20,
                item.TextColor.WithAlpha(Clamp01(item.Timer / item.MaxDuration)));
    DrawControlsGuide(gui);
}

void CombatHUDView::DrawBossHealth(Gui& gui) const
{
    // Needs a boss, which OnGui has checked. On a screen 1000 wide the bar is 600 wide and starts
    // at 200.
    const float width = 0.6f * Screen::Size().x, x = (Screen::Size().x - width) / 2;
    // The final burst hides the stagger label when both apply.
    const char* phase = _monsterController->IsInFinalBurst() ? " [FINAL BURST]"
                        : _monsterController->IsStaggered()  ? " [STAGGERED]"
                                                             : "";
    gui.Fill({x - 3, 25, width + 6, 30}, {0.08f, 0.09f, 0.14f, 0.9f});
    gui.Fill({x, 28, width * _monsterController->NormalizedHealth(), 24}, HealthColor(*_monsterController));
    Caption(gui, {x, 28, width, 24},
            Format("{0}{1} [{2:F0} / {3:F0}]", _monsterController->Definition().displayName, phase,
                   _monsterController->CurrentHealth(), _monsterController->MaxHealth()),
            14);
}

void CombatHUDView::DrawHeatGauge(Gui& gui) const
{
    const float x = (Screen::Size().x - GaugeWidth) / 2, y = Screen::Size().y - 75;
    gui.Fill({x - 2, y - 2, GaugeWidth + 4, 20}, {0.08f, 0.09f, 0.12f, 0.88f});
    // Marks 80 to 90% of the gauge, 26 pixels from 208 on. This is a fixed place, not read from
    // the heat system. The heat bar is drawn over it but is 4 pixels shorter above and below, so
    // the mark's edges stay visible.
    gui.Fill({x + 0.8f * GaugeWidth, y - 4, 0.1f * GaugeWidth, 24}, {0, 0.95f, 1, 0.75f});
    gui.Fill({x, y, _heatSystem->CurrentHeat() * GaugeWidth, 16}, HeatColor(*_heatSystem));
    Caption(gui, {x, y - 22, GaugeWidth, 20}, HeatText(*_heatSystem), 12);
}

void CombatHUDView::DrawReticle(Gui& gui) const
{
    // Without an aim controller the reticle rests at the centre of the screen.
    const Vec2 aim = _aimController ? _aimController->ScreenAimPoint() : Screen::Size() / 2.f;
    const float y = Screen::Size().y - aim.y;
    gui.Fill({aim.x - 12, y - 1.5f, 24, 3}, CurrentReticleColor());
    gui.Fill({aim.x - 1.5f, y - 12, 3, 24}, CurrentReticleColor());
}
} // namespace ZuviQuest::ARRaid::UI
