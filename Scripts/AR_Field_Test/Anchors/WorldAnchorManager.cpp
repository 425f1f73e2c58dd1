/*
 * Runs the manager's lifecycle, its placement requests and its stops. The start methods check or
 * prepare their own inputs and then meet in StartPlacement, which admits or rejects the request,
 * takes a new operation version and spawns PlacementRoutine. That routine goes through
 * RunPlacementSteps in a fixed order: release the old anchor, position the arena, anchor the
 * target, wait until it can be shown, reveal it, record the baseline. A step that throws ends in
 * StopEncounterFor, which also serves user stops, pauses and disabling. CurrentTestLabel doubles
 * as state: a value other than "Idle" means a test is active.
 */
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"

#include "Engine/Render/Camera.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"
#include "Scripts/AR_Field_Test/Session/ARAnchorManager.h"
#include "Scripts/AR_Field_Test/Session/ARPlane.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"
#include "Scripts/AR_Field_Test/Tracking/CalibrationController.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float PreviewArenaRadiusMeters = 20;
// Counted from the moment anchoring has succeeded, so the time spent creating the anchor is not
// part of it. The timeout message in RunPlacementSteps spells the number out and must change with
// it.
constexpr float ReliabilityDeadlineSeconds = 15;
// Both limits are inclusive: hits at exactly 0.5 m and 3 m are accepted.
constexpr float NearestReferenceMeters = 0.5f;
constexpr float FarthestReferenceMeters = 3;
} // namespace

// These names go into the event lines, so renaming one changes what readers of those lines
// receive. "Unknown" is reached only by a value outside the enumerators.
const char* ModeName(ARDiagnosticMode mode)
{
    switch (mode)
    {
    case ARDiagnosticMode::FixedMeasurement: return "FixedMeasurement";
    case ARDiagnosticMode::VisualPreview: return "VisualPreview";
    case ARDiagnosticMode::SurfaceReference: return "SurfaceReference";
    }
    return "Unknown";
}

WorldAnchorManager::WorldAnchorManager(const References& references)
    : _encounterSpace(references.Arena), _monsterTargetTransform(references.MonsterTarget),
      _trackingController(references.TrackingController), _arAnchorManager(references.AnchorManager),
      _measurementVisualTransform(references.MeasurementVisual), _portalEmergence(references.PortalEmergence)
{}

ARPlane* WorldAnchorManager::ReferencePlane() const
{
    return _referencePlane.Get();
}

// The reference is stored as a Component, so getting the interface back takes a cast across the
// hierarchy. On null, RunPlacementSteps plays the arrival on the portal controller instead.
IARDiagnosticPresentation* WorldAnchorManager::DiagnosticPresentation() const
{
    return _diagnosticPresentation ? dynamic_cast<IARDiagnosticPresentation*>(_diagnosticPresentation.Get()) : nullptr;
}

PortalEmergenceController* WorldAnchorManager::BuiltInPortal() const
{
    return _portalEmergence.Get();
}

// Gate for StartPlacement. Anchors still awaiting removal block a new placement, and so does a
// calibration controller that is missing or busy. Tracking has to be confirmed by both the
// controller and the subsystem.
bool WorldAnchorManager::CanPlace() const
{
    return IsActiveAndEnabled() && !_applicationPaused && !IsPlacementBusy() && PendingAnchorCleanupCount() == 0 &&
           _calibration && !_calibration->IsCalibrating() && _trackingController &&
           _trackingController->IsTrackingActive() && _trackingController->IsSubsystemTracking();
}

// Wake-up, enable, disable, destroy

void WorldAnchorManager::OnAwake()
{
    _normalMeasurementVisual = _measurementVisualTransform;
    // An arena on the manager's own node takes precedence over one found by the lookup that
    // follows.
    if (!_encounterSpace)
        _encounterSpace = GetNode().Get<EncounterSpace>();
    FindIfMissing(_encounterSpace);
    FindIfMissing(_trackingController);
    FindIfMissing(_arAnchorManager);
    FindIfMissing(_portalEmergence);
    _calibration = FindFirst<CalibrationController>(Inactive::Include);
    if (_monsterTargetTransform)
        for (auto* presentation :
             _monsterTargetTransform->GetAllInChildren<IARDiagnosticPresentation>(Inactive::Include))
            _diagnosticPresentation = dynamic_cast<Component*>(presentation); // the last one found wins
    RefreshTargetRenderers();
    SetTargetPresentationEnabled(false);
}

void WorldAnchorManager::OnEnable()
{
    AcquireScreenAwake();
    _nextCleanupRetryTime = 0;
    // Tried again right at enabling, because CanPlace refuses every start while a removal is
    // pending.
    RetryPendingAnchorRemovals();
    if (_arAnchorManager)
        _arAnchorManager->AnchorsChanged.Subscribe(this, &WorldAnchorManager::OnAnchorsChanged);
}

void WorldAnchorManager::OnDisable()
{
    ReleaseScreenAwake();
    StopEncounterFor("anchor_manager_disabled");
    if (_arAnchorManager)
        _arAnchorManager->AnchorsChanged.Unsubscribe(this);
}

void WorldAnchorManager::OnDestroy()
{
    _referenceMaterial.reset();
    _referenceShadowMaterial.reset();
    _referenceShadowTexture.reset();
    if (_referenceMarker)
        _referenceMarker->Destroy();
}

void WorldAnchorManager::AcquireScreenAwake()
{
    // Without the ownership check, a second call would record this class's own NeverSleep as the
    // previous setting, and the release could not bring the earlier one back.
    if (_ownsScreenAwake || !IsActiveAndEnabled())
        return;
    // Two outcomes are remembered, NeverSleep or else SystemSetting, so a custom timeout in
    // seconds comes back as the system setting.
    _previousSleepTimeout =
        Screen::SleepTimeout() == SleepTimeout::NeverSleep ? SleepTimeout::NeverSleep : SleepTimeout::SystemSetting;
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    _ownsScreenAwake = true;
}

void WorldAnchorManager::ReleaseScreenAwake()
{
    if (!_ownsScreenAwake)
        return;
    // Restores only while NeverSleep is still in force; a timeout that other code has set in the
    // meantime is left alone.
    if (Screen::SleepTimeout() == SleepTimeout::NeverSleep)
        Screen::SetSleepTimeout(_previousSleepTimeout);
    _ownsScreenAwake = false;
}

// A pause cancels a placement in progress, but a finished test keeps its label and version and
// just has its target hidden.
void WorldAnchorManager::OnPause(bool paused)
{
    if (paused)
    {
        ReleaseScreenAwake();
        _applicationPaused = true;
        if (IsPlacementBusy())
            StopEncounterFor("app_paused");
        SetTargetPresentationEnabled(false);
    }
    else
    {
        AcquireScreenAwake();
        _applicationPaused = false;
        _skipRecoveryFrame = true;
    }
    // A placement cancelled above has already set the label back to "Idle", so it reports
    // encounter_stopped and no application_pause line.
    if (IsValidationActive())
        Emit([&] {
            return Format("application_pause,{0},paused={1},anchor={2}", Time::FrameCount(), paused, AnchorText());
        });
}

// Event lines

void WorldAnchorManager::Emit(const std::function<std::string()>& line)
{
    // The builder runs before Emit returns and is not stored, so callers can capture their locals
    // by reference.
    if (DiagnosticEvent.HasSubscribers())
        DiagnosticEvent.Raise(line());
}

void WorldAnchorManager::RecordSelectionDiagnostic(const std::string& line)
{
    DiagnosticEvent.Raise(line);
}

std::string WorldAnchorManager::AnchorText() const
{
    return _activeAnchorId.IsValid() ? _activeAnchorId.ToString() : "none";
}

// Starts

void WorldAnchorManager::StartDistanceValidation(float distance)
{
    StartPlacement(distance, false, ARDiagnosticMode::FixedMeasurement, std::nullopt, nullptr, false);
}

void WorldAnchorManager::DebugPlaceEncounterAhead(float distance)
{
    StartDistanceValidation(distance);
}

void WorldAnchorManager::StartIndoorPerspectiveTest(float distance)
{
    StartPlacement(distance, true, ARDiagnosticMode::FixedMeasurement, std::nullopt, nullptr, false);
}

void WorldAnchorManager::StartVisualPreview(float distance)
{
    // The radius has to be set before the placement, because the arena's reset picks a roaming
    // destination from it: with 20 m, up to 14 m horizontally from the centre.
    if (_encounterSpace)
        _encounterSpace->ConfigureArenaRadius(PreviewArenaRadiusMeters);
    StartPlacement(distance, false, ARDiagnosticMode::VisualPreview, std::nullopt, nullptr, false);
}

void WorldAnchorManager::StartCombatPreview(float distance)
{
    if (_encounterSpace)
        _encounterSpace->ConfigureArenaRadius(PreviewArenaRadiusMeters);
    StartPlacement(distance, false, ARDiagnosticMode::VisualPreview, std::nullopt, nullptr, true);
}

void WorldAnchorManager::StartConfirmedSurfacePreview(const Pose& encounterPose)
{
    const Camera* camera = MainCamera();
    if (!camera)
    {
        RejectPlacement(ARDiagnosticMode::VisualPreview, "camera_missing");
        return;
    }
    // The pose alone positions the arena; this distance serves the validity check and the label. A
    // pose exactly at the camera gives 0 and is rejected as invalid_distance.
    const float distance = Distance(camera->GetNode().Position(), encounterPose.Position);
    StartPlacement(distance, false, ARDiagnosticMode::VisualPreview, encounterPose, nullptr, false);
}

void WorldAnchorManager::StartSurfaceReference(const Pose& hitPose, ARPlane* plane, bool attachToPlane)
{
    const auto reject = [&](const char* reason) { RejectPlacement(ARDiagnosticMode::SurfaceReference, reason); };
    if (!plane)
        return reject("plane_missing");
    // A subsumed plane has been merged into another one, so it can't serve as the reference any
    // more.
    if (plane->SubsumedBy())
        return reject("plane_subsumed");
    if (plane->TrackingState() != Platform::TrackableTracking::Tracking)
        return reject("plane_not_tracking");
    const Camera* camera = MainCamera();
    if (!camera)
        return reject("camera_missing");
    const float distance = Distance(camera->GetNode().Position(), hitPose.Position);
    // A NaN distance passes both comparisons and is caught by the finiteness check in
    // StartPlacement.
    if (distance > FarthestReferenceMeters || distance < NearestReferenceMeters)
        return reject("distance_out_of_range");
    // Set before the start because the placement_started line reports it, and the final label
    // depends on it too.
    IsReferencePlaneAttached = attachToPlane;
    StartPlacement(distance, true, ARDiagnosticMode::SurfaceReference, hitPose, plane, false);
}

// Changes nothing but LastError, so a test that is already running keeps its version, label and
// anchor.
void WorldAnchorManager::RejectPlacement(ARDiagnosticMode mode, const std::string& reason)
{
    LastError = "Penempatan ditolak: " + reason + ". Pilih ulang setelah tracking siap.";
    Emit([&] {
        return Format("placement_rejected,{0},mode={1},reason={2}", Time::FrameCount(), ModeName(mode), reason);
    });
}

// Everything up to the spawn happens within the call. A second start right after it therefore
// finds _isArrivalSequencePending set and is rejected as placement_busy.
void WorldAnchorManager::StartPlacement(float distance, bool indoor, ARDiagnosticMode mode,
                                        std::optional<Pose> confirmedPose, ARPlane* referencePlane, bool startCombat)
{
    const bool canPlace = CanPlace();
    if (!canPlace || !std::isfinite(distance) || distance <= 0)
    {
        // The first matching reason wins, so a busy placement in a paused app reports
        // placement_busy. The last one is a catch-all that also covers a disabled component, a
        // pending anchor removal and a missing or running calibration.
        const char* reason = canPlace             ? "invalid_distance"
                             : IsPlacementBusy()  ? "placement_busy"
                             : _applicationPaused ? "app_paused"
                                                  : "tracking_not_ready";
        RejectPlacement(mode, reason);
        return;
    }
    if (!MainCamera() || !_encounterSpace || !_monsterTargetTransform || !_arAnchorManager || !_portalEmergence)
    {
        RejectPlacement(mode, "references_incomplete");
        return;
    }
    const int version = ++_operationVersion;
    _isArrivalSequencePending = true;
    ActiveMode = mode;
    IsSurfacePlacement = confirmedPose.has_value();
    HasMeasurementBaseline = false;
    IsIndoorTestActive = indoor;
    // Cleared so that a text found after a failed anchoring belongs to this placement.
    LastError.clear();
    CurrentTestLabel = "Anchoring";
    Emit([&] {
        const bool attached = mode == ARDiagnosticMode::SurfaceReference && IsReferencePlaneAttached;
        return Format("placement_started,{0},mode={1},version={2},planeAttached={3}", Time::FrameCount(),
                      ModeName(mode), version, attached);
    });
    _referencePlane = referencePlane; // kept until step 5 takes it over
    World::Spawn(*this, PlacementRoutine(version, distance, indoor, mode, confirmedPose, startCombat));
}

Routine<> WorldAnchorManager::PlacementRoutine(int version, float distance, bool indoor, ARDiagnosticMode mode,
                                               std::optional<Pose> confirmedPose, bool startCombat)
{
    std::exception_ptr failure;
    try
    {
        co_await RunPlacementSteps(version, distance, indoor, mode, confirmedPose, startCombat);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // A failure of a superseded operation is dropped, as handling it would stop the newer test.
    if (failure && IsCurrent(version))
    {
        std::string type = "Failure", message = "Placement failed.";
        try
        {
            std::rethrow_exception(failure);
        }
        catch (const std::exception& error)
        {
            type = FailureTypeName(error);
            message = error.what();
        }
        catch (...)
        {}
        // The stop bumps the version and lowers the pending flag itself, so the check at the end
        // of this routine no longer matches after a failure.
        StopEncounterFor("placement_failed:" + type);
        // Written after the stop, so the original failure is the message that remains.
        LastError = message;
        Log::Error("[WorldAnchorManager] Placement failed: {}", message);
    }
    // Only the operation that still owns the flag may lower it. A stale routine would otherwise
    // clear it for a newer placement and let yet another start in beside that one.
    if (IsCurrent(version))
        _isArrivalSequencePending = false;
}

Routine<> WorldAnchorManager::RunPlacementSteps(int version, float distance, bool indoor, ARDiagnosticMode mode,
                                                std::optional<Pose> confirmedPose, bool startCombat)
{
    // A local reference keeps hold of the plane while the previous anchor is released; surface
    // mode writes it back to the field below.
    const Ref<ARPlane> plane = _referencePlane;
    ReleaseActiveAnchor();
    if (mode == ARDiagnosticMode::SurfaceReference)
    {
        _referencePlane = plane;
        ReferenceHitPose = confirmedPose.value_or(Pose{{}, Quat(1, 0, 0, 0)});
        _lastReferencePlanePose = plane ? plane->WorldPose() : Pose{{}, Quat(1, 0, 0, 0)};
        PrepareReferenceMarker();
    }
    else
        IsReferencePlaneAttached = false;

    const Node& camera = MainCamera()->GetNode();
    // A confirmed pose takes precedence over the indoor flag. StartSurfaceReference passes both,
    // so its arena goes to the hit pose and not ahead of the camera.
    if (confirmedPose)
        _encounterSpace->PlaceConfirmedSurface(*confirmedPose);
    else if (indoor)
        _encounterSpace->StartIndoorPerspectiveTest(camera.Position(), camera.Forward(), distance);
    else
        _encounterSpace->DebugPlaceEncounterAhead(camera.Position(), camera.Forward(), distance);

    // Anchoring works from the target's current pose, so the arena must be positioned before this
    // call.
    const bool anchored = co_await TryAnchorCurrentTargetPoseAsync(version);
    // Tested before the result: if another operation took over during the wait, neither the result
    // nor LastError belongs to this one.
    if (!IsCurrent(version))
        co_return;
    if (!anchored)
        throw std::logic_error(LastError.empty() ? "Anchor creation failed; no target was placed." : LastError);

    const float deadline = Time::Real() + ReliabilityDeadlineSeconds;
    while (true)
    {
        if (!IsCurrent(version))
            co_return;
        // The deadline comes before the reliability test, so a target that turns ready only after
        // it still times out. A target that is ready at once leaves the loop without waiting a
        // frame.
        if (Time::Real() > deadline)
            throw TimeoutFailure("Anchor tracking did not become ready within 15 seconds.");
        if (IsPresentationReliable())
            break;
        co_await NextFrame();
    }

    if (mode == ARDiagnosticMode::SurfaceReference)
        SetReferenceMarkerShown(true);
    else if (mode == ARDiagnosticMode::FixedMeasurement)
        _portalEmergence->ShowFixedMeasurementTarget();
    else
    {
        CurrentTestLabel = "PortalArrival";
        // The arrival may ask for permission after the manager is gone, so the callback holds a
        // checked reference instead of the bare pointer.
        const Ref<WorldAnchorManager> self(this);
        auto mayAdvance = [self] { return self && self->IsPresentationReliable(); };
        bool arrived = false;
        if (auto* presentation = DiagnosticPresentation())
            arrived = co_await presentation->PlayArrivalAsync(mayAdvance);
        else
            arrived = co_await _portalEmergence->PlayArrivalSequenceAsync(mayAdvance);
        if (!IsCurrent(version))
            co_return;
        if (!arrived)
            throw std::logic_error("Arrival cancelled before presentation became ready.");
    }
    if (!IsCurrent(version))
        co_return;

    // Taken once the target is revealed, so camera movement during the arrival is not measured. No
    // wait follows, so the version needs no further check.
    if (const Camera* eye = MainCamera())
        TestStartCameraPos = eye->GetNode().Position();
    TestStartMonsterPos = _monsterTargetTransform ? _monsterTargetTransform->Position() : Vec3{};
    TestStartDistance = CurrentDistanceToCamera();
    TestStartViewportHeight = TargetViewportHeight();
    HasMeasurementBaseline = true;
    // Placement left the arena inactive, and an inactive arena ignores movement requests, so this
    // has to precede BeginMonsterMovement.
    if (_encounterSpace)
        _encounterSpace->SetEncounterActive(true);
    CurrentTestLabel = ReadyLabel(distance);
    if (startCombat && mode == ARDiagnosticMode::VisualPreview)
        BeginMonsterMovement();
    Emit([&] {
        return Format("placement_ready,{0},mode={1},label={2},anchor={3}", Time::FrameCount(), ModeName(mode),
                      Semicolons(CurrentTestLabel), AnchorText());
    });
    Log::Message("[WorldAnchorManager] Placement ready: {}, anchor {}.", CurrentTestLabel, AnchorText());
}

// F0 rounds to whole metres: a surface preview measured at 2.4 m becomes "Visual-2m", while an
// indoor test at 2.4 m keeps its decimal. Surface references name the kind of anchoring instead of
// a distance.
std::string WorldAnchorManager::ReadyLabel(float distance) const
{
    switch (ActiveMode)
    {
    case ARDiagnosticMode::VisualPreview: return "Visual-" + CultureNumber(distance, "F0") + "m";
    case ARDiagnosticMode::SurfaceReference:
        return IsReferencePlaneAttached ? "SurfaceReference-PlaneAttached" : "SurfaceReference-SessionAnchor";
    case ARDiagnosticMode::FixedMeasurement:
        return IsIndoorTestActive ? "Indoor-" + CultureNumber(distance, "F1") + "m"
                                  : "Distance-" + CultureNumber(distance, "F0") + "m";
    }
    return "Idle";
}

// Stops

void WorldAnchorManager::StopEncounter()
{
    StopEncounterFor("user");
}

void WorldAnchorManager::ExitIndoorTest()
{
    StopEncounterFor("exit_indoor");
}

// Can be called with nothing running; it then resets the state without an event line.
void WorldAnchorManager::StopEncounterFor(std::string reason)
{
    // Reported first, while label, mode and anchor id still describe the test being stopped.
    if (IsValidationActive() || IsPlacementBusy())
        Emit([&] {
            return Format("encounter_stopped,{0},reason={1},mode={2},label={3},anchor={4}", Time::FrameCount(),
                          Semicolons(reason), ModeName(ActiveMode), Semicolons(CurrentTestLabel), AnchorText());
        });
    _recoverySeconds = 0;
    _isArrivalSequencePending = false;
    IsIndoorTestActive = false;
    // From here on, routines spawned earlier fail IsCurrent and leave at their next check.
    ++_operationVersion;
    HasMeasurementBaseline = false;
    IsSurfacePlacement = false;
    CurrentTestLabel = "Idle";
    if (_encounterSpace)
        _encounterSpace->SetEncounterActive(false);
    ReleaseActiveAnchor();
    IsReferencePlaneAttached = false;
}
} // namespace ZuviQuest::ARRaid::Phase0
