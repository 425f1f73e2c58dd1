/*
 * Waits for the pet manager, subscribes to its changes and shows a model for the pet whose code
 * CodeToShow picks. RefreshCompanion compares that code with the spawned one and replaces the
 * model when they differ. Each late update eases the model toward a point in the avatar's space
 * and derives its facing and animation speed from the step it really took.
 */
#include "Scripts/Character/PetCompanionFollower.h"

#include "Engine/Render/Animation/Animator.h"
#include "Scripts/Character/CharacterFootAnchor.h"
#include "Scripts/Core/PetManager.h"
#include "Scripts/Data/PetVisualCatalog.h"

namespace ZuviQuest::Character
{
namespace
{
/// Square metres; a shorter step gives no direction to turn to.
constexpr float MinStepSquared = 0.00001f;

// The active pet wins; a preview collection without one shows its first pet.
std::string CodeToShow(const PetManager& pets)
{
    if (const PetItemData* active = pets.ActivePet())
        return active->DefinitionCode;
    return pets.IsPreviewCollection() && !pets.Pets().empty() ? pets.Pets().front().DefinitionCode : "";
}
} // namespace

void PetCompanionFollower::OnStart()
{
    if (!_options.enablePetCompanion)
        return;
    _groundY = CharacterFootAnchor::StandingHeight();
    Start(FollowCollection());
}

Routine<> PetCompanionFollower::FollowCollection()
{
    co_await Until([] { return PetManager::Instance() != nullptr; });
    // Subscribing before the refresh below is awaited means that changes raised while it runs are
    // not missed.
    PetManager::Instance()->OnCollectionChanged.Subscribe(this, &PetCompanionFollower::RefreshCompanion);
    if (PetManager::Instance()->Pets().empty())
        co_await PetManager::Instance()->Refresh();
    RefreshCompanion();
}

void PetCompanionFollower::RefreshCompanion()
{
    const PetManager* pets = PetManager::Instance();
    std::string code = pets ? CodeToShow(*pets) : "";
    // Keeping the same model lets it go on trailing instead of jumping back to the follow point at
    // every collection change.
    if (_instance && code == _spawnedCode)
        return;
    RemoveModel();
    if (_options.defaultPetPrefab && PetVisualCatalog::Has3DModel(code))
        SpawnModel(std::move(code));
}

void PetCompanionFollower::SpawnModel(std::string code)
{
    // The pet code can arrive while this component is disabled, so the model starts hidden in that
    // case and OnEnable shows it.
    Node& model = Node::Create("ActivePet_CityCat", IsActiveAndEnabled());
    _options.defaultPetPrefab(model);
    model.SetWorldPose({FollowPoint(), GetNode().Rotation()});
    _instance = model;
    _spawnedCode = std::move(code);
    _animator = model.GetInChildren<Animator>(Inactive::Include);
    // Without this the first step would be measured from an outdated position and give a burst of
    // speed.
    _lastPosition = model.Position();
}

/// The model is top-level, so it does not leave the scene with the map by itself.
void PetCompanionFollower::ShowModel(bool shown)
{
    if (_instance.IsAlive())
        _instance->SetActive(shown);
}

void PetCompanionFollower::RemoveModel()
{
    if (_instance)
        _instance->Destroy();
    _instance = nullptr;
    _animator = nullptr;
    _spawnedCode.clear();
}

void PetCompanionFollower::OnLateUpdate()
{
    if (!_instance)
        return;
    const float dt = Time::Delta();
    // The exponential makes the pace independent of the frame rate: at a rate of 7, half the gap
    // closes in about 0.1 s.
    const Vec3 position = Lerp(_instance->Position(), FollowPoint(), 1 - std::exp(-_options.positionSmooth * dt));
    const Vec3 step = Flat(position - std::exchange(_lastPosition, position));
    _instance->SetPosition(position);
    // The limit is a step of about 3 mm; below it the model keeps its facing, as so small a step
    // has no dependable direction.
    if (LengthSquared(step) > MinStepSquared)
        _instance->SetRotation(
            Slerp(_instance->Rotation(), LookRotation(step), 1 - std::exp(-_options.rotationSmooth * dt)));
    // The floor on the time avoids a division by zero when the frame time is 0.
    if (_animator)
        _animator->SetFloat("Speed", Length(step) / std::max(dt, 0.001f));
}

Vec3 PetCompanionFollower::FollowPoint() const
{
    // The offset turns with the avatar, but the resulting height is replaced by the ground height
    // read at start.
    return Flat(GetNode().TransformPoint(_options.followOffset)) + Axis::Up * _groundY;
}
} // namespace ZuviQuest::Character
