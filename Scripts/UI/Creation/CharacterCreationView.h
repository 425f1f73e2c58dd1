#pragma once

#include "Scripts/Data/CharacterGender.h"
#include "Scripts/Game.h"

#include <array>

namespace Engine
{
class AlphaGroup;
class Button;
class InputField;
class RawImage;
class UiLabel;
class UiRect;
} // namespace Engine

namespace ZuviQuest::Data
{
struct CharacterCreationData;
}

namespace ZuviQuest::UI
{
class CharacterPreview3D;

/// The first screen after a new sign-in: the player flips through the six creatures, watches the chosen one turn in
/// 3D, names it and sets off. The name is claimed on this device before the record goes to the app, which saves it
/// for the account and enters the map.
class CharacterCreationView final : public Component
{
public:
    struct CharacterEntry
    {
        std::string_view id;
        CharacterGender gender;
        std::string_view displayName;
        std::string_view title;
    };

    /// In the carousel's order.
    static const std::array<CharacterEntry, 6> Characters;
    static constexpr Color ValidationError{1, 0.35f, 0.35f, 1};
    static constexpr Color ValidationOk{0, 0.95f, 0.7f, 1};
    static constexpr int NicknameLimit = 20;
    /// How far the name card and the carousel rise over the keyboard.
    static constexpr float CardLift = 550;
    static constexpr float CarouselLift = 400;
    static constexpr float LiftSeconds = 0.28f;

    /// The authored pieces; any may be missing.
    struct Widgets
    {
        Ref<AlphaGroup> FadeGroup;
        Ref<CharacterPreview3D> Preview;
        Ref<RawImage> PreviewImage;
        Ref<UiRect> CarouselBar;
        Ref<Button> PrevButton;
        Ref<Button> NextButton;
        Ref<UiLabel> CharacterNameText;
        Ref<UiLabel> CharacterTitleText;
        Ref<UiLabel> PaginationDotsText;
        Ref<UiRect> BottomCard;
        Ref<InputField> NicknameInput;
        Ref<Button> RandomNameButton;
        Ref<Button> StartButton;
        Ref<UiLabel> ValidationText;
    };

    explicit CharacterCreationView(Widgets widgets = {});

    /// The app state shows and hides it; `pop` makes the creature pop in.
    void Show(bool visible, bool pop = false) { SetVisible(visible, pop); }
    void SetVisible(bool visible, bool pop);

    void OnPrevClicked();
    void OnNextClicked();
    void OnNicknameChanged(const std::string& text);
    void OnRandomNameClicked();
    void OnStartClicked();
    /// Whether the registry accepts the name, which the validation line then explains.
    bool ValidateNickname(std::string_view name);

    /// An id that is none of the six gives the gender's classic creature.
    static int FindCharacterIndex(std::string_view characterId, CharacterGender gender);
    int CurrentIndex() const { return _currentCharIdx; }
    const std::shared_ptr<CharacterCreationData>& Data() const { return _data; }

private:
    void OnStart() override { Initialize(); }
    void OnUpdate() override;
    void OnDestroy() override;

    void Initialize();
    void WireControls();
    void ChooseRecord();
    void UpdateCharacterDisplay(bool pop);
    void ShowValidation(const std::string& message, Color color);
    void SetCardLifted(bool lifted);
    /// With `afterRelease`, the move waits until the pointer is up.
    Routine<> AnimateCardAndCarouselPosition(Vec2 cardTarget, Vec2 carouselTarget, bool afterRelease);

    Widgets _w;
    std::shared_ptr<CharacterCreationData> _data;
    int _currentCharIdx = 0;
    bool _initialized = false;
    Vec2 _bottomCardPos{};
    Vec2 _carouselBarPos{};
    RoutineHandle _cardAnimation;
};
} // namespace ZuviQuest::UI
