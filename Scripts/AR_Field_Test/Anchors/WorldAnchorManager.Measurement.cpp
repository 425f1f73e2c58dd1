/*
 * Supplies the readings and movement commands of the AR field test. Size readings merge renderer
 * bounds and project them to the viewport, while position readings compare the camera and target
 * with values stored at test start, so the deltas stay 0 until HasMeasurementBaseline is set.
 * Encounter queries prefer the encounter space and use fixed fallbacks without it. Movement begins
 * with EnableMovementTest, which consumes the baseline and sets the "Movement" label that later
 * step commands require.
 */
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"
#include "Scripts/AR_Field_Test/Session/ARAnchorManager.h"
#include "Scripts/AR_Field_Test/Session/ARSessionOrigin.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
// Returned when the camera or target is missing, so that case reads as far away instead of as a
// distance of 0.
constexpr float NoCameraDistanceMeters = 20;
constexpr float NoArenaRadiusMeters = 10;
constexpr float SmallestBaselineHeight = 0.0001f;
constexpr float MovementStepMeters = 0.5f;

// Inactive nodes are included, so a hidden visual can be collected once and switched on later. A
// null root gives an empty list.
template <class T>
std::vector<Ref<T>> Below(Node* root)
{
    std::vector<Ref<T>> found;
    if (root)
        for (T* each : root->GetAllInChildren<T>(Inactive::Include))
            found.emplace_back(each);
    return found;
}

// Yields the origin when there is no camera, so callers test MainCamera() first to avoid measuring
// from a made-up point.
Vec3 CameraPosition()
{
    const Camera* camera = MainCamera();
    return camera ? camera->GetNode().Position() : Vec3{};
}
} // namespace

// Call again whenever the measured visual or the target's children change, because the three lists
// are snapshots. The measured list may cover just one visual, while the presentation and collider
// lists span the whole target.
void WorldAnchorManager::RefreshTargetRenderers()
{
    _targetRenderers = Below<Renderer>(_measurementVisualTransform ? _measurementVisualTransform.Get()
                                                                   : _monsterTargetTransform.Get());
    _presentationRenderers = Below<Renderer>(_monsterTargetTransform.Get());
    _targetColliders = Below<Collider>(_monsterTargetTransform.Get());
}

// In visual preview the presentation answers alone. Otherwise the cached renderers are merged, and
// a false result leaves the caller's bounds untouched.
bool WorldAnchorManager::TryGetMeasurementBounds(Bounds& bounds)
{
    if (IsVisualPreview())
        if (auto* presentation = DiagnosticPresentation())
            return presentation->TryGetVisibleBounds(bounds);
    if (_targetRenderers.empty())
        RefreshTargetRenderers();
    bool any = false;
    for (const auto& renderer : _targetRenderers)
    {
        if (!renderer || !renderer->IsEnabled() || !renderer->GetNode().IsActive())
            continue;
        const Bounds each = renderer->Bounds();
        // The first usable box replaces the caller's value, so a default box never stretches the
        // result. Boxes spanning y 0 to 1 and 0.5 to 2 merge to 0 to 2.
        bounds = any ? Bounds{glm::min(bounds.Min, each.Min), glm::max(bounds.Max, each.Max)} : each;
        any = true;
    }
    return any;
}

// Projects the eight corners of the bounds and returns the spread of their viewport y. Corners at
// 0.3 and 0.7 as the extremes give 0.4; 0 also stands for nothing measurable.
float WorldAnchorManager::TargetViewportHeight()
{
    const Camera* camera = MainCamera();
    Bounds bounds;
    if (!camera || !_monsterTargetTransform || !TryGetMeasurementBounds(bounds))
        return 0;
    const Vec3 c = bounds.Center(), e = bounds.Extents();
    std::optional<float> lowest, highest;
    for (const float sx : {-1.f, 1.f})
        for (const float sy : {-1.f, 1.f})
            for (const float sz : {-1.f, 1.f})
            {
                const Vec3 viewport = camera->WorldToViewportPoint(c + Vec3(sx * e.x, sy * e.y, sz * e.z));
                // A point at or behind the camera plane has no meaningful projection and would
                // distort the spread. If every corner is skipped, lowest stays unset and the
                // result is 0.
                if (viewport.z <= 0)
                    continue;
                lowest = std::min(lowest.value_or(viewport.y), viewport.y);
                highest = std::max(highest.value_or(viewport.y), viewport.y);
            }
    return lowest ? *highest - *lowest : 0;
}

float WorldAnchorManager::TargetApparentScaleRatio()
{
    // A start height of 0.2 and a current height of 0.3 give 1.5. The threshold prevents division
    // by a zero or vanishing baseline.
    return TestStartViewportHeight > SmallestBaselineHeight ? TargetViewportHeight() / TestStartViewportHeight : 0;
}

float WorldAnchorManager::PhysicalCameraTranslation() const
{
    return HasMeasurementBaseline && MainCamera() ? Distance(CameraPosition(), TestStartCameraPos) : 0;
}

float WorldAnchorManager::TargetPositionDelta() const
{
    return HasMeasurementBaseline && _monsterTargetTransform
               ? Distance(_monsterTargetTransform->Position(), TestStartMonsterPos)
               : 0;
}

float WorldAnchorManager::DistanceDelta() const
{
    // Negative means the target is now closer: a start of 3 m and a current 2.2 m give -0.8.
    return HasMeasurementBaseline ? CurrentDistanceToCamera() - TestStartDistance : 0;
}

float WorldAnchorManager::CurrentDistanceToCamera() const
{
    if (!MainCamera() || !_monsterTargetTransform)
        return NoCameraDistanceMeters;
    return Distance(CameraPosition(), AuthoritativeTargetPosition());
}

// The encounter space outranks the scene transform, so distances to the camera follow the logical
// monster position even where the drawn node differs.
Vec3 WorldAnchorManager::AuthoritativeTargetPosition() const
{
    if (_encounterSpace)
        return _encounterSpace->AuthoritativeMonsterPosition();
    return _monsterTargetTransform ? _monsterTargetTransform->Position() : Vec3{};
}

Vec3 WorldAnchorManager::RequestedDestination() const
{
    return _encounterSpace ? _encounterSpace->LastRequestedDestination() : AuthoritativeTargetPosition();
}

Vec3 WorldAnchorManager::EncounterCenter() const
{
    return _encounterSpace ? _encounterSpace->EncounterCenter() : Vec3{};
}

float WorldAnchorManager::EncounterRadius() const
{
    return _encounterSpace ? _encounterSpace->EncounterRadiusMeters() : NoArenaRadiusMeters;
}

float WorldAnchorManager::DistanceFromCenter() const
{
    return _encounterSpace ? _encounterSpace->MonsterDistanceFromCenter() : 0;
}

BoundaryState WorldAnchorManager::CurrentBoundaryState() const
{
    return _encounterSpace ? _encounterSpace->CurrentBoundaryState() : BoundaryState::Inside;
}

Vec3 WorldAnchorManager::TargetLocalScale() const
{
    return _monsterTargetTransform ? _monsterTargetTransform->LocalScale() : Vec3(1);
}

Vec3 WorldAnchorManager::TargetWorldScale() const
{
    return _monsterTargetTransform ? _monsterTargetTransform->WorldScale() : Vec3(1);
}

float WorldAnchorManager::PresentationOffsetMeters() const
{
    // Correction smoothing moves the marker away from its local origin and eases it back, so this
    // shows how much of a correction is still being hidden.
    return _referenceMarker ? Length(_referenceMarker->LocalPosition()) : 0;
}

float WorldAnchorManager::TargetAnchorLocalOffset() const
{
    return _activeAnchor && _monsterTargetTransform ? Length(_monsterTargetTransform->LocalPosition()) : 0;
}

std::string WorldAnchorManager::ActiveAnchorTrackableId() const
{
    return _activeAnchor ? _activeAnchor->TrackableId().ToString() : "none";
}

std::string WorldAnchorManager::ActiveAnchorNativeParentId() const
{
    return _activeAnchor ? _activeAnchor->ParentId().ToString() : "none";
}

Pose WorldAnchorManager::ActiveAnchorNativePose() const
{
    return _activeAnchor ? _activeAnchor->NativePose() : Pose{{}, Quat(1, 0, 0, 0)};
}

// An empty optional means there is no anchor, which keeps that case apart from an anchor whose
// tracking is lost.
std::optional<Platform::TrackableTracking> WorldAnchorManager::ActiveAnchorTrackingState() const
{
    return _activeAnchor ? std::optional(_activeAnchor->TrackingState()) : std::nullopt;
}

Node* WorldAnchorManager::ActiveAnchorTransform() const
{
    return _activeAnchor ? &_activeAnchor->GetNode() : nullptr;
}

Node* WorldAnchorManager::TrackablesParent() const
{
    const ARSessionOrigin* origin = _arAnchorManager ? _arAnchorManager->Origin() : nullptr;
    return origin ? origin->TrackablesParent.Get() : nullptr;
}

float WorldAnchorManager::CameraOffsetY() const
{
    const ARSessionOrigin* origin = _arAnchorManager ? _arAnchorManager->Origin() : nullptr;
    return origin ? origin->CameraOffsetY() : 0;
}

int WorldAnchorManager::RegisteredAnchorCount() const
{
    return _arAnchorManager ? _arAnchorManager->TrackableCount() : 0;
}

// Surface reference has no portal sequence, so a visible marker counts as Stable at once. That
// lets checks for a Stable portal work alike in each mode.
PortalArrivalState WorldAnchorManager::PortalState() const
{
    if (IsSurfaceReference())
        return _referenceMarker && _referenceMarker->IsActive() ? PortalArrivalState::Stable
                                                                : PortalArrivalState::Dormant;
    if (IsVisualPreview())
        if (const auto* presentation = DiagnosticPresentation())
            return presentation->State();
    return _portalEmergence ? _portalEmergence->CurrentState() : PortalArrivalState::Dormant;
}

bool WorldAnchorManager::IsPlayerInsideArena() const
{
    return _encounterSpace && MainCamera() && _encounterSpace->ContainsWorldPosition(CameraPosition());
}

// The movement test

bool WorldAnchorManager::CanMoveMonster() const
{
    // Gates the step and boundary commands. The label is set by BeginMonsterMovement, so they do
    // nothing before the movement test has started.
    return !IsSurfacePlacement && CurrentTestLabel == "Movement" && !IsPlacementBusy() && IsPresentationReliable() &&
           PortalState() == PortalArrivalState::Stable;
}

void WorldAnchorManager::EnableMovementTest()
{
    // BeginMonsterMovement clears the baseline, so a repeated call is ignored until a new baseline
    // exists.
    if (!IsSurfacePlacement && IsVisualPreview() && HasMeasurementBaseline && !IsPlacementBusy() &&
        IsPresentationReliable())
        BeginMonsterMovement();
}

void WorldAnchorManager::BeginMonsterMovement()
{
    IsIndoorTestActive = false;
    // The monster is about to leave its start position, so deltas against the old baseline would
    // mix test movement with anchor drift.
    HasMeasurementBaseline = false;
    CurrentTestLabel = "Movement";
    if (!_encounterSpace)
        return;
    _encounterSpace->ResetMonsterAI(1);
    // The first requested destination is the pose where the presented monster already stands.
    if (const auto* presentation = DiagnosticPresentation())
        if (const Node* pose = presentation->MonsterPose())
            _encounterSpace->RequestMonsterMovement(pose->Position());
}

// Steps are added in the encounter space's local axes, not the camera's. From local (1, 0, 2), a
// left dodge requests (0.5, 0, 2).
void WorldAnchorManager::RequestLocalStep(Vec3 delta)
{
    if (CanMoveMonster() && _encounterSpace)
        _encounterSpace->RequestLocalMonsterMovement(_encounterSpace->MonsterLocalPosition() + delta);
}

void WorldAnchorManager::DodgeLeft()
{
    RequestLocalStep(-Axis::Right * MovementStepMeters);
}

void WorldAnchorManager::DodgeRight()
{
    RequestLocalStep(Axis::Right * MovementStepMeters);
}

void WorldAnchorManager::MoveForward()
{
    RequestLocalStep(Axis::Forward * MovementStepMeters);
}

void WorldAnchorManager::MoveBack()
{
    RequestLocalStep(-Axis::Forward * MovementStepMeters);
}

void WorldAnchorManager::TestMoveOutsideBoundary()
{
    if (CanMoveMonster() && _encounterSpace)
        _encounterSpace->TestMoveOutsideBoundary();
}

void WorldAnchorManager::ResetMonsterToCenter()
{
    if (CanMoveMonster() && _encounterSpace)
        _encounterSpace->ResetMonsterToCenter();
}
} // namespace ZuviQuest::ARRaid::Phase0
