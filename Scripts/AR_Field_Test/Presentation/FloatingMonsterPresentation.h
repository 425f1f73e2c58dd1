#pragma once

#include "Engine/Render/MeshRenderer.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
/// The built-in floating robed monster with 5 health points: it fades in during the arrival, sways while in combat,
/// flashes and recoils on a hit, and rises, turns and fades out over 1.4 s when its health runs out.
class FloatingMonsterPresentation : public Component
{
public:
    static constexpr int MaxHealth = 5;
    static constexpr float DeathSeconds = 1.4f;
    static constexpr float HitFlashSeconds = 0.24f;

    FloatingMonsterPresentation(Node* visual = nullptr, MeshRenderer* cloth = nullptr);

    int Health() const { return _health; }
    /// Not paused, in combat, not dying and with health left.
    bool IsAlive() const;
    bool IsDying() const { return _isDying; }
    bool IsInCombat() const { return _isInCombat; }
    float PresentationTime() const { return _presentationTime; }
    /// The anchor manager pauses it whenever the target presentation is disabled.
    void SetPresentationPaused(bool paused);
    void Configure(Node* visual, MeshRenderer* cloth);
    /// Hidden, 5 health, out of combat, back at the base pose.
    void PrepareArrival();
    /// Writes "_Visibility" and "_HitFlash" into the cloth's property block; the visual's other renderers (face, eyes,
    /// sleeves) follow the cloth, so the whole monster fades as one.
    void SetAppearance(float visibility, float flash);
    void SetArrivalProgress(float progress) { SetAppearance(progress, 0); }
    void BeginCombat();
    void ReceiveHit();
    /// One step of the sway or the death, in unscaled seconds; run after every other per-frame update.
    void AdvancePresentation(float seconds);

protected:
    void OnAwake() override;
    void OnLateUpdate() override;
    int ExecutionOrder() const override;

private:
    void CacheBasePose();
    void AdvanceDeath();
    void AdvanceCombat(float seconds);

    Ref<Node> _visual;
    Ref<MeshRenderer> _cloth;
    std::vector<Ref<Renderer>> _trim;
    Vec3 _baseLocalPosition;
    Quat _baseLocalRotation;
    int _flutterIndex = -1;
    Vec3 _baseScale{1};
    bool _isCached = false;
    bool _isInCombat = false;
    bool _isDying = false;
    float _deathTime = 0;
    Vec3 _deathStartPosition;
    float _hitTime = -10;
    float _motionTime = 0;
    float _presentationTime = 0;
    bool _isPresentationPaused = false;
    Ref<Node> _hitVolume;
    int _health = MaxHealth;
};
} // namespace ZuviQuest::ARRaid::Phase0
