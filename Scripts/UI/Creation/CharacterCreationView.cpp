/*
 * Runs the creation screen over one shared record, `_data`. Arrows and swipes move an index whose
 * entry is written into the record as id and gender, while typing and the random button write the
 * nickname. `Initialize` wires the widgets and chooses the record once, from `OnStart` or from the
 * first showing, whichever comes first. Start trims, validates and claims the name, in that order,
 * and only then hands the record to the app. Focus on the name field lifts the card and the
 * carousel above their stored resting positions.
 */
#include "Scripts/UI/Creation/CharacterCreationView.h"

#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Core/PibboUsernameRegistry.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/UI/Creation/CharacterPreview3D.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr auto CurrentDot = "●";
constexpr auto OtherDot = "○";
constexpr auto DotGap = "  ";

std::string_view GenderName(CharacterGender gender)
{
    return gender == CharacterGender::Male ? "Male" : "Female";
}
} // namespace

// The position in this table is the index used throughout, including the one given to the
// preview's `SpawnModel`. `FindCharacterIndex` relies on the classic female being at 0 and the
// classic male at 1.
const std::array<CharacterCreationView::CharacterEntry, 6> CharacterCreationView::Characters = {{
    {"classic-female", CharacterGender::Female, "PIBBO", "FEMALE  •  CLOUD EXPLORER"},
    {"classic-male", CharacterGender::Male, "BIBO", "MALE  •  SKY SCOUT"},
    {"trailblazer-boy", CharacterGender::Male, "SPROUT", "KID BOY  •  LEAF KID"},
    {"trailblazer-girl", CharacterGender::Female, "LUMI", "FEMALE  •  STAR FAIRY"},
    {"red-vanguard", CharacterGender::Male, "BLAZE", "MALE  •  HERO PUFF"},
    {"kid-girl", CharacterGender::Female, "BERRY", "KID GIRL  •  DAISY KID"},
}};

// Starts with an empty record so that `_data` is never null, even before `Initialize` has chosen
// one.
CharacterCreationView::CharacterCreationView(Widgets widgets)
    : _w(std::move(widgets)), _data(std::make_shared<CharacterCreationData>())
{}

int CharacterCreationView::FindCharacterIndex(std::string_view characterId, CharacterGender gender)
{
    const auto found = std::ranges::find(Characters, characterId, &CharacterEntry::id);
    // A known id wins over the gender: "red-vanguard" gives 4 whichever gender is passed. An empty
    // or unknown id gives 1 for male and 0 for female.
    if (characterId.empty() || found == Characters.end())
        return gender == CharacterGender::Male ? 1 : 0;
    return static_cast<int>(found - Characters.begin());
}

void CharacterCreationView::SetVisible(bool visible, bool pop)
{
    GetNode().SetActive(visible);
    if (_w.FadeGroup)
    {
        _w.FadeGroup->SetAlpha(visible ? 1 : 0);
        _w.FadeGroup->SetInteractable(visible);
        _w.FadeGroup->SetBlocksInput(visible);
    }
    if (!visible)
        return;

    // The first showing chooses a record itself. Later ones take up the app's record again, since
    // it may have changed while the screen was hidden.
    if (!_initialized)
        Initialize();
    else if (const AppManager* app = AppManager::Instance(); app && app->CharacterData)
    {
        _data = app->CharacterData;
        _currentCharIdx = FindCharacterIndex(_data->CharacterId, _data->Gender);
        // An empty nickname leaves the field's text alone. Setting it without notification keeps
        // `OnNicknameChanged` from running for text the player did not type.
        if (!_data->Nickname.empty() && _w.NicknameInput)
            _w.NicknameInput->SetTextWithoutNotify(_data->Nickname);
    }
    UpdateCharacterDisplay(pop);
    if (!pop && _w.Preview)
        _w.Preview->WarmupAndRender();
}

void CharacterCreationView::Initialize()
{
    // The flag is set before the work starts. A second pass would subscribe the handlers again and
    // replace the record being edited.
    if (std::exchange(_initialized, true))
        return;
    // Read before any lift, as both resting positions are the base from which each later move is
    // measured.
    if (_w.BottomCard)
        _bottomCardPos = _w.BottomCard->Position();
    if (_w.CarouselBar)
        _carouselBarPos = _w.CarouselBar->Position();
    WireControls();
    ChooseRecord();
    UpdateCharacterDisplay(false);
    if (_w.NicknameInput)
        _w.NicknameInput->SetTextWithoutNotify(_data->Nickname);
    // Called by hand, because the silent text change above does not reach `OnNicknameChanged`.
    ValidateNickname(_data->Nickname);
}

void CharacterCreationView::WireControls()
{
    if (_w.PrevButton)
        _w.PrevButton->OnClick.Subscribe(this, &CharacterCreationView::OnPrevClicked);
    if (_w.NextButton)
        _w.NextButton->OnClick.Subscribe(this, &CharacterCreationView::OnNextClicked);
    if (_w.Preview)
    {
        // A swipe to the left pulls the next creature in, as the next button does.
        _w.Preview->OnSwipeLeft.Subscribe(this, &CharacterCreationView::OnNextClicked);
        _w.Preview->OnSwipeRight.Subscribe(this, &CharacterCreationView::OnPrevClicked);
    }
    if (InputField* field = _w.NicknameInput ? _w.NicknameInput.Get() : nullptr)
    {
        field->SetCharacterLimit(NicknameLimit);
        field->OnValueChanged.Subscribe(this, &CharacterCreationView::OnNicknameChanged);
        field->OnSelect.Subscribe(this, [this] { SetCardLifted(true); });
        field->OnDeselect.Subscribe(this, [this] { SetCardLifted(false); });
        field->OnSubmit.Subscribe(this, [this] { SetCardLifted(false); });
    }
    if (_w.RandomNameButton)
        _w.RandomNameButton->OnClick.Subscribe(this, &CharacterCreationView::OnRandomNameClicked);
    if (_w.StartButton)
        _w.StartButton->OnClick.Subscribe(this, &CharacterCreationView::OnStartClicked);
}

void CharacterCreationView::ChooseRecord()
{
    // Sources in order of preference: the record the app already holds, the one saved under the
    // account's key, the one from the general `Load`, and last a new one with a random name.
    const AppManager* app = AppManager::Instance();
    std::shared_ptr<CharacterCreationData> record = app ? app->CharacterData : nullptr;
    if (!record && app && !app->CharacterSaveKey().empty())
        record = CharacterCreationData::LoadForWallet(app->CharacterSaveKey());
    if (!record)
        record = CharacterCreationData::Load();
    if (!record)
    {
        record = std::make_shared<CharacterCreationData>();
        record->Gender = CharacterGender::Female;
        record->Nickname = CharacterCreationData::GenerateRandomName();
        // Matches the gender set above: entry 0 is the classic female.
        _currentCharIdx = 0;
    }
    else
        _currentCharIdx = FindCharacterIndex(record->CharacterId, record->Gender);
    _data = std::move(record);
}

void CharacterCreationView::UpdateCharacterDisplay(bool pop)
{
    const CharacterEntry& entry = Characters[_currentCharIdx];
    // Flipping writes to the record at once, without waiting for Start. `_data` may be the very
    // object the app holds, which then changes too.
    _data->CharacterId = entry.id;
    _data->Gender = entry.gender;
    if (_w.CharacterNameText)
        _w.CharacterNameText->SetText(entry.displayName);
    if (_w.CharacterTitleText)
        _w.CharacterTitleText->SetText(entry.title);
    if (_w.PaginationDotsText)
    {
        // One dot for each entry, the filled one at the current index: index 2 gives ○  ○  ●  ○  ○
        // ○.
        std::vector<std::string> dots;
        for (int i = 0; i < static_cast<int>(Characters.size()); ++i)
            dots.emplace_back(i == _currentCharIdx ? CurrentDot : OtherDot);
        _w.PaginationDotsText->SetText(Text::Join(dots, DotGap));
    }
    if (_w.Preview)
        _w.Preview->SpawnModel(_currentCharIdx, entry.gender, pop);
}

void CharacterCreationView::OnPrevClicked()
{
    // The size is added first because % keeps the sign of a negative number in C++. From 0 this
    // gives (0 + 6 - 1) % 6 = 5, the last entry.
    _currentCharIdx = (_currentCharIdx + static_cast<int>(Characters.size()) - 1) % static_cast<int>(Characters.size());
    UpdateCharacterDisplay(true);
}

void CharacterCreationView::OnNextClicked()
{
    // Wraps from 5 back to 0.
    _currentCharIdx = (_currentCharIdx + 1) % static_cast<int>(Characters.size());
    UpdateCharacterDisplay(true);
}

void CharacterCreationView::OnNicknameChanged(const std::string& text)
{
    // Kept as typed, spaces included; trimming waits for Start.
    _data->Nickname = text;
    ValidateNickname(text);
}

void CharacterCreationView::OnRandomNameClicked()
{
    _data->Nickname = CharacterCreationData::GenerateRandomName();
    if (_w.NicknameInput)
        _w.NicknameInput->SetTextWithoutNotify(_data->Nickname);
    ValidateNickname(_data->Nickname);
}

bool CharacterCreationView::ValidateNickname(std::string_view name)
{
    std::string error, confirmation;
    const bool ok =
        PibboUsernameRegistry::Validate(name, PibboUsernameRegistry::GetCurrentOwnerId(), error, confirmation);
    ShowValidation(ok ? confirmation : error, ok ? ValidationOk : ValidationError);
    return ok;
}

void CharacterCreationView::ShowValidation(const std::string& message, Color color)
{
    if (!_w.ValidationText)
        return;
    _w.ValidationText->SetText(message);
    _w.ValidationText->SetColor(color);
}

void CharacterCreationView::OnStartClicked()
{
    // A trimmed copy is checked and claimed, while the record keeps the typed text until both
    // succeed.
    const std::string name = Text::Trim(_data->Nickname);
    if (!ValidateNickname(name))
    {
        PibboSfx::PlayError();
        return;
    }
    std::string error;
    // The claim can still fail after the name has passed validation; its error then replaces the
    // confirmation on the validation line.
    if (!PibboUsernameRegistry::Claim(name, PibboUsernameRegistry::GetCurrentOwnerId(), error))
    {
        ShowValidation(error, ValidationError);
        PibboSfx::PlayError();
        return;
    }
    _data->Nickname = name;
    Log::Message("[CharacterCreationView] ✅ Character confirmed: {} ({})", name, GenderName(_data->Gender));
    if (AppManager* app = AppManager::Instance())
        app->CompleteCharacterCreation(_data);
}

void CharacterCreationView::SetCardLifted(bool lifted)
{
    // Otherwise an earlier move still under way would go on setting the same positions against the
    // new one.
    _cardAnimation.Stop();
    // Measured from the resting position, not the current one, so repeated lifts do not add up:
    // the card is either 0 or 550 above it.
    const Vec2 card = _bottomCardPos + Vec2(0, lifted ? CardLift : 0);
    const Vec2 carousel = _carouselBarPos + Vec2(0, lifted ? CarouselLift : 0);
    if (GetNode().IsActive())
        _cardAnimation = Start(AnimateCardAndCarouselPosition(card, carousel, !lifted));
}

Routine<> CharacterCreationView::AnimateCardAndCarouselPosition(Vec2 cardTarget, Vec2 carouselTarget, bool afterRelease)
{
    // A press on a button of the lifted card ends the typing. Were the card to sink at once, the button would
    // leave the pointer before the release, and the click would be lost.
    while (afterRelease && Input::Get().Pointer().IsPressed)
        co_await NextFrame();
    // Read after the wait, so a move that cuts another short starts from where the pieces are now.
    const Vec2 cardStart = _w.BottomCard ? _w.BottomCard->Position() : Vec2{};
    const Vec2 carouselStart = _w.CarouselBar ? _w.CarouselBar->Position() : Vec2{};
    for (float elapsed = 0; elapsed < LiftSeconds;)
    {
        co_await NextFrame();
        elapsed += Time::UnscaledDelta();
        // Capped at 1 so that a long frame cannot carry the pieces past their targets.
        const float t = std::min(elapsed / LiftSeconds, 1.0f);
        // Cubic ease-out, fast at first: halfway through the time, 1 - 0.5^3 = 0.875, so the card
        // has already covered about 481 of its 550 units.
        const float eased = 1 - std::pow(1 - t, 3.0f);
        if (_w.BottomCard)
            _w.BottomCard->SetPosition(cardStart + (cardTarget - cardStart) * eased);
        if (_w.CarouselBar)
            _w.CarouselBar->SetPosition(carouselStart + (carouselTarget - carouselStart) * eased);
    }
    // Sets the exact targets, removing any rounding left by start + (target - start).
    if (_w.BottomCard)
        _w.BottomCard->SetPosition(cardTarget);
    if (_w.CarouselBar)
        _w.CarouselBar->SetPosition(carouselTarget);
}

void CharacterCreationView::OnUpdate()
{
    InputField* field = _w.NicknameInput ? _w.NicknameInput.Get() : nullptr;
    if (!field || !field->IsFocused() || !_w.BottomCard)
        return;
    const PointerState& pointer = Input::Get().Pointer();
    // A press on the card itself keeps the focus here, so its buttons and the field stay usable; a
    // press elsewhere ends the typing.
    if (pointer.WasPressed && !_w.BottomCard->ContainsScreenPoint(pointer.Position))
    {
        field->Unfocus();
        // Lowers the card whether or not `Unfocus` raises `OnDeselect`. If it does, this call only
        // stops that move and starts the same one again.
        SetCardLifted(false);
    }
}

void CharacterCreationView::OnDestroy()
{
    // The preview is a separate object that may outlive this view or be gone already, so its swipe
    // events are released only if it is still there.
    if (_w.Preview)
    {
        _w.Preview->OnSwipeLeft.Unsubscribe(this);
        _w.Preview->OnSwipeRight.Unsubscribe(this);
    }
}
} // namespace ZuviQuest::UI
