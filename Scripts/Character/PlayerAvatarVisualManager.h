#pragma once

#include "Scripts/Character/ModelTemplate.h"
#include "Scripts/Data/CharacterGender.h"

namespace ZuviQuest::Core
{
enum class AppState;
}

namespace ZuviQuest::Character
{
struct PlayerAvatarOptions
{
    /// Off, the avatar is one of the stored models below.
    bool useCuteChibiCharacters = true;
    ModelTemplate femaleModel;
    ModelTemplate maleModel;
    /// By character id; the first that fits is taken.
    std::vector<std::pair<std::string, ModelTemplate>> catalog;
    /// Metres, at least 0.5.
    float targetVisualHeight = 2.05f;
};

/// On the player's node: shows the chosen character under its child "VisualRoot", bound to the movement and dressed by
/// the care system.
class PlayerAvatarVisualManager final : public Component
{
public:
    explicit PlayerAvatarVisualManager(PlayerAvatarOptions options = {});

    /// Shows the signed-in account's character, or the default one.
    void CheckAndApplyCurrentData();
    /// An empty id is the gender's classic preset. Without `force`, a character that is shown already stays.
    void ApplyCharacter(std::string characterId, CharacterGender gender, bool force = false);
    void ApplyCharacter(CharacterGender gender, bool force = false) { ApplyCharacter("", gender, force); }

    const std::string& CurrentCharacterId() const { return _currentCharacterId; }
    CharacterGender CurrentGender() const { return _currentGender; }
    /// The visual's root, or null.
    Node* ActiveModelInstance() const { return _activeModelInstance.IsAlive() ? _activeModelInstance.Get() : nullptr; }

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override { OnEnable(); }
    void OnLateUpdate() override;

    void SubscribeOnce();
    void HandleCharacterCreated();
    void HandleStateChanged(AppState state);

    Node& VisualContainer();
    Node* BuildVisual(const std::string& characterId, CharacterGender gender);
    const ModelTemplate& StoredModelFor(std::string_view characterId, CharacterGender gender) const;
    void NormalizeAndGroundActiveModel();
    Routine<> Stabilize(Ref<Node> visual);
    void BindToPlayer(Node& visual);

    PlayerAvatarOptions _options;
    Ref<Node> _visualContainer;
    CharacterGender _currentGender = CharacterGender::Female;
    std::string _currentCharacterId = "classic-female";
    Ref<Node> _activeModelInstance;
    bool _isSubscribed = false;
    RoutineHandle _stabilizing;
};
} // namespace ZuviQuest::Character
