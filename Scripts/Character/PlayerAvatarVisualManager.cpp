/*
 * Keeps the player's visible model in step with the character data. Enabling, certain app states
 * and the creation event all lead to ApplyCharacter, which returns early if that character is
 * already shown. Otherwise it empties the container node, builds a chibi or a stored model there,
 * scales it, and hands its animators to the movement component. Stored models are measured again
 * during the next frame. The container is found or created on demand, so any method can ask for it
 * first.
 */
#include "Scripts/Character/PlayerAvatarVisualManager.h"

#include "Engine/Render/Animation/Animator.h"
#include "Scripts/Character/CharacterFootAnchor.h"
#include "Scripts/Character/CuteChibiRigBuilder.h"
#include "Scripts/Character/PibboMapInteractions.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Data/CharacterCreationData.h"

namespace ZuviQuest::Character
{
namespace
{
constexpr auto ContainerName = "VisualRoot";
constexpr float MinVisualHeightMetres = 0.5f;
constexpr float MaxDriftMetres = 0.01f;

} // namespace

PlayerAvatarVisualManager::PlayerAvatarVisualManager(PlayerAvatarOptions options) : _options(std::move(options))
{
    // Smaller heights, including zero and negative ones, are raised to the minimum, so later
    // scaling can count on a positive target.
    _options.targetVisualHeight = std::max(_options.targetVisualHeight, MinVisualHeightMetres);
}

void PlayerAvatarVisualManager::OnAwake()
{
    GetNode().GetOrAdd<PibboMapInteractions>();
    VisualContainer();
    SubscribeOnce();
}

void PlayerAvatarVisualManager::OnEnable()
{
    // Tried again at each enabling, since the app manager may not have existed at wake.
    SubscribeOnce();
    CheckAndApplyCurrentData();
}

void PlayerAvatarVisualManager::OnLateUpdate()
{
    // Pulls a model that has moved more than 1 cm off back to the container's origin, so that it
    // stays with the player's node.
    if (Node* visual = ActiveModelInstance(); visual && Length(visual->LocalPosition()) > MaxDriftMetres)
        visual->SetLocalPosition({});
}

void PlayerAvatarVisualManager::SubscribeOnce()
{
    AppManager* app = AppManager::Instance();
    // The manager is tested before the flag is set; the other order would mark a failed attempt as
    // subscribed and block later ones.
    if (!app || std::exchange(_isSubscribed, true))
        return;
    app->OnCharacterCreated.Subscribe(this, &PlayerAvatarVisualManager::HandleCharacterCreated);
    app->OnStateChanged.Subscribe(this, &PlayerAvatarVisualManager::HandleStateChanged);
}

void PlayerAvatarVisualManager::HandleCharacterCreated()
{
    const auto character = AppManager::Instance()->CharacterData;
    if (!character)
        return;
    Log::Message("[PlayerAvatarVisualManager] OnCharacterCreated event received: {}", NameOf(character->Gender));
    // Forced, so that the model is rebuilt even if the new character has the id already shown.
    ApplyCharacter(character->CharacterId, character->Gender, true);
}

void PlayerAvatarVisualManager::HandleStateChanged(AppState state)
{
    if (state == AppState::MainMap || state == AppState::BagModal)
        CheckAndApplyCurrentData();
}

void PlayerAvatarVisualManager::CheckAndApplyCurrentData()
{
    const AppManager* app = AppManager::Instance();
    auto character = app ? app->CharacterData : nullptr;
    // The sources are tried in order: the current character, the player's selected gender, the
    // data saved for the wallet, and at last the female default. Without an app manager just the
    // default is left.
    if (app && !character)
    {
        if (app->Player)
            return ApplyCharacter(app->Player->SelectedGender);
        character = CharacterCreationData::LoadForWallet(app->CharacterSaveKey());
    }
    if (character)
        ApplyCharacter(character->CharacterId, character->Gender);
    else
        ApplyCharacter(CharacterGender::Female);
}

void PlayerAvatarVisualManager::ApplyCharacter(std::string characterId, CharacterGender gender, bool force)
{
    // Resolved before the comparison below, so that a call without an id can still match the model
    // already shown.
    if (characterId.empty())
        characterId = ChibiCharacterProfile::GetById("", gender).Id;
    if (ActiveModelInstance() && characterId == _currentCharacterId && !force)
        return;

    _currentGender = gender;
    // The old model goes before the new one is built, so a failed build leaves the container
    // empty.
    VisualContainer().DestroyChildren();
    Node* visual = BuildVisual(characterId, gender);
    if (!visual)
        return Log::Error("[PlayerAvatarVisualManager] No model is assigned for the gender {}.", NameOf(gender));

    _currentCharacterId = characterId;
    // This has to precede NormalizeAndGroundActiveModel, which works on the recorded instance.
    _activeModelInstance = visual;
    // Measuring starts from scale 1, which is also what a stored model without enabled renderers
    // keeps.
    visual->SetLocalRotation({}).SetLocalScale(1);
    NormalizeAndGroundActiveModel();
    // Chibis are scaled by formula and need no second measurement.
    if (!_options.useCuteChibiCharacters && IsActiveAndEnabled())
    {
        // A routine still waiting on the previous model is stopped, so at most one is at work.
        _stabilizing.Stop();
        _stabilizing = Start(Stabilize(visual));
    }

    BindToPlayer(*visual);
    if (auto* care = PibboCareSystem::Instance())
        care->RefreshAvatarVisuals();
    Log::Message("[PlayerAvatarVisualManager] Successfully applied {} avatar to Player in Scene Play.", characterId);
}

Node& PlayerAvatarVisualManager::VisualContainer()
{
    // A container that was destroyed is looked up by name again, and created only if there is no
    // such child.
    if (!_visualContainer.IsAlive())
        _visualContainer = GetNode().FindChild(ContainerName);
    if (!_visualContainer)
        _visualContainer = GetNode().AddChild(ContainerName);
    return *_visualContainer;
}

Node* PlayerAvatarVisualManager::BuildVisual(const std::string& characterId, CharacterGender gender)
{
    // With this option on, the catalog and the gender models are not consulted.
    if (_options.useCuteChibiCharacters)
    {
        Node& chibi = CuteChibiRigBuilder::Build(characterId, gender, &VisualContainer());
        chibi.SetName("Visual_Chibi_" + characterId);
        return &chibi;
    }

    const ModelTemplate& build = StoredModelFor(characterId, gender);
    if (!build)
        return nullptr;
    Node& model = VisualContainer().AddChild("Visual_" + characterId);
    build(model);
    return &model;
}

const ModelTemplate& PlayerAvatarVisualManager::StoredModelFor(std::string_view characterId,
                                                               CharacterGender gender) const
{
    // An entry with a matching id but an empty function is passed over, so the gender's model
    // stands in for it.
    for (const auto& [id, model] : _options.catalog)
        if (id == characterId && model)
            return model;
    return gender == CharacterGender::Male ? _options.maleModel : _options.femaleModel;
}

void PlayerAvatarVisualManager::NormalizeAndGroundActiveModel()
{
    NormalizeAndGroundModel(*_activeModelInstance, _options.targetVisualHeight);
}

/// An animated model has its true height only once its animator has posed it.
Routine<> PlayerAvatarVisualManager::Stabilize(Ref<Node> visual)
{
    co_await NextFrame();
    // The model may have been replaced during the wait.
    if (!visual.IsAlive())
        co_return;
    NormalizeAndGroundActiveModel();
    // The second measurement, at the end of the frame, takes in poses applied later in this frame.
    co_await EndOfFrame();
    if (visual.IsAlive())
        NormalizeAndGroundActiveModel();
}

void PlayerAvatarVisualManager::BindToPlayer(Node& visual)
{
    Node& player = GetNode();
    if (auto* movement = player.Get<PlayerMovement>())
    {
        // Both kinds are handed over at each change of model, with null for a kind that the new
        // model lacks.
        movement->BindAnimator(visual.GetInChildren<Animator>());
        movement->BindChibiAnimator(visual.GetInChildren<CuteChibiAnimator>());
    }
    if (auto* anchor = player.Get<CharacterFootAnchor>())
        anchor->ApplyGrounding();
    // This follows the build, so the parts created there are included.
    visual.SetLayerOfSubtree(player.Layer());
}
} // namespace ZuviQuest::Character
