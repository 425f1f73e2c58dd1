/*
 * Restyles screens that already exist by walking their nodes and choosing colours, sprites and
 * wording from words in node names or label texts. The entry points for the loading, creation and
 * bag screens look up one view, hidden or not, and leave when there is none, while login works on
 * matching groups. A node that fits no rule keeps its look, so renaming a node can silently drop
 * its styling. The login steps also add nodes of their own, looked up by name first so that a
 * repeated call does not add them twice.
 */
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Engine/Core/Text.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Bag/BagModalView.h"
#include "Scripts/UI/Creation/CharacterCreationView.h"
#include "Scripts/UI/Shell/LoadingScreenView.h"
#include "Scripts/UI/Shell/LoginBackgroundAnimator.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float LogoFloatUnits = 10;
constexpr float LogoFloatRadiansPerSecond = 2.2f;

constexpr Color LoadingScrim{0.06f, 0.14f, 0.24f, 0.42f};
constexpr Color BadgeColor{0.09f, 0.16f, 0.28f, 0.94f};
constexpr Color BadgeOutline{0.36f, 0.86f, 1, 0.96f};
constexpr Color TaglineOutline = Color::Hex(0x162842);
constexpr Color PlaceholderInk{0.40f, 0.50f, 0.62f, 1};
constexpr Color HandleColor{0.76f, 0.84f, 0.90f, 1};

// Inactive children are included so that panels still hidden are already styled when they are
// shown.
template <class T>
std::vector<T*> AllIn(const Component& view)
{
    return view.GetNode().GetAllInChildren<T>(Inactive::Include);
}

/// Whether the node's name contains any of the words, whatever its case.
bool NameHas(Ui::NodeArg node, std::initializer_list<std::string_view> words)
{
    // Only the node's name is lowered, so callers must pass their words in lower case; "Login"
    // would never match.
    const std::string name = Text::ToLower(node->Name());
    return std::ranges::any_of(words, [&](std::string_view word) { return Text::Contains(name, word); });
}

bool ParentNameHas(const Component& child, std::string_view word)
{
    Node* parent = child.GetNode().Parent();
    return parent && NameHas(*parent, {word});
}

// A bare "bg" must be the entire name. As a substring it would also claim nodes such as "inputbg",
// which the creation screen paints as a field.
bool IsBackground(const UiImage& image, std::string_view ownWord)
{
    return NameHas(image, {"bg_artwork", "background", ownWord}) ||
           Text::EqualsIgnoreCase(image.GetNode().Name(), "bg");
}

// Compares the whole trimmed text, unlike the substring tests on names: " wallet " matches
// "Wallet", but "Wallet address" does not.
bool Reads(const UiLabel& text, std::initializer_list<std::string_view> words)
{
    const std::string trimmed = Text::Trim(text.Text());
    return std::ranges::any_of(words, [&](std::string_view word) { return Text::EqualsIgnoreCase(trimmed, word); });
}

// Without a sprite the image keeps its current shape and mode, and only colour and outline change.
// Sliced mode lets a rounded sprite stretch to the image's size without distorting its corners.
void Paint(UiImage& image, Color color, float outline, const SpritePtr& sprite = nullptr)
{
    if (sprite)
    {
        image.SetSprite(sprite);
        image.SetMode(ImageMode::Sliced);
    }
    image.SetColor(color);
    EnsureCartoonOutline(image, NavyInk, outline);
}

// Neither replacement contains a searched spelling, so running this again over the same labels
// changes nothing.
void WriteBrandTexts(const Component& view)
{
    for (UiLabel* text : AllIn<UiLabel>(view))
        text->SetText(Text::Replace(Text::Replace(text->Text(), "ZuviQuest", "PibboGo"), "ZUVIQUEST", "PIBBOGO"));
}

void RewordCreationText(UiLabel& text)
{
    text.SetText(Text::Replace(text.Text(), CharacterCreationData().Nickname, "PibboPal"));
    // The new heading no longer contains the searched phrase, so a later pass skips this block and
    // does not ask for the shadow again.
    if (Text::Contains(text.Text(), "CHOOSE YOUR AVATAR"))
    {
        text.SetText("PICK YOUR PIBBO!");
        AddCartoonTextShadow(text);
    }
    if (Text::Contains(text.Text(), "START ADVENTURE"))
        text.SetText("LET'S BOUNCE!  >");
    if (NameHas(text, {"charactername", "avatarname", "presetname"}) || ParentNameHas(text, "text area"))
        text.SetColor(NavyInk);
}

// The first matching rule wins, so order matters: "BagPanelClose" is painted as a card, not as a
// close button.
void StyleBagImage(UiImage& image)
{
    if (NameHas(image, {"panel"}) && NameHas(image, {"modal", "bag", "frame", "sheet"}))
        Paint(image, CreamCard, 4.5f, UiSprites::Rounded(40, true));
    else if (NameHas(image, {"close"}))
        Paint(image, CoralPop, 3, UiSprites::Rounded(38));
    else if (NameHas(image, {"tab"}) && !NameHas(image, {"bar", "container", "group"}))
        Paint(image, SoftRowBg, 2.5f, UiSprites::Rounded(24));
    else if (NameHas(image, {"handle", "pill"}))
        image.SetColor(HandleColor);
}

void StyleBagText(UiLabel& text)
{
    // The second test recognises the title this function wrote itself, so later passes still set
    // its size.
    if (Text::ContainsIgnoreCase(text.Text(), "RANSEL") || Text::EqualsIgnoreCase(text.Text(), "PIBBO BAG"))
    {
        text.SetText("PIBBO BAG");
        text.SetFontSize(42);
    }
    else if (Reads(text, {"Wallet", "Korvane"}))
    {
        text.SetText(T("Wallet", "Dompet"));
        text.SetFontSize(36);
    }
    else if (Reads(text, {"Wardrobe", "Item", "Portal"}))
        text.SetFontSize(36);
    // Runs for every label, whichever branch was taken. White is for the label under a close node,
    // which sits on the coral paint; the rest sit on light cards.
    text.SetColor(ParentNameHas(text, "close") ? Color::White : NavyInk);
}
} // namespace

void PibboThemeSystem::ApplyLoadingScreenTheme()
{
    const auto* view = FindFirst<LoadingScreenView>(Inactive::Include);
    if (!view)
        return;
    for (UiImage* image : AllIn<UiImage>(*view))
    {
        // A missing sprite makes this test fail, and the image then falls through to the later
        // name checks.
        if (_loginBgSprite && NameHas(*image, {"bg_artwork", "background"}))
            ShowArtwork(*image, _loginBgSprite, false);
        else if (NameHas(*image, {"scrim"}))
            image->SetColor(LoadingScrim);
        else if (_logoSprite && NameHas(*image, {"logo"}))
            ShowArtwork(*image, _logoSprite, true);
        else if (NameHas(*image, {"fill_bar"}))
            image->SetColor(MintAccent);
        else if (NameHas(*image, {"progress_container"}))
            Paint(*image, CreamCard, 3.5f);
    }
    WriteBrandTexts(*view);
}

void PibboThemeSystem::ApplyLoginScreenTheme()
{
    // There is no view class to look up here; a group qualifies by having "login" in its name, and
    // every one that does gets the full treatment.
    for (const AlphaGroup* login : FindAll<AlphaGroup>(Inactive::Include))
    {
        if (!NameHas(*login, {"login"}))
            continue;
        StyleLoginImages(*login);
        EnsureLoginLogo(login->GetNode());
        EnsureBuiltOnKorvaneBadge(login->GetNode(), {0, -490}, false);
        StyleLoginButtons(*login);
        WriteBrandTexts(*login);
    }
}

void PibboThemeSystem::StyleLoginImages(const Component& login) const
{
    for (UiImage* image : AllIn<UiImage>(login))
    {
        if (_loginBgSprite && IsBackground(*image, "backdrop"))
        {
            ShowArtwork(*image, _loginBgSprite, false);
            // The animator is switched off only once the artwork is in place; without the sprite
            // it keeps running.
            if (auto* motes = image->GetNode().Get<LoginBackgroundAnimator>())
                motes->SetEnabled(false);
        }
        else if (NameHas(*image, {"logo"}))
            ShowArtwork(*image, _logoSprite, true);
    }
}

void PibboThemeSystem::EnsureLoginLogo(Node& login)
{
    // The logo and tagline are built together, so finding the logo is enough to skip both.
    if (!_logoSprite || login.FindChild("PibboGo_LoginLogo"))
        return;
    // Kept because the float is computed from this fixed point. The offsets of logo, tagline and
    // badge (-185, -415, -490) form one stack, so moving one means checking its neighbours.
    _loginLogoBasePos = {0, -185};
    _loginLogoRect =
        Ui::Icon(login, "PibboGo_LoginLogo", _logoSprite, Ui::Pinned(Anchor::Top, _loginLogoBasePos, {780, 215}))
            .Rect();

    UiLabel& tagline =
        Ui::Label(login, "PibboGo_Tagline", "Bounce  •  Explore  •  Collect",
                  Bold(HeadingStyle(38, Color::White, Align::Center)), Ui::Pinned(Anchor::Top, {0, -415}, {860, 68}));
    SafeSetOutlineWidth(&tagline, 0.18f, TaglineOutline);
    AddCartoonTextShadow(tagline);
}

void PibboThemeSystem::FloatLoginLogo() const
{
    // Each call sets base plus offset instead of adding to the current position, so no drift
    // builds up. The y value stays between -195 and -175. Nothing happens until the logo has been
    // built.
    if (_loginLogoRect && _loginLogoRect->GetNode().IsActive())
        _loginLogoRect->SetPosition(_loginLogoBasePos +
                                    Vec2(0, LogoFloatUnits * std::sin(LogoFloatRadiansPerSecond * Time::Real())));
}

void PibboThemeSystem::EnsureBuiltOnKorvaneBadge(Node& parent, Vec2 anchoredPos, bool anchorBottom) const
{
    if (parent.FindChild("BuiltOnKorvane_Badge"))
        return;
    UiImage& badge =
        Panel(parent, "BuiltOnKorvane_Badge",
              {.color = BadgeColor, .radius = 32, .outline = 2.8f, .outlineColor = BadgeOutline, .hit = false},
              Ui::Pinned(anchorBottom ? Anchor::Bottom : Anchor::Top, anchoredPos, {480, 76}));
    if (_korvaneLogo)
    {
        UiImage& pad = Panel(badge, "KorvaneIconPad", {.color = Color::White, .radius = 23, .hit = false},
                             Ui::Pinned(Anchor::Left, {12, 0}, {46, 46}));
        Ui::Icon(pad, "KorvaneIcon", _korvaneLogo, Ui::Centered({36, 36}));
    }
    // With the icon, the first inset is 72 to clear the pad, which starts at 12 and is 46 wide (12
    // + 46 = 58). Without it, the text starts at 16.
    Ui::Label(badge, "Label", "<color=#FFFFFF>Built on</color>  <color=#6CE6FF><b>Korvane</b></color>",
              {.font = HeadingFont(), .size = 36, .richText = true},
              Ui::Fill({_korvaneLogo ? 72.0f : 16.0f, 16, 0, 0}));
}

void PibboThemeSystem::StyleLoginButtons(const Component& login)
{
    // The connection is read once per call, and no client counts as not connected. The colours
    // follow it: before connecting, the guest button is the coral one; afterwards it turns cream
    // and the wallet button turns mint. The method must run again to reflect a change.
    const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    const bool isConnected = wallet && wallet->IsConnected();
    for (Button* button : AllIn<Button>(login))
    {
        // Tested first, so that a name like "BackToStart" is not taken for a play button.
        if (NameHas(*button, {"exit", "back"}))
            continue;
        if (NameHas(*button, {"guest", "play", "start"}))
        {
            StyleCartoonButton(*button, isConnected ? CreamCard : CoralPop, isConnected ? NavyInk : Color::White);
            if (UiLabel* label = LabelOf(*button))
                label->SetText(T("Play as Guest  >", "Main Tamu  >"));
        }
        else if (NameHas(*button, {"wallet", "connect"}))
            StyleCartoonButton(*button, isConnected ? MintAccent : CreamCard, NavyInk);
    }
}

void PibboThemeSystem::ApplyCharacterCreationTheme()
{
    const auto* view = FindFirst<CharacterCreationView>(Inactive::Include);
    if (!view)
        return;
    for (UiImage* image : AllIn<UiImage>(*view))
        StyleCreationImage(*image);
    for (Button* button : AllIn<Button>(*view))
    {
        if (NameHas(*button, {"start"}))
            StyleCartoonButton(*button, MintAccent, NavyInk);
        else if (NameHas(*button, {"prev", "next", "random"}))
            StyleCartoonButton(*button, CreamCard, NavyInk);
    }
    // Field labels are coloured here because they may be empty, and the text pass below skips
    // empty labels.
    for (InputField* field : AllIn<InputField>(*view))
    {
        if (UiLabel* text = field->TextLabel())
            text->SetColor(NavyInk);
        if (UiLabel* placeholder = field->Placeholder())
            placeholder->SetColor(PlaceholderInk);
    }
    WriteBrandTexts(*view);
    for (UiLabel* text : AllIn<UiLabel>(*view))
    {
        if (!text->Text().empty())
            RewordCreationText(*text);
    }
}

void PibboThemeSystem::StyleCreationImage(UiImage& image) const
{
    // As on the loading screen, a missing sprite lets the image fall through to the remaining
    // rules.
    if (_stageBgSprite && IsBackground(image, "stagebg"))
        ShowArtwork(image, _stageBgSprite, false);
    else if (_logoSprite && NameHas(image, {"logo"}))
        ShowArtwork(image, _logoSprite, true);
    else if (NameHas(image, {"bottomcard"}))
    {
        Paint(image, CreamCard, 4);
        EnsureCartoonBevelShadow(image, -8);
    }
    else if (NameHas(image, {"inputbg"}))
        Paint(image, SoftRowBg, 3);
}

void PibboThemeSystem::ApplyBagModalTheme()
{
    const auto* view = FindFirst<BagModalView>(Inactive::Include);
    if (!view)
        return;
    for (UiImage* image : AllIn<UiImage>(*view))
        StyleBagImage(*image);
    for (UiLabel* text : AllIn<UiLabel>(*view))
    {
        // Clears the outline on every label, including those whose text matches no rule in the
        // next call.
        SafeSetOutlineWidth(text, 0);
        StyleBagText(*text);
    }
}
} // namespace ZuviQuest::UI
