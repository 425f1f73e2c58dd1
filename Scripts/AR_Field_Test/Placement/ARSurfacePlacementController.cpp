/*
 * Lets the user pick a point on a detected surface and hands the confirmed pose to the anchor.
 * BeginSelection switches plane detection and raycasts on; OnUpdate then probes the screen centre
 * about once a second until SelectCenter locks a candidate, which it revalidates every frame.
 * Probe and user pick run the same SelectCenter code, told apart by _probing. Confirm needs a
 * locked candidate, a ticked area and a last validation. Selection ends through CancelSelection,
 * and each step leaves a diagnostic record if the anchor has subscribers.
 */
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"

#include "Engine/Render/Screen.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Session/ARPlaneManager.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float ProbeIntervalSeconds = 1;
// Must match the -1.6 height of the portal footprint in the validation, or the tested corners
// would leave the ground.
constexpr float PortalHeightMeters = 1.6f;
constexpr float SmallestFacingSquared = 0.01f; // within 10 cm of standing right above the point
// OnUpdate recognises its own status text by this prefix, so change both together.
constexpr std::string_view InvalidatedPrefix = "Titik tidak valid lagi";

// Used for the count in the scan status; ExamineHit repeats these conditions one by one to give
// each its own message.
bool IsUsableHorizontal(const ARPlane& plane)
{
    return plane.TrackingState() == Platform::TrackableTracking::Tracking &&
           plane.Alignment() == Platform::PlaneAlignment::HorizontalUp && !plane.SubsumedBy();
}
} // namespace

ARSurfacePlacementController::ARSurfacePlacementController(ARPlaneManager* planes, ARRaycastManager* raycasts,
                                                           WorldAnchorManager* anchor)
    : _planes(planes), _raycasts(raycasts), _anchor(anchor)
{}

float ARSurfacePlacementController::CandidateHeight() const
{
    return _isReferenceSelection ? 0 : PortalHeightMeters;
}

Vec3 ARSurfacePlacementController::CandidateGroundPosition() const
{
    // Takes the lift of CandidatePose off again: a portal pose at height 1.6 gives ground height
    // 0.
    return _selectedPose.Position - Axis::Up * CandidateHeight();
}

float ARSurfacePlacementController::CandidateSecondsRemaining() const
{
    // Clamped, since the lifetime can run out before the next OnUpdate drops the candidate.
    return _hasCandidate ? std::max(0.f, _selectedTime + CandidateLifetimeSeconds - Time::Real()) : 0;
}

bool ARSurfacePlacementController::IsPlaneRunning() const
{
    // An enabled component does not imply a running service, so both are required.
    return _planes && _planes->IsActiveAndEnabled() && _planes->IsServiceRunning();
}

bool ARSurfacePlacementController::IsRaycastRunning() const
{
    return _raycasts && _raycasts->IsActiveAndEnabled() && _raycasts->IsServiceRunning();
}

// Beginning, invalidating, cancelling

void ARSurfacePlacementController::BeginSelection(bool reference, bool attachToPlane)
{
    // The order matters: the null tests come first and protect the calls on _anchor after them.
    const char* refusal = !_anchor                        ? "anchor_missing"
                          : !_planes || !_raycasts        ? "managers_missing"
                          : _anchor->IsValidationActive() ? "validation_active"
                          : !_anchor->CanPlace()          ? "cannot_place"
                                                          : nullptr;
    if (refusal)
    {
        RecordLifecycle("begin_rejected", refusal);
        return;
    }
    // Left set from an earlier reference, this flag would let OnUpdate switch the planes off in
    // the middle of the new selection.
    _maintainingReferencePlanes = false;
    _lastScanReason.clear();
    _lastScanOutcome.clear();
    _lastHitPlaneId = "none";
    _lastHitDistance = -1;
    _isReferenceSelection = reference;
    // Attaching applies to a reference only; a portal request ignores the argument.
    _attachReferenceToPlane = reference && attachToPlane;
    _planes->SetRequestedDetectionMode(Platform::PlaneDetectionMode::Horizontal);
    _raycasts->SetEnabled(true);
    _planes->SetEnabled(true);
    _isSelecting = true;
    // The empty reason makes this a plain reset with a new status, without an invalidation record.
    Invalidate(reference ? "Uji titik nyata: arahkan tengah layar ke tanda fisik pada meja/lantai 0,5–3 m. Bola 8 cm "
                           "dengan bayangan, bukan portal."
                         : "Arahkan tengah layar ke lantai kosong. Pilih titik; jangan berjalan sambil membidik.",
               {});
    _canSelectCenter = false;
    // Zero makes the first probe due on the next update.
    _nextProbeTime = 0;
    RecordLifecycle("begin", _attachReferenceToPlane ? "reference_plane_attached" : reference ? "reference" : "portal");
}

// Also clears the area tick, so a tick never carries over to the next point. The pose and time
// stay behind, but without a plane ValidateCandidate refuses them. A record is written only if a
// candidate was really lost and a reason is given.
void ARSurfacePlacementController::Invalidate(const std::string& status, const std::string& reason)
{
    const bool hadCandidate = _hasCandidate;
    _hasCandidate = false;
    _areaConfirmedClear = false;
    _selectedPlane = nullptr;
    _status = status;
    if (!reason.empty() && hadCandidate)
        RecordLifecycle("candidate_invalidated", reason);
}

// Can be called when nothing is being selected: the managers are still set, but the exchange below
// keeps a second cancel from being recorded.
void ARSurfacePlacementController::CancelSelection(const std::string& reason)
{
    const bool wasSelecting = std::exchange(_isSelecting, false);
    Invalidate({}, {});
    _canSelectCenter = false;
    if (_planes)
        _planes->SetEnabled(_maintainingReferencePlanes);
    if (_raycasts)
        _raycasts->SetEnabled(false);
    if (wasSelecting)
        RecordLifecycle("selection_cancelled", reason);
}

// Every frame

void ARSurfacePlacementController::OnUpdate()
{
    // Detection kept on for a reference ends once the anchor holds no surface reference and is not
    // busy placing. Without the busy test it could stop while the placement is still under way.
    if (_maintainingReferencePlanes && _anchor && !_anchor->IsSurfaceReference() && !_anchor->IsPlacementBusy())
    {
        _maintainingReferencePlanes = false;
        if (_planes)
            _planes->SetEnabled(false);
    }
    if (!_isSelecting)
        return;
    // Tested before CanPlace so that the record names the running validation as the cause.
    if (_anchor && _anchor->IsValidationActive())
        return CancelSelection("validation_active");
    if (!_anchor || !_anchor->CanPlace())
        return CancelSelection("cannot_place");
    if (_hasCandidate)
    {
        if (Time::Real() - _selectedTime > CandidateLifetimeSeconds)
            Invalidate("Masa berlaku titik habis. Pilih ulang.", "ttl_expired");
        else if (!ValidateCandidate())
            Invalidate("Titik tidak valid lagi: " + _validationReason, "validation:" + _validationReason);
        // A valid locked candidate suppresses probing, which would otherwise clear it. A candidate
        // lost just now falls through and may be probed again in this same frame.
        if (_hasCandidate)
            return;
    }
    if (Time::Real() < _nextProbeTime)
        return;
    // The probe overwrites _status. An invalidation message is put back below, and so survives
    // repeated probes until the centre is valid again.
    const std::string remembered = _status;
    _probing = true;
    _nextProbeTime = Time::Real() + ProbeIntervalSeconds;
    try
    {
        SelectCenter();
    }
    catch (...)
    {
        // If the flag stayed set after an exception, the user's next pick would be handled as a
        // probe and lock nothing.
        _probing = false;
        throw;
    }
    _probing = false;
    if (remembered.starts_with(InvalidatedPrefix) && !_canSelectCenter)
        _status = remembered;
}

// Selecting

void ARSurfacePlacementController::SelectCenter()
{
    if (!_probing)
    {
        // Counts user picks only, including ignored ones. A locked candidate must be released
        // before another can be picked.
        ++_selectionAttempts;
        if (_hasCandidate)
        {
            RecordLifecycle("select_ignored", "candidate_locked");
            return;
        }
    }
    _canSelectCenter = false;
    // Emptied before the early returns, or RecordScan would report hits of the previous scan.
    _hits.clear();
    _worldHits.clear();
    if (!_isSelecting || !_anchor || !_anchor->CanPlace())
    {
        _status = "Pemilihan belum siap: periksa status tracking.";
        return RecordScan("not_ready");
    }
    Invalidate("Memeriksa titik tengah...", {});
    const Camera* camera = MainCamera();
    if (!camera)
    {
        _status = "Kamera AR tidak tersedia.";
        return RecordScan("camera_missing");
    }
    if (!IsPlaneRunning())
    {
        _status = "Deteksi permukaan belum berjalan.";
        return RecordScan("plane_subsystem_not_running");
    }
    if (!IsRaycastRunning())
    {
        _status = "Pemeriksaan titik belum berjalan.";
        return RecordScan("raycast_subsystem_not_running");
    }
    const auto planes = _planes->Trackables();
    const auto horizontal =
        std::ranges::count_if(planes, [](const ARPlane* plane) { return IsUsableHorizontal(*plane); });
    _raycasts->Raycast(Screen::Size() / 2.f, _hits);
    std::vector<ARRaycastHit> worldHits;
    // A second cast along the camera's centre ray, for comparison in the scan record; the
    // candidate is chosen from _hits.
    _raycasts->Raycast(camera->ViewportPointToRay({0.5f, 0.5f}), worldHits);
    _worldHits = std::move(worldHits);
    _scanStatus = Format("Permukaan {0} | horizontal Tracking {1} | titik tengah {2}", int(planes.size()),
                         int(horizontal), int(_hits.size()));
    if (_hits.empty())
    {
        _status = horizontal > 0 ? "Ada permukaan terdeteksi, tetapi titik tengah belum mengenai batasnya."
                                 : "Belum ada permukaan horizontal Tracking. Pemindaian berjalan otomatis; tidak perlu "
                                   "menekan berulang.";
        return RecordScan("no_polygon_hit");
    }
    // Replaced by each refusal in ExamineHit, so when all hits fail the user sees the reason of
    // the last one.
    _status = "Titik mengenai permukaan, tetapi belum memenuhi syarat.";
    for (const auto& hit : _hits)
        if (ExamineHit(hit, *camera))
        {
            // A probe only reports that the centre can be selected, while a pick locks it. The
            // pick casts again, so it can fail even after a successful probe.
            _canSelectCenter = _probing;
            _hasCandidate = !_probing;
            _status = _probing ? "Titik tengah valid. Tekan Pilih titik tengah sekali untuk menguncinya."
                               : "Langkah 2: periksa area fisik, centang kotak, lalu tekan Konfirmasi.";
            return RecordScan(_probing ? "ready" : "selected");
        }
    RecordScan("hit_rejected");
}

/// The checks of one hit, nearest first; false leaves the reason in `Status`.
bool ARSurfacePlacementController::ExamineHit(const ARRaycastHit& hit, const Camera& camera)
{
    ARPlane* plane = _planes->GetPlane(hit.TrackableId);
    const Vec3 cameraPosition = camera.GetNode().Position();
    // The null test must stay first, as the later conditions read the plane. The last one refuses
    // a camera less than 10 cm from the vertical through the point, where no horizontal facing can
    // be derived.
    const char* refusal = !plane ? "Hasil titik belum terdaftar pada pengelola permukaan."
                          : plane->TrackingState() != Platform::TrackableTracking::Tracking
                              ? "Permukaan pada titik tengah belum Tracking."
                          : plane->Alignment() != Platform::PlaneAlignment::HorizontalUp
                              ? "Titik mengenai bidang yang bukan horizontal menghadap atas."
                          : plane->SubsumedBy() ? "Permukaan sedang digabung oleh AR. Menunggu pembaruan."
                          : LengthSquared(Flat(cameraPosition - hit.Pose.Position)) < SmallestFacingSquared
                              ? "Kamera tepat di atas titik; arah marker belum dapat ditentukan."
                              : nullptr;
    if (refusal)
    {
        _status = refusal;
        return false;
    }
    // ValidateCandidate reads these fields, so they are filled in before the point is known to be
    // good. On refusal the plane is cleared again.
    _selectedPlane = plane;
    _planeAtSelection = plane->WorldPose();
    _selectedPose = CandidatePose(hit, cameraPosition);
    // The candidate's lifetime counts from here.
    _selectedTime = Time::Real();
    if (ValidateCandidate())
        return true;
    _status = _validationReason;
    _selectedPlane = nullptr;
    return false;
}

// Turns the pose about the vertical towards the camera and lifts a portal by 1.6 m. With a hit at
// (2, 0, 12) and the camera at (2, 1.5, 0), facing is (0, 0, -12) and the portal pose lies at (2,
// 1.6, 12).
Pose ARSurfacePlacementController::CandidatePose(const ARRaycastHit& hit, Vec3 cameraPosition) const
{
    const Vec3 facing = Flat(cameraPosition - hit.Pose.Position);
    return {hit.Pose.Position + Axis::Up * CandidateHeight(), LookRotation(facing, Axis::Up)};
}

// The area tick, release and confirmation

void ARSurfacePlacementController::SetAreaConfirmedClear(bool clear)
{
    // A tick needs a locked candidate, while unticking is allowed at any time. Setting the same
    // value again adds no record.
    if (clear == _areaConfirmedClear || (clear && !_hasCandidate))
        return;
    _areaConfirmedClear = clear;
    RecordLifecycle(clear ? "area_checked" : "area_unchecked", {});
}

void ARSurfacePlacementController::ReleaseCandidate()
{
    if (!_isSelecting || !_hasCandidate)
        return;
    Invalidate("Titik dilepas. Arahkan ulang lalu pilih titik baru.", "user_release");
    // Makes the next update probe at once instead of waiting out the interval.
    _nextProbeTime = 0;
}

// A refusal leaves the candidate as it is; if it has expired or become invalid, the next OnUpdate
// drops it.
void ARSurfacePlacementController::Confirm()
{
    // Rejected attempts count too.
    ++_confirmAttempts;
    std::string refusal;
    bool validationFailed = false;
    // The checks run from missing steps to stale data. Validation is repeated because the plane or
    // camera may have changed since the last update.
    if (!_isSelecting)
        refusal = "not_selecting";
    else if (!_hasCandidate)
        refusal = "no_candidate";
    else if (!_areaConfirmedClear)
        refusal = "area_unchecked";
    else if (Time::Real() - _selectedTime > CandidateLifetimeSeconds)
        refusal = "ttl_expired";
    else if (!ValidateCandidate())
    {
        refusal = "validation:" + _validationReason;
        validationFailed = true;
    }
    if (!refusal.empty())
    {
        RecordLifecycle("confirm_rejected", refusal);
        // Outside a selection the status is left alone. A validation failure shows its plain text,
        // without the "validation:" prefix of the record.
        if (_isSelecting)
            _status = "Konfirmasi ditolak: " + (validationFailed ? _validationReason : refusal);
        return;
    }
    const std::string kind = _attachReferenceToPlane ? "reference_plane_attached"
                             : _isReferenceSelection ? "reference"
                                                     : "portal";
    RecordLifecycle("confirm_accepted", kind);
    // Must precede CancelSelection, which reads it to decide whether the planes stay enabled.
    _maintainingReferencePlanes = _isReferenceSelection;
    _hasCandidate = false;
    // The cancel clears the plane and the candidate, so take them first.
    const Pose pose = _selectedPose;
    const Ref<ARPlane> plane = _selectedPlane;
    const bool reference = _isReferenceSelection, attach = _attachReferenceToPlane;
    // Selection is closed before the anchor starts; otherwise the next OnUpdate could cancel it as
    // "validation_active" after a successful confirm.
    CancelSelection("confirmed");
    if (!_anchor)
        return;
    if (reference)
        _anchor->StartSurfaceReference(pose, plane.Get(), attach);
    else
        _anchor->StartConfirmedSurfacePreview(pose);
}

// Pause and disable

void ARSurfacePlacementController::OnPause(bool paused)
{
    // Resuming restores nothing, so the user has to begin the selection again.
    if (paused)
        CancelSelection("app_paused");
}

void ARSurfacePlacementController::OnDisable()
{
    // A reference relies on the planes this component keeps running, so its encounter is stopped
    // before they go off.
    if (_maintainingReferencePlanes && _anchor && _anchor->IsSurfaceReference())
        _anchor->StopEncounterFor("surface_controller_disabled");
    // Cleared first, or CancelSelection would enable the planes instead of switching them off.
    _maintainingReferencePlanes = false;
    CancelSelection("disabled");
}

// Records

void ARSurfacePlacementController::RecordLifecycle(const std::string& event, const std::string& reason)
{
    // Kept even without subscribers, so the last reason remains available when nothing is
    // recorded.
    _lastLifecycleReason = reason.empty() ? event : event + ":" + reason;
    if (!_anchor || !_anchor->DiagnosticEvent.HasSubscribers())
        return;
    _anchor->RecordSelectionDiagnostic(
        Format("selection_lifecycle,{0},event={1},reason={2},attempt={3},confirm={4},candidate={5},area={6},"
               "remaining={7:F2}",
               Time::FrameCount(), event, Semicolons(reason), _selectionAttempts, _confirmAttempts, _hasCandidate,
               _areaConfirmedClear, CandidateSecondsRemaining()));
}

void ARSurfacePlacementController::RecordScan(const std::string& outcome)
{
    // The last scan's values are stored before the subscriber test. With no hit, the distance is
    // -1 and the plane id "none".
    _lastScanOutcome = outcome;
    _lastScanReason = _status;
    _lastHitDistance = _hits.empty() ? -1 : _hits.front().Distance;
    _lastHitPlaneId = _hits.empty() ? "none" : _hits.front().TrackableId.ToString();
    if (!_anchor || !_anchor->DiagnosticEvent.HasSubscribers())
        return;
    // Reports the service alone, not whether the component is enabled. In the record an empty text
    // means there is no manager, "False" a manager whose service is not running.
    const bool planeService = _planes && _planes->IsServiceRunning();
    const bool rayService = _raycasts && _raycasts->IsServiceRunning();
    _anchor->RecordSelectionDiagnostic(Format(
        "surface_scan,{0},attempt={1},probe={2},outcome={3},planeRunning={4},requested={5},current={6},planes={7},"
        "rayRunning={8},screenHits={9},worldHits={10},nearestHitM={11:F3},planeId={12},reason={13}",
        Time::FrameCount(), _selectionAttempts, _probing, outcome, planeService ? "True" : (_planes ? "False" : ""),
        _planes ? DetectionModeName(_planes->RequestedDetectionMode()) : "",
        _planes ? DetectionModeName(_planes->CurrentDetectionMode()) : "",
        _planes ? int(_planes->Trackables().size()) : 0, rayService ? "True" : (_raycasts ? "False" : ""),
        int(_hits.size()), int(_worldHits.size()), _lastHitDistance, _lastHitPlaneId, Semicolons(_status)));
}
} // namespace ZuviQuest::ARRaid::Phase0
