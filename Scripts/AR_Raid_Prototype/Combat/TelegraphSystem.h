#pragma once

#include "Engine/Render/LineRenderer.h"
#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Combat
{
/// The pulsing laser from the boss to the player that announces a strike.
class TelegraphSystem final : public Component
{
public:
    bool IsTelegraphActive() const { return _isTelegraphActive; }
    float RemainingNormalized() const { return _currentDuration > 0 ? Clamp01(_timer / _currentDuration) : 0; }
    float RemainingSeconds() const { return std::max(0.f, _timer); }

    void ShowTelegraph(float seconds, Vec3 threatOrigin);
    /// Raises `OnTelegraphStopped` even when nothing was shown.
    void HideTelegraph();

    Event<> OnTelegraphStarted;
    Event<> OnTelegraphStopped;
    /// The share of the time that is left.
    Event<float> OnTelegraphProgress;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void AimLaser();

    Ref<LineRenderer> _laserTelegraphLine;
    bool _isTelegraphActive = false;
    float _currentDuration = 0;
    float _timer = 0;
    Vec3 _threatOrigin;

    static constexpr float _lineWidth = 0.08f; ///< Metres.
};
} // namespace ZuviQuest::ARRaid::Combat
