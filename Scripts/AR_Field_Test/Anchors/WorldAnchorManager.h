#pragma once

#include "Engine/Physics/Collider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture.h"
#include "Platform/ARSession.h"
#include "Scripts/AR_Field_Test/Arena/EncounterSpace.h"
#include "Scripts/AR_Field_Test/Presentation/PortalArrivalState.h"
#include "Scripts/Game.h"

#include <optional>

namespace ZuviQuest::ARRaid::Phase0
{
class ARAnchor;
class ARAnchorManager;
class ARPlane;
class ARTrackingController;
class CalibrationController;
class FloatingMonsterPresentation;
class IARDiagnosticPresentation;
class PortalEmergenceController;
struct ARAnchorsChanged;

enum class ARDiagnosticMode
{
    FixedMeasurement = 0,
    VisualPreview = 1,
    SurfaceReference = 2
};

const char* ModeName(ARDiagnosticMode mode);

/// An anchor that the platform refused to remove, to be tried again.
struct PendingAnchorRemoval
{
    Platform::TrackableId Id;
    std::shared_ptr<Platform::ARAnchorService> Provider;
};

/// Runs the field test's placement tests. For every start it decides whether placement is allowed, places the arena,
/// anchors the monster target to a new world anchor, waits until the anchored target can be shown reliably, lets the
/// portal and monster arrive, records a measurement baseline and names the test with a label. It stops a test on
/// request, on a pause while anchoring, when the anchor or the reference plane disappears, when tracking does not
/// recover within 15 s and when a step fails. Every notable step is one comma-separated line on `DiagnosticEvent`.
///
/// Cancelling is by `_operationVersion`: every admitted start and every stop bumps it, and each asynchronous step
/// checks it after every wait. Those steps are spawned, so they outlive the manager and never touch it once it is gone.
/// It keeps the screen awake while enabled. Owns the reference marker and its render resources; anchors belong to the
/// platform.
class WorldAnchorManager : public Component
{
public:
    static constexpr float RecoveryTimeoutSeconds = 15;
    static constexpr float CorrectionSmoothSeconds = 0.25f;
    static constexpr float CorrectionSnapMeters = 0.5f;
    static constexpr std::string_view PendingCleanupError =
        "Anchor sesi lama belum selesai dibersihkan. Tunggu AR aktif kembali sebelum membuka sesi baru.";

    /// The scene's wiring. What is null here is looked up at wake-up, except the monster target and the measured
    /// visual.
    struct References
    {
        EncounterSpace* Arena = nullptr;
        Node* MonsterTarget = nullptr;
        ARTrackingController* TrackingController = nullptr;
        ARAnchorManager* AnchorManager = nullptr;
        Node* MeasurementVisual = nullptr;
        PortalEmergenceController* PortalEmergence = nullptr;
    };

    WorldAnchorManager() = default;
    explicit WorldAnchorManager(const References& references);

    // Starts: each returns at once; the placement goes on as a spawned routine.
    void StartDistanceValidation(float distance);
    void DebugPlaceEncounterAhead(float distance);
    void StartIndoorPerspectiveTest(float distance);
    void StartVisualPreview(float distance);
    void StartCombatPreview(float distance);
    void StartConfirmedSurfacePreview(const Pose& encounterPose);
    void StartSurfaceReference(const Pose& hitPose, ARPlane* plane, bool attachToPlane = false);
    void StartPlacement(float distance, bool indoor, ARDiagnosticMode mode, std::optional<Pose> confirmedPose,
                        ARPlane* referencePlane, bool startCombat);

    // Stops
    void StopEncounter();
    void ExitIndoorTest();
    void StopEncounterFor(std::string reason);

    // State
    bool IsValidationActive() const { return CurrentTestLabel != "Idle"; }
    bool IsPlacementBusy() const { return _isAnchorCreationPending || _isArrivalSequencePending; }
    bool IsVisualPreview() const { return ActiveMode == ARDiagnosticMode::VisualPreview && IsValidationActive(); }
    bool IsSurfaceReference() const { return ActiveMode == ARDiagnosticMode::SurfaceReference && IsValidationActive(); }
    bool CanPlace() const;
    bool IsAnchorCreationPending() const { return _isAnchorCreationPending; }
    int PendingAnchorCleanupCount() const { return int(_pendingAnchorRemovals.size()); }
    ARPlane* ReferencePlane() const;
    IARDiagnosticPresentation* DiagnosticPresentation() const;
    Node* MonsterTargetTransform() const { return _monsterTargetTransform.Get(); }
    EncounterSpace* Arena() const { return _encounterSpace.Get(); }
    PortalEmergenceController* BuiltInPortal() const;

    std::string LastError;
    bool HasMeasurementBaseline = false;
    bool IsSurfacePlacement = false;
    ARDiagnosticMode ActiveMode = ARDiagnosticMode::FixedMeasurement;
    Pose ReferenceHitPose{{}, Quat(1, 0, 0, 0)};
    bool IsReferencePlaneAttached = false;
    int AnchorPoseRevision = 0;
    std::string CurrentTestLabel = "Idle";
    float AnchorCreationPoseCorrection = 0;
    bool IsIndoorTestActive = false;
    Vec3 TestStartCameraPos{}, TestStartMonsterPos{};
    float TestStartDistance = 0, TestStartViewportHeight = 0;

    /// One line per call; lines are made only while somebody listens.
    Event<const std::string&> DiagnosticEvent;
    /// Publishes a line of the surface placement controller.
    void RecordSelectionDiagnostic(const std::string& line);

    // Anchoring and clean-up
    Routine<bool> TryAnchorCurrentTargetPoseAsync(int operationVersion);
    static bool IsNativeAnchorResultValid(const Platform::AnchorResult& result);
    void ReleaseActiveAnchor();
    bool RemoveOwnedAnchor(Platform::TrackableId id, const std::shared_ptr<Platform::ARAnchorService>& provider);
    bool RemoveOrDeferOwnedAnchor(Platform::TrackableId id, const std::shared_ptr<Platform::ARAnchorService>& provider);
    void RetryPendingAnchorRemovals();
    void OnAnchorsChanged(const ARAnchorsChanged& changes);

    // Reliability and correction
    bool IsAnchorReliable() const;
    bool IsReferencePlaneReliable() const;
    bool IsPresentationReliable() const;
    bool IsPresentationSuppressed() const { return IsValidationActive() && !IsPresentationReliable(); }
    void SetTargetPresentationEnabled(bool enabled);
    void AdvanceRecoveryTimeout(float seconds);
    void BeginCorrectionSmoothing(const Pose& oldPose, const Pose& newPose, float positionDelta, float rotationDelta);
    void ApplyCorrectionSmoothing();
    void ResetCorrectionSmoothing();
    void PrepareReferenceMarker();
    /// Degrees between two rotations; 0 when they are practically the same.
    static float RotationChangeDegrees(Quat p, Quat q);
    Node* ReferenceMarker() const { return _referenceMarker.Get(); }

    // Measurement read-outs
    void RefreshTargetRenderers();
    bool TryGetMeasurementBounds(Bounds& bounds);
    float TargetViewportHeight();
    float TargetApparentScaleRatio();
    float PhysicalCameraTranslation() const;
    float TargetPositionDelta() const;
    float DistanceDelta() const;
    float CurrentDistanceToCamera() const;
    Vec3 AuthoritativeTargetPosition() const;
    Vec3 RequestedDestination() const;
    Vec3 EncounterCenter() const;
    float EncounterRadius() const;
    float DistanceFromCenter() const;
    BoundaryState CurrentBoundaryState() const;
    Vec3 TargetLocalScale() const;
    Vec3 TargetWorldScale() const;
    float PresentationOffsetMeters() const;
    float TargetAnchorLocalOffset() const;
    bool IsUsingARAnchor() const { return bool(_activeAnchor); }
    std::string ActiveAnchorTrackableId() const;
    std::string ActiveAnchorNativeParentId() const;
    Pose ActiveAnchorNativePose() const;
    std::optional<Platform::TrackableTracking> ActiveAnchorTrackingState() const;
    Node* ActiveAnchorTransform() const;
    Node* TrackablesParent() const;
    float CameraOffsetY() const;
    int RegisteredAnchorCount() const;
    PortalArrivalState PortalState() const;
    bool IsPlayerInsideArena() const;

    // The movement test
    bool CanMoveMonster() const;
    void EnableMovementTest();
    void BeginMonsterMovement();
    void DodgeLeft();
    void DodgeRight();
    void MoveForward();
    void MoveBack();
    void TestMoveOutsideBoundary();
    void ResetMonsterToCenter();

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void OnPause(bool paused) override;

    void AcquireScreenAwake();
    void ReleaseScreenAwake();
    void RejectPlacement(ARDiagnosticMode mode, const std::string& reason);
    void Emit(const std::function<std::string()>& line);
    std::string AnchorText() const;
    struct AnchorAttempt;
    Routine<> RunAnchorAttempt(std::shared_ptr<AnchorAttempt> attempt);
    void FinishAnchorAttempt(const AnchorAttempt& attempt);
    void Adopt(AnchorAttempt& attempt, ARAnchor& anchor);
    Routine<> PlacementRoutine(int version, float distance, bool indoor, ARDiagnosticMode mode,
                               std::optional<Pose> confirmedPose, bool startCombat);
    Routine<> RunPlacementSteps(int version, float distance, bool indoor, ARDiagnosticMode mode,
                                std::optional<Pose> confirmedPose, bool startCombat);
    bool IsCurrent(int version) const { return IsAlive() && _operationVersion == version; }
    std::string ReadyLabel(float distance) const;
    void FollowReferencePlane();
    void ApplyReliabilityGate();
    void HandleRemovedAnchors(const ARAnchorsChanged& changes);
    void HandleUpdatedAnchors(const ARAnchorsChanged& changes);
    void DropQueuedRemovals(Platform::TrackableId id);
    void ClearCleanupErrorIfDone();
    void SetReferenceMarkerShown(bool shown);
    FloatingMonsterPresentation* MonsterPresentation();
    void RequestLocalStep(Vec3 delta);

    Ref<EncounterSpace> _encounterSpace;
    Ref<Node> _monsterTargetTransform;
    Ref<ARTrackingController> _trackingController;
    Ref<ARAnchorManager> _arAnchorManager;
    Ref<Node> _measurementVisualTransform;
    Ref<PortalEmergenceController> _portalEmergence;
    std::vector<Ref<Renderer>> _targetRenderers;
    std::vector<Ref<Renderer>> _presentationRenderers;
    std::vector<Ref<Collider>> _targetColliders;
    Ref<ARAnchor> _activeAnchor;
    Platform::TrackableId _activeAnchorId;
    std::shared_ptr<Platform::ARAnchorService> _activeAnchorProvider;
    std::vector<PendingAnchorRemoval> _pendingAnchorRemovals;
    float _nextCleanupRetryTime = 0;
    Pose _lastObservedAnchorPose{{}, Quat(1, 0, 0, 0)};
    bool _skipRecoveryFrame = false;
    Ref<Node> _referenceMarker;
    Ref<Node> _normalMeasurementVisual;
    MaterialPtr _referenceMaterial;
    MaterialPtr _referenceShadowMaterial;
    TexturePtr _referenceShadowTexture;
    Pose _lastReferencePlanePose{{}, Quat(1, 0, 0, 0)};
    bool _isAnchorCreationPending = false;
    bool _isArrivalSequencePending = false;
    bool _wasAnchorReliable = false;
    int _operationVersion = 0;
    bool _applicationPaused = false;
    bool _ownsScreenAwake = false;
    SleepTimeout _previousSleepTimeout = SleepTimeout::SystemSetting;
    float _recoverySeconds = 0;
    Ref<CalibrationController> _calibration;
    Ref<ARPlane> _referencePlane;
    Vec3 _smoothStartPosition{};
    Quat _smoothStartRotation{1, 0, 0, 0};
    float _smoothStartTime = 0;
    bool _isSmoothing = false;
    Ref<Component> _diagnosticPresentation;
    Ref<FloatingMonsterPresentation> _monsterPresentation;
};
} // namespace ZuviQuest::ARRaid::Phase0
