/*
 * Keeps a spherical arena around a reference frame and simulates one monster inside it, in
 * coordinates local to that frame. Placing the arena moves the frame and resets the monster, its
 * AI and the active flag; movement and AI steps are ignored until the encounter is activated
 * again. StepMonsterAI advances a timed state machine that roams, chases a participant, announces
 * an attack, strikes and recovers. Its moves and those requested from outside go through
 * RequestLocalMonsterMovement, which clamps them to the radius and raises the position event.
 * ApplyMonsterPose then converts the local pose to world space for the visual.
 */
#include "Scripts/AR_Field_Test/Arena/EncounterSpace.h"

#include <numbers>
#include <stdexcept>

namespace ZuviQuest::ARRaid::Phase0
{
const char* ArenaMonsterStateName(ArenaMonsterState state)
{
    switch (state)
    {
    case ArenaMonsterState::Roaming: return "Roaming";
    case ArenaMonsterState::Chasing: return "Chasing";
    case ArenaMonsterState::Telegraph: return "Telegraph";
    case ArenaMonsterState::Attacking: return "Attacking";
    case ArenaMonsterState::Recovery: return "Recovery";
    }
    return "Unknown";
}

namespace
{
// Smallest clamping distance; an arena with a radius below 0.1 m still lets the monster move that
// far from the centre.
constexpr float MinimumClampRadius = 0.1f;
constexpr float AtLimitMargin = 0.05f;
constexpr float OutsideOvershoot = 8;
// Caps what one slow frame can do: at most 0.3 m of travel and 12 degrees of turning. State timers
// get the same capped step, so a 0.25 s frame counts as 0.1 s.
constexpr float LongestStepSeconds = 0.1f;
constexpr float MonsterSpeed = 3;       // m/s
constexpr float TurnSpeedDegrees = 120; // per second
constexpr float RoamSeconds = 3.5f;
constexpr float ChaseReach = 4;
constexpr float TelegraphSeconds = 1.5f;
constexpr float AttackSeconds = 0.8f;
constexpr float RecoverySeconds = 1.5f;
constexpr float AttackMonsterReach = 6;
constexpr float AttackTargetReach = 2.5f;
constexpr float RoamRadiusShare = 0.7f;
constexpr float RoamHeight = 2;
// Compared with a squared length, so it stands for about 0.03 m.
constexpr float ShortestDirection = 0.001f;

bool IsGoodLength(float value)
{
    return std::isfinite(value) && value > 0;
}
} // namespace

EncounterSpace::EncounterSpace(Node* referenceFrame, Node* targetVisual)
    : _referenceFrame(referenceFrame), _targetVisual(targetVisual)
{}

Vec3 EncounterSpace::EncounterCenter() const
{
    return _referenceFrame ? _referenceFrame->Position() : Vec3{};
}

Vec3 EncounterSpace::ToWorld(Vec3 local) const
{
    return _referenceFrame ? _referenceFrame->TransformPoint(local) : local;
}

Vec3 EncounterSpace::ToLocal(Vec3 world) const
{
    return _referenceFrame ? _referenceFrame->InverseTransformPoint(world) : world;
}

// Tests a sphere, so height counts as much as horizontal distance, and a point exactly on the
// radius is inside. Without a frame, or for a non-finite point, the answer is false, which keeps
// such participants from being targeted.
bool EncounterSpace::ContainsWorldPosition(Vec3 world) const
{
    if (!_referenceFrame || !IsFinite(world))
        return false;
    return Length(ToLocal(world)) <= _radius;
}

// A rejected value leaves the old radius in place. A new one does not move the monster; it takes
// effect at the next movement request or choice of destination.
void EncounterSpace::ConfigureArenaRadius(float radius)
{
    if (!IsGoodLength(radius))
        throw std::out_of_range("radius must be a positive finite number of metres.");
    _radius = radius;
}

void EncounterSpace::Place(Vec3 cameraPosition, Vec3 forward, float distance)
{
    if (!_referenceFrame)
        throw std::logic_error("Encounter reference frame is missing.");
    if (!IsGoodLength(distance))
        throw std::out_of_range("distance must be a positive finite number of metres.");
    // A direction too short to normalise, such as the flattened view of a camera pointing straight
    // down, is replaced by the fixed forward axis.
    forward = LengthSquared(forward) > 0.001f ? Normalized(forward) : Axis::Forward;
    const Vec3 centre = cameraPosition + forward * distance;
    const Vec3 facing = Flat(cameraPosition - centre);
    _referenceFrame->SetPosition(centre);
    // The frame turns towards the camera about the vertical only. With the centre directly above
    // or below the camera no such direction exists, so the rotation falls back to identity.
    _referenceFrame->SetRotation(LengthSquared(facing) > 0.001f ? LookRotation(facing, Axis::Up) : Quat(1, 0, 0, 0));
    ResetAfterPlacement();
}

void EncounterSpace::DebugPlaceEncounterAhead(Vec3 cameraPosition, Vec3 cameraForward, float distance)
{
    Place(cameraPosition, Flat(cameraForward), distance);
}

// Keeps the camera's pitch, unlike the debug placement: looking 30 degrees down at 2 m puts the
// centre 1 m below the camera.
void EncounterSpace::StartIndoorPerspectiveTest(Vec3 cameraPosition, Vec3 cameraForward, float distance)
{
    Place(cameraPosition, cameraForward, distance);
}

void EncounterSpace::PlaceConfirmedSurface(const Pose& pose)
{
    if (!_referenceFrame)
        throw std::logic_error("Encounter reference frame is missing.");
    // All checks come before the first write, so a rejected pose leaves the frame where it was.
    // The length check also keeps the normalisation below from dividing by almost zero.
    if (!IsFinite(pose.Position) || !IsFinite(pose.Rotation))
        throw std::invalid_argument("Surface pose must be finite.");
    if (glm::length(pose.Rotation) < 0.0001f)
        throw std::invalid_argument("Surface rotation is invalid.");
    _referenceFrame->SetPosition(pose.Position);
    _referenceFrame->SetRotation(glm::normalize(pose.Rotation));
    ResetAfterPlacement();
}

// Writes the monster's pose directly, because a movement request would be ignored while the
// encounter is inactive; no position event is raised. The fixed seed repeats the same random
// sequence after each placement.
void EncounterSpace::ResetAfterPlacement()
{
    _monsterLocalPosition = {};
    _lastRequestedDestination = {};
    _monsterLocalRotation = Quat(1, 0, 0, 0);
    _boundary = BoundaryState::Inside;
    IsEncounterActive = false;
    ResetMonsterAI(1);
    ApplyMonsterPose();
}

void EncounterSpace::RequestLocalMonsterMovement(Vec3 destination)
{
    if (!IsEncounterActive)
        return;
    if (!IsFinite(destination))
    {
        // The monster stays where it is, and the Invalid state lasts until a finite request or a
        // new placement.
        _boundary = BoundaryState::Invalid;
        return;
    }
    // Stored before clamping, so it shows what was asked for. With a 20 m radius, a request at 28
    // m is kept as 28 m here while the monster stops at 20 m.
    _lastRequestedDestination = destination;
    const float limit = std::max(_radius, MinimumClampRadius);
    if (Length(destination) > limit)
        destination = Normalized(destination) * limit;
    _monsterLocalPosition = destination;
    // The margin absorbs rounding from the clamp: in a 20 m arena, AtLimit starts at 19.95 m.
    _boundary = Length(destination) >= _radius - AtLimitMargin ? BoundaryState::AtLimit : BoundaryState::Inside;
    ApplyMonsterPose();
    OnMonsterPositionChanged.Raise(AuthoritativeMonsterPosition());
}

void EncounterSpace::RequestMonsterMovement(Vec3 worldDestination)
{
    if (IsEncounterActive && _referenceFrame)
        RequestLocalMonsterMovement(ToLocal(worldDestination));
}

// Adds to the clamped position, not to the last request, so repeated outward steps at the edge
// don't build up a distance to be walked back.
void EncounterSpace::RequestRelativeMonsterStep(Vec3 delta)
{
    RequestLocalMonsterMovement(_monsterLocalPosition + delta);
}

void EncounterSpace::ResetMonsterToCenter()
{
    RequestLocalMonsterMovement({});
}

void EncounterSpace::TestMoveOutsideBoundary()
{
    RequestLocalMonsterMovement(Axis::Forward * (_radius + OutsideOvershoot));
}

// Restarts the decisions but not the position. A given seed and radius repeat the same choices,
// though the standard distributions may yield other values with another standard library.
void EncounterSpace::ResetMonsterAI(int seed)
{
    _random.seed(std::uint32_t(seed));
    MonsterState = ArenaMonsterState::Roaming;
    StateSeconds = 0;
    SelectedTargetId = -1;
    ChooseRoamDestination();
}

float EncounterSpace::Uniform()
{
    return std::uniform_real_distribution<float>(0, 1)(_random);
}

int EncounterSpace::Below(int bound)
{
    return std::uniform_int_distribution<int>(0, bound - 1)(_random);
}

void EncounterSpace::ChooseRoamDestination()
{
    const float u1 = Uniform(), u2 = Uniform(), u3 = Uniform();
    const float angle = 2 * std::numbers::pi_v<float> * u1;
    // The square root spreads destinations evenly over the disc instead of crowding them at the
    // centre. With a 20 m radius and u2 = 0.25, r is 0.5 * 20 * 0.7 = 7 m.
    const float r = std::sqrt(u2) * _radius * RoamRadiusShare;
    Vec3 destination{std::cos(angle) * r, RoamHeight * u3, std::sin(angle) * r};
    // Matters in small arenas: with a 1 m radius, the height of up to 2 m alone can leave the
    // sphere.
    if (Length(destination) > _radius)
        destination = Normalized(destination) * _radius;
    _roamDestination = destination;
}

void EncounterSpace::ChangeMonsterState(ArenaMonsterState state)
{
    MonsterState = state;
    StateSeconds = 0;
}

void EncounterSpace::BackToRoaming()
{
    ChangeMonsterState(ArenaMonsterState::Roaming);
    SelectedTargetId = -1;
    ChooseRoamDestination();
}

void EncounterSpace::MoveToward(Vec3 point, float maxStep)
{
    RequestLocalMonsterMovement(StepToward(_monsterLocalPosition, point, maxStep));
}

void EncounterSpace::StepMonsterAI(float seconds, const std::vector<ArenaParticipant>* participants)
{
    if (!IsEncounterActive || !std::isfinite(seconds) || seconds <= 0)
        return;
    const float dt = std::min(seconds, LongestStepSeconds);
    StateSeconds += dt;

    // The target is looked up again by id in every step, so its position is fresh. If ids repeat,
    // the first match inside the arena is used.
    std::optional<Vec3> target;
    if (participants)
        for (const auto& participant : *participants)
            if (participant.id == SelectedTargetId && ContainsWorldPosition(participant.worldPosition))
            {
                target = ToLocal(participant.worldPosition);
                break;
            }
    // Losing the target ends any other state, recovery included. After this line a state other
    // than Roaming implies that target has a value, which the dereferences below rely on.
    if (!target && MonsterState != ArenaMonsterState::Roaming)
        BackToRoaming();

    Vec3 facing = _roamDestination;
    switch (MonsterState)
    {
    case ArenaMonsterState::Roaming:
        MoveToward(_roamDestination, MonsterSpeed * dt);
        if (StateSeconds >= RoamSeconds)
        {
            // Picks evenly in one pass: the k-th eligible participant replaces the choice with
            // chance 1/k, so of three each ends up with 1/3. Negative ids are skipped because -1
            // means no target.
            int eligible = 0, chosen = -1;
            if (participants)
                for (const auto& participant : *participants)
                    if (participant.id >= 0 && ContainsWorldPosition(participant.worldPosition) &&
                        Below(++eligible) == 0)
                        chosen = participant.id;
            if (eligible > 0)
            {
                SelectedTargetId = chosen;
                ChangeMonsterState(ArenaMonsterState::Chasing);
            }
            else
            {
                StateSeconds = 0;
                ChooseRoamDestination();
            }
        }
        break;
    case ArenaMonsterState::Chasing:
        if (Distance(_monsterLocalPosition, *target) > ChaseReach)
            MoveToward(*target, MonsterSpeed * dt);
        // Measured again after the move, so the announcement can start in the step of arrival:
        // from 4.2 m, a 0.3 m step leaves 3.9 m.
        if (Distance(_monsterLocalPosition, *target) <= ChaseReach)
        {
            // The point is frozen here. The target then has 1.5 s of telegraph and 0.8 s of attack
            // to get more than 2.5 m away from it.
            _attackPoint = *target;
            ChangeMonsterState(ArenaMonsterState::Telegraph);
        }
        facing = *target;
        break;
    case ArenaMonsterState::Telegraph:
        if (StateSeconds >= TelegraphSeconds)
            ChangeMonsterState(ArenaMonsterState::Attacking);
        break;
    case ArenaMonsterState::Attacking:
        if (StateSeconds >= AttackSeconds)
        {
            // The AI itself does not move the monster after the announcement, so the first
            // condition matters when outside requests have moved it.
            if (Distance(_monsterLocalPosition, _attackPoint) <= AttackMonsterReach &&
                Distance(*target, _attackPoint) <= AttackTargetReach)
                OnDiagnosticAttack.Raise(SelectedTargetId);
            ChangeMonsterState(ArenaMonsterState::Recovery);
        }
        break;
    case ArenaMonsterState::Recovery:
        if (StateSeconds >= RecoverySeconds)
            BackToRoaming();
        break;
    }
    // Chosen again because the switch may have changed the state or the roaming destination. A
    // chase that has just begun keeps facing the old destination for this step.
    if (MonsterState == ArenaMonsterState::Telegraph || MonsterState == ArenaMonsterState::Attacking ||
        MonsterState == ArenaMonsterState::Recovery)
        facing = _attackPoint;
    else if (MonsterState == ArenaMonsterState::Roaming)
        facing = _roamDestination;
    FaceToward(facing, dt);
    // Needed even after a move, since the move applied the position with the old rotation, and the
    // standing states request no move at all.
    ApplyMonsterPose();
}

// Turns about the vertical at no more than 120 degrees per second, so a half turn takes 1.5 s. A
// point almost straight above or below gives no usable heading and leaves the rotation unchanged.
void EncounterSpace::FaceToward(Vec3 point, float dt)
{
    const Vec3 direction = Flat(point - _monsterLocalPosition);
    if (LengthSquared(direction) <= ShortestDirection)
        return;
    _monsterLocalRotation =
        RotateToward(_monsterLocalRotation, LookRotation(direction, Axis::Up), TurnSpeedDegrees * dt);
}

// A newly attached visual takes the monster's current pose at once; null detaches the visual while
// the simulation goes on.
void EncounterSpace::SetTargetTransform(Node* target)
{
    _targetVisual = target;
    ApplyMonsterPose();
}

void EncounterSpace::ApplyMonsterPose()
{
    if (!_targetVisual || !_referenceFrame)
        return;
    _targetVisual->SetPosition(ToWorld(_monsterLocalPosition));
    _targetVisual->SetRotation(_referenceFrame->Rotation() * _monsterLocalRotation);
}
} // namespace ZuviQuest::ARRaid::Phase0
