#pragma once

#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/AR_Raid_Prototype/Combat/DamageSystem.h"
#include "Scripts/AR_Raid_Prototype/Combat/DodgeSystem.h"
#include "Scripts/AR_Raid_Prototype/Combat/TelegraphSystem.h"
#include "Scripts/AR_Raid_Prototype/Monster/PortalGroundSpawner.h"

namespace ZuviQuest::ARRaid::UI
{
/// The fight's heads-up display. It reads the combat systems each frame, changes none, and leaves out what is missing.
class CombatHUDView final : public Component, public GuiHandler
{
public:
    const std::string& LastDamageText() const { return _lastDamageText; }
    Color LastDamageTextColor() const { return _damageTextColor; }
    Color CurrentReticleColor() const;

    /// Replaces the banner that is showing.
    void ShowStatusBanner(std::string text, float seconds, Color color);
    /// The warning stays until it is hidden, whatever the duration.
    void ShowTelegraphWarning(float /*seconds*/) { _isTelegraphVisible = true; }
    void HideTelegraphWarning() { _isTelegraphVisible = false; }
    void SpawnFloatingDamage(int damage, bool critical, Vec3 worldPosition);
    /// These two accept their values and do nothing: the display reads health and heat itself.
    void UpdateBossHealth(float /*current*/, float /*max*/) {}
    void UpdateHeat(float /*heat*/, bool /*overheated*/, bool /*inSweetSpot*/) {}

private:
    struct FloatingDamageItem
    {
        std::string Text;
        Color TextColor;
        Vec2 ScreenPos; ///< y down.
        float Timer;
        float MaxDuration;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnGui(Gui& gui) override;

    void Listen();
    void DrawBossHealth(Gui& gui) const;
    void DrawHeatGauge(Gui& gui) const;
    void DrawReticle(Gui& gui) const;

    std::vector<FloatingDamageItem> _activeDamageTexts;
    std::string _lastDamageText;
    Color _damageTextColor = Color::White;
    std::string _statusBannerText;
    float _statusBannerTimer = 0;
    Color _statusBannerColor = Color::White;
    bool _isTelegraphVisible = false;
    Ref<AimController> _aimController;
    Ref<HeatSystem> _heatSystem;
    Ref<MonsterController> _monsterController;
    Ref<TelegraphSystem> _telegraphSystem;
    Ref<DodgeSystem> _dodgeSystem;
    Ref<DamageSystem> _damageSystem;
    Ref<PortalGroundSpawner> _portalSpawner;
};
} // namespace ZuviQuest::ARRaid::UI
