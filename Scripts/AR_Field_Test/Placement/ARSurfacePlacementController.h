#pragma once

#include "Engine/Render/Camera.h"
#include "Scripts/AR_Field_Test/Session/ARRaycastManager.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class ARPlane;
class ARPlaneManager;
class WorldAnchorManager;

/// Lets the operator choose a point on a detected horizontal surface by aiming the screen centre at it: the near
/// reference ball (a marked spot 0.5 to 3 m away, optionally anchored to the plane itself) or the portal (open ground
/// 10 to 30 m away, large enough for a 6.48 × 7 m footprint). While selecting, a probe once a second tells whether the
/// centre would qualify; a manual select locks the point for 30 s, re-validated every frame; the operator ticks that
/// the area is clear and confirms, which hands the pose to the anchor manager. Every step is a diagnostic line.
class ARSurfacePlacementController : public Component
{
public:
    static constexpr float CandidateLifetimeSeconds = 30;

    ARSurfacePlacementController(ARPlaneManager* planes, ARRaycastManager* raycasts, WorldAnchorManager* anchor);

    void BeginSelection() { BeginSelection(false, false); }
    void BeginReferenceSelection() { BeginSelection(true, false); }
    void BeginPlaneAttachedReferenceSelection() { BeginSelection(true, true); }
    void BeginSelection(bool reference, bool attachToPlane = false);
    void CancelSelection(const std::string& reason = "user");
    void SelectCenter();
    bool AreaConfirmedClear() const { return _areaConfirmedClear; }
    void SetAreaConfirmedClear(bool clear);
    void Confirm();
    void ReleaseCandidate();
    float CandidateSecondsRemaining() const;
    Vec3 CandidateGroundPosition() const;

    bool IsSelecting() const { return _isSelecting; }
    bool HasCandidate() const { return _hasCandidate; }
    bool IsReferenceSelection() const { return _isReferenceSelection; }
    bool AttachReferenceToPlane() const { return _attachReferenceToPlane; }
    const std::string& Status() const { return _status; }
    const std::string& ScanStatus() const { return _scanStatus; }
    const std::string& LastScanOutcome() const { return _lastScanOutcome; }
    const std::string& LastScanReason() const { return _lastScanReason; }
    const std::string& LastHitPlaneId() const { return _lastHitPlaneId; }
    float LastHitDistance() const { return _lastHitDistance; }
    bool CanSelectCenter() const { return _canSelectCenter; }
    int SelectionAttempts() const { return _selectionAttempts; }
    int ConfirmAttempts() const { return _confirmAttempts; }
    const std::string& LastLifecycleReason() const { return _lastLifecycleReason; }
    const std::string& ValidationReason() const { return _validationReason; }

    /// Whether the locked candidate still qualifies; the first failure's text goes to `ValidationReason`.
    bool ValidateCandidate();

private:
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDisable() override;

    void Invalidate(const std::string& status, const std::string& reason);
    bool ExamineHit(const ARRaycastHit& hit, const Camera& camera);
    Pose CandidatePose(const ARRaycastHit& hit, Vec3 cameraPosition) const;
    float CandidateHeight() const;
    bool Fail(std::string reason);
    void RecordLifecycle(const std::string& event, const std::string& reason);
    void RecordScan(const std::string& outcome);
    bool IsPlaneRunning() const;
    bool IsRaycastRunning() const;

    Ref<ARPlaneManager> _planes;
    Ref<ARRaycastManager> _raycasts;
    Ref<WorldAnchorManager> _anchor;
    bool _isSelecting = false;
    bool _hasCandidate = false;
    bool _isReferenceSelection = false;
    bool _attachReferenceToPlane = false;
    bool _areaConfirmedClear = false;
    std::string _status;
    std::string _scanStatus;
    std::string _lastScanOutcome;
    std::string _lastScanReason;
    std::string _lastHitPlaneId = "none";
    float _lastHitDistance = -1;
    bool _canSelectCenter = false;
    int _selectionAttempts = 0;
    int _confirmAttempts = 0;
    std::string _lastLifecycleReason;
    bool _maintainingReferencePlanes = false;
    std::vector<ARRaycastHit> _hits;
    Ref<ARPlane> _selectedPlane;
    Pose _selectedPose{{}, Quat(1, 0, 0, 0)};
    Pose _planeAtSelection{{}, Quat(1, 0, 0, 0)};
    float _selectedTime = 0;
    float _nextProbeTime = 0;
    bool _probing = false;
    std::string _validationReason;
    std::vector<ARRaycastHit> _worldHits;
};
} // namespace ZuviQuest::ARRaid::Phase0
