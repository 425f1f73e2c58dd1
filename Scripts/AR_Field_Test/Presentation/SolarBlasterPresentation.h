#pragma once

#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/Game.h"

#include <vector>

namespace ZuviQuest::ARRaid::Phase0
{
class WorldAnchorManager;
class ARFieldTestWizard;
class ARRaidDebugHUD;

/// The diagnostic weapon of the visual preview: a hand-held blaster in the lower right of the view, a reticle at the
/// centre, and tap-or-hold firing along the centre ray. It shows once the arrival is over and the monster is shown
/// reliably, fires only inside the arena, and sends each hit to the monster presentation in use.
class SolarBlasterPresentation : public Component, public GuiHandler
{
public:
    static constexpr float DefaultShotIntervalSeconds = 0.24f;
    static constexpr float MinimumShotIntervalSeconds = 0.1f;
    static constexpr float RangeMeters = 40;
    static constexpr int HitBufferSize = 16;

    struct References
    {
        Node* View = nullptr;
        Node* Muzzle = nullptr;
        Node* Flash = nullptr;
        Node* Impact = nullptr;
        LineRenderer* Beam = nullptr;
        MeshRenderer* Cloth = nullptr;
        WorldAnchorManager* Anchor = nullptr;
        Camera* Eye = nullptr;
        Node* Target = nullptr;
    };

    SolarBlasterPresentation() = default;
    explicit SolarBlasterPresentation(const References& references) { Configure(references); }

    int ShotsFired = 0;
    int TargetHits = 0;
    bool LastShotHit = false;
    float ShotInterval = DefaultShotIntervalSeconds;

    bool CanShowWeapon() const;
    /// The field-test wizard is open.
    bool IsInputBlocked() const;
    bool CanFire() const;
    void Configure(const References& references);
    /// True when a shot was fired.
    bool TryFire();
    void FitViewport();
    void ClearEffects();
    void PollHeldFire();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause(bool paused) override;
    void OnUpdate() override;
    void OnGui(Gui& gui) override;

private:
    Camera* Eye() const;
    ARRaidDebugHUD* Hud();
    ARFieldTestWizard* Wizard() const;
    bool TouchCounts(const PointerState& touch, ARRaidDebugHUD* hud) const;
    bool IsMonsterHit(const RaycastHit& hit) const;
    void DeliverHit();
    void AnimateView();
    void ShowEffects();
    void DrawReticle(Gui& gui, float b) const;
    void DrawFireHint(Gui& gui, float b) const;

    Ref<Node> _view, _muzzle, _flash, _impact;
    Ref<LineRenderer> _beam;
    Ref<MeshRenderer> _cloth;
    Ref<WorldAnchorManager> _anchor;
    Ref<Camera> _camera;
    Ref<Node> _target;
    Vec3 _restPosition;
    Quat _restRotation{1, 0, 0, 0};
    float _kick = 0;
    float _shotTime = -10;
    float _nextShot = 0;
    float _time = 0;
    float _lastFieldOfView = 0;
    float _lastAspect = 0;
    bool _paused = false;
    int _heldTouchId = -1;
    bool _ownsTouchSupport = false;
    mutable Ref<ARFieldTestWizard> _wizard;
    Ref<ARRaidDebugHUD> _hud;
    std::vector<RaycastHit> _hits;
};
} // namespace ZuviQuest::ARRaid::Phase0
