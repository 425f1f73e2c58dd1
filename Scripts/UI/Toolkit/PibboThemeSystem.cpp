/*
 * Restyles the scene's authored widgets in repeated passes, and builds the coloured amounts and
 * the portraits. Start-up loads the sprites, queues two delayed passes and subscribes to the app
 * and the wallet, whose state changes then cause a further pass or a wallet refresh. A pass runs
 * the themes of the single views first, then sets fonts and adds the press bounce across the whole
 * scene, inactive nodes included. Because passes repeat, a step has to leave a widget that is
 * styled already as it is.
 */
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"

#include "Engine/Core/Text.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float SecondPassDelaySeconds = 0.45f;
constexpr float SmallestHeadingSize = 26;
constexpr std::string_view AmountInk = "#162842";

struct Portrait
{
    std::string_view PresetId;
    std::string_view Nickname;
    std::string_view Key;
};

// Rows are tried from the top and the first match wins. Ids and nicknames must be lower case,
// since the id is lowered before the search.
constexpr Portrait Portraits[] = {{"classic-male", "bibo", "Avatar_BIBO"},
                                  {"trailblazer-boy", "sprout", "Avatar_SPROUT"},
                                  {"trailblazer-girl", "lumi", "Avatar_LUMI"},
                                  {"red-vanguard", "blaze", "Avatar_BLAZE"},
                                  {"kid-girl", "berry", "Avatar_BERRY"}};

// Matches by substring, so " Red-Vanguard_02 " is trimmed and lowered, contains "red-vanguard" and
// gives "Avatar_BLAZE".
std::string_view PortraitKey(std::string_view characterId, CharacterGender fallbackGender)
{
    const std::string id = Text::ToLower(Text::Trim(characterId));
    for (const Portrait& portrait : Portraits)
        if (Text::Contains(id, portrait.PresetId) || Text::Contains(id, portrait.Nickname))
            return portrait.Key;
    // An id of blanks counts as empty after the trim. An id that matches no row gets
    // "Avatar_PIBBO", even with a Male fallback.
    return id.empty() && fallbackGender == CharacterGender::Male ? "Avatar_BIBO" : "Avatar_PIBBO";
}

// Splits "12.5K KVN" into "12.5K" in ink and "KVN" in the unit's colour. Text that does not end in
// a space and the unit stays whole, in ink.
std::string Colorful(std::string_view compact, const std::string& unit, std::string_view unitColor)
{
    if (!compact.ends_with(" " + unit))
        return fmt::format("<color={}>{}</color>", AmountInk, compact);
    // The extra 1 removes the space as well; the format puts it back between the two colour tags.
    compact.remove_suffix(unit.size() + 1);
    return fmt::format("<color={}>{}</color> <color={}>{}</color>", AmountInk, compact, unitColor, unit);
}
} // namespace

void PibboThemeSystem::OnStart()
{
    LoadAssets();
    Start(ApplyThemeRoutine());
    // Either manager may be absent here; its subscription is then left out.
    if (AppManager* app = AppManager::Instance())
        app->OnStateChanged.Subscribe(this, &PibboThemeSystem::ApplyAllThemes);
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        wallet->OnWalletStateChanged.Subscribe(this, &PibboThemeSystem::RefreshWalletHudState);
}

void PibboThemeSystem::OnUpdate()
{
    FloatLoginLogo();
    UpdateHud();
}

void PibboThemeSystem::LoadAssets()
{
    _loginBgSprite = PibboAssets::LoadSprite("PibboGo/PibboGo_LoginBG");
    _stageBgSprite = PibboAssets::LoadSprite("PibboGo/PibboGo_StageBG");
    _logoSprite = PibboAssets::LoadSprite("PibboGo/PibboGo_Logo");
    _iconShop = PibboAssets::LoadSprite("PibboGo/Icon_Shop");
    _iconProfile = PibboAssets::LoadSprite("PibboGo/Icon_Profile");
    _iconMap = PibboAssets::LoadSprite("PibboGo/Icon_Map");
    _iconBag = PibboAssets::LoadSprite("PibboGo/Icon_Bag");
    _iconPhoto = PibboAssets::LoadSprite("PibboGo/Icon_Photo");
    _iconCoin = PibboAssets::LoadSprite("PibboGo/Icon_Coin");
    _korvaneLogo = PibboAssets::LoadSprite("PibboGo/Korvane_Logo");
}

Routine<> PibboThemeSystem::ApplyThemeRoutine()
{
    co_await NextFrame();
    ApplyAllThemes();
    // The second pass reaches widgets that were created after the first.
    co_await RealSeconds(SecondPassDelaySeconds);
    ApplyAllThemes();
}

void PibboThemeSystem::ApplyAllThemes()
{
    // These two sprites stand for the whole set: while either is null, a pass asks for all of them
    // again.
    if (!_logoSprite || !_iconShop)
        LoadAssets();
    // The themes restyle every label they find, so a field's put-off text label is made first to be restyled too.
    for (InputField* field : FindAll<InputField>(Inactive::Include))
        field->TextLabel();
    ApplyLoadingScreenTheme();
    ApplyLoginScreenTheme();
    ApplyCharacterCreationTheme();
    ApplyWorldMapTheme();
    ApplyBagModalTheme();
    // Comes after the view themes because it picks the font from the size and weight that they
    // leave on a label.
    ApplyCartoonTypography();
    AttachBounceToAllButtons();
}

void PibboThemeSystem::ApplyCartoonTypography()
{
    // The heading font is null only when both faces are missing, so this check covers the body
    // font too.
    if (!HeadingFont())
        return;
    for (UiLabel* text : FindAll<UiLabel>(Inactive::Include))
    {
        const TextStyle style = text->Style();
        // A regular label of size 26 gets the heading font and one of 25 the body font; a bold
        // label gets the heading font at any size.
        text->SetFont(style.size >= SmallestHeadingSize || style.bold ? HeadingFont() : BodyFont());
    }
}

void PibboThemeSystem::AttachBounceToAllButtons()
{
    // GetOrAdd keeps a button at one bounce however many passes run.
    for (const Button* button : FindAll<Button>(Inactive::Include))
        button->GetNode().GetOrAdd<PibboButtonBounce>();
}

void PibboThemeSystem::StyleCartoonButton(Button& button, Color bgColor, Color textColor)
{
    if (auto* image = button.GetNode().Get<UiImage>())
    {
        // The fill is set here because StylePlushButton uses the colour only to derive the lip's
        // shade. A button without an image gets no outline or lip, but its label is still styled.
        image->SetColor(bgColor);
        StylePlushButton(button, bgColor, 3.5f, -6);
    }
    if (UiLabel* text = LabelOf(button))
    {
        text->SetColor(textColor);
        text->SetBold(true);
        SafeSetOutlineWidth(text, 0);
    }
}

void PibboThemeSystem::SafeSetOutlineWidth(UiLabel* text, float width, std::optional<Color> color)
{
    // A label on an inactive node keeps its outline until a call finds the node active. Without a
    // colour, only the width changes.
    if (!text || !text->GetNode().IsActive())
        return;
    text->SetOutlineWidth(width);
    if (color)
        text->SetOutlineColor(*color);
}

std::string PibboThemeSystem::FormatColorfulKvnHud(std::int64_t velts)
{
    // The unit must match the ending that the compact formatter writes, or the whole amount stays
    // in ink.
    return Colorful(KorvaneWalletClient::FormatKvnCompactHud(velts), "KVN", "#0E9F7E");
}

std::string PibboThemeSystem::FormatColorfulPibboHud(std::int64_t atoms)
{
    return Colorful(KorvaneWalletClient::FormatPibboCompactHud(atoms), "PIBBO", "#B81D68");
}

SpritePtr PibboThemeSystem::GetAvatarSpriteByCharacterId(std::string_view characterId, CharacterGender fallbackGender)
{
    return PibboAssets::LoadSprite(fmt::format("PibboGo/Avatars/{}", PortraitKey(characterId, fallbackGender)));
}

SpritePtr PibboThemeSystem::GetCurrentCharacterAvatarSpriteStatic()
{
    const AppManager* app = AppManager::Instance();
    if (!app)
        return GetAvatarSpriteByCharacterId("");
    // Saved character data comes first, with its own gender. Otherwise the id comes from the
    // avatar in the scene; if there is none, the id is empty and the player's selected gender
    // decides.
    if (app->CharacterData && !app->CharacterData->CharacterId.empty())
        return GetAvatarSpriteByCharacterId(app->CharacterData->CharacterId, app->CharacterData->Gender);
    const auto* avatar = FindFirst<PlayerAvatarVisualManager>();
    return GetAvatarSpriteByCharacterId(avatar ? avatar->CurrentCharacterId() : "", app->Player->SelectedGender);
}

SpritePtr PibboThemeSystem::GetCurrentCharacterAvatarSprite() const
{
    const SpritePtr portrait = GetCurrentCharacterAvatarSpriteStatic();
    return portrait ? portrait : _iconProfile;
}
} // namespace ZuviQuest::UI
