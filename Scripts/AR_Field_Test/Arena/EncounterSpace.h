#pragma once

#include "Scripts/Game.h"

#include <random>

namespace ZuviQuest::ARRaid::Phase0
{
enum class ArenaMonsterState
{
    Roaming = 0,
    Chasing = 1,
    Telegraph = 2,
    Attacking = 3,
    Recovery = 4
};

/// The state's name as the operator screens print it.
const char* ArenaMonsterStateName(ArenaMonsterState state);

enum class BoundaryState
{
    Inside = 0,
    AtLimit = 1,
    Invalid = 2
};

/// Someone the monster may chase; negative ids never are.
struct ArenaParticipant
{
    int id = -1;
    Vec3 worldPosition{};
};

/// The field test's arena: a reference frame whose origin is the centre, a sphere of `EncounterRadiusMeters` around it,
/// and the authoritative pose of the one diagnostic monster, kept in the arena's frame and copied to a visible node.
/// A small seeded AI (roam, chase, telegraph, attack, recover) runs when its caller steps it. Main thread only.
class EncounterSpace : public Component
{
public:
    static constexpr float DefaultRadiusMeters = 20;

    EncounterSpace(Node* referenceFrame = nullptr, Node* targetVisual = nullptr);

    // Views
    Vec3 EncounterCenter() const;
    float EncounterRadiusMeters() const { return _radius; }
    Vec3 MonsterLocalPosition() const { return _monsterLocalPosition; }
    BoundaryState CurrentBoundaryState() const { return _boundary; }
    Node* TargetVisualTransform() const { return _targetVisual.Get(); }
    Node* ReferenceFrame() const { return _referenceFrame.Get(); }
    Vec3 AuthoritativeMonsterPosition() const { return ToWorld(_monsterLocalPosition); }
    Vec3 LastRequestedDestination() const { return ToWorld(_lastRequestedDestination); }
    float MonsterDistanceFromCenter() const { return Length(_monsterLocalPosition); }
    Vec3 ToWorld(Vec3 local) const;
    /// Inside the sphere, its surface included; false without a frame or for a non-finite point.
    bool ContainsWorldPosition(Vec3 world) const;
    static bool IsFinite(Vec3 v) { return Engine::IsFinite(v); }
    static bool IsFinite(Quat q) { return Engine::IsFinite(q); }

    // State
    bool IsEncounterActive = false;
    void SetEncounterActive(bool active) { IsEncounterActive = active; }
    ArenaMonsterState MonsterState = ArenaMonsterState::Roaming;
    float StateSeconds = 0;
    int SelectedTargetId = -1;

    /// Throws std::out_of_range naming "radius" for a radius that is not a positive finite number.
    void ConfigureArenaRadius(float radius);
    /// Puts the arena `distance` metres along `forward` from the camera, facing back at it. Throws
    /// std::logic_error without a frame and std::out_of_range naming "distance" for a bad distance.
    void Place(Vec3 cameraPosition, Vec3 forward, float distance);
    /// At camera height, straight ahead.
    void DebugPlaceEncounterAhead(Vec3 cameraPosition, Vec3 cameraForward, float distance);
    /// Along the view, tilt included.
    void StartIndoorPerspectiveTest(Vec3 cameraPosition, Vec3 cameraForward, float distance);
    /// On a confirmed surface pose. Throws std::invalid_argument for a non-finite or degenerate pose.
    void PlaceConfirmedSurface(const Pose& pose);

    // Movement; never throws
    void RequestLocalMonsterMovement(Vec3 destination);
    void RequestMonsterMovement(Vec3 worldDestination);
    void RequestRelativeMonsterStep(Vec3 delta);
    void ResetMonsterToCenter();
    void TestMoveOutsideBoundary();

    // The AI
    void ResetMonsterAI(int seed);
    void StepMonsterAI(float seconds, const std::vector<ArenaParticipant>* participants);
    void ChooseRoamDestination();
    void ChangeMonsterState(ArenaMonsterState state);

    void SetTargetTransform(Node* target);
    void ApplyMonsterPose();

    Event<Vec3> OnMonsterPositionChanged;
    Event<int> OnDiagnosticAttack;

private:
    void ResetAfterPlacement();
    float Uniform();
    int Below(int bound);
    Vec3 ToLocal(Vec3 world) const;
    void MoveToward(Vec3 point, float maxStep);
    void FaceToward(Vec3 point, float dt);
    void BackToRoaming();

    Ref<Node> _referenceFrame;
    Ref<Node> _targetVisual;
    float _radius = DefaultRadiusMeters;
    Vec3 _monsterLocalPosition{};
    Vec3 _lastRequestedDestination{};
    BoundaryState _boundary = BoundaryState::Inside;
    std::mt19937 _random{1};
    Vec3 _roamDestination{};
    Vec3 _attackPoint{};
    Quat _monsterLocalRotation{1, 0, 0, 0};
};
} // namespace ZuviQuest::ARRaid::Phase0
