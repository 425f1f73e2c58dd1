/*
 * The map HUD is restyled here in place, and its live values are kept up to date.
 * ApplyWorldMapTheme runs the styling methods, which recognise existing nodes by words in their
 * names, hide or recolour them, and add new parts under fixed names. Those names let a later
 * styling find the parts instead of building them twice. The styling also stores references to
 * labels, bars and the driver pill, and UpdateHud and the Sync methods write to these, skipping
 * what is absent. Changes that affect the arrangement of the top row end in RunTopLayout.
 */
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Data/PlayerData.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Hud/HudPanelRow.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Scripts/UI/Toolkit/PibboSoftIconPop.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr float BarEaseRate = 8;
// The least share of a bar that is drawn, so that an empty one still shows a stub of colour.
constexpr float XpFloor = 0.12f;
constexpr float NeedFloor = 0.08f;
// Shown for both needs as long as there is no care system to ask.
constexpr float NeedFallback = 0.85f;
constexpr float BarLineHeight = 48;
constexpr float WalletValueSize = 56;
constexpr Color BadgeTop{1, 0.90f, 0.42f, 1};
constexpr Color BadgeBottom{1, 0.78f, 0.22f, 1};
constexpr Color WalletTop{0.925f, 1, 0.976f, 0.98f};
constexpr Color WalletBottom{0.839f, 0.957f, 1, 0.98f};
constexpr Color TrackColor{0.867f, 0.91f, 0.949f, 0.92f};
constexpr Color DividerColor{0.086f, 0.157f, 0.259f, 0.16f};
constexpr Color PtsStripColor{1, 0.961f, 0.82f, 0.92f};
constexpr Color LocationOutline{0.06f, 0.11f, 0.20f, 0.96f};
constexpr Color LocationGlyphOutline{0.055f, 0.094f, 0.165f, 1}; // #0E182A
constexpr Color ObjectiveTitleColor{0.08f, 0.62f, 0.50f, 1};
constexpr Color SubtitleColor{0.28f, 0.42f, 0.56f, 1};
constexpr Color RowPill{0.80f, 0.96f, 0.90f, 1};
constexpr Color RowIcon{0.86f, 0.93f, 0.98f, 1};

bool HasAny(std::string_view name, std::initializer_list<std::string_view> parts)
{
    // Only the name is lowered, so the parts must be given in lower case.
    const std::string lower = Text::ToLower(name);
    for (std::string_view part : parts)
        if (Text::Contains(lower, part))
            return true;
    return false;
}

/// Whether `node` is `root`'s direct child of that name or lies under it.
bool IsUnder(const Node& node, const Node& root, std::string_view childName)
{
    // Climbs until the parent is the root, so a node of that name deeper down does not count, and
    // the root itself or a node outside it gives false.
    for (const Node* at = &node; at && at != &root; at = at->Parent())
        if (at->Parent() == &root && at->Name() == childName)
            return true;
    return false;
}

void SwitchOffEffects(Node& node)
{
    for (GraphicEffect* effect : node.GetAll<GraphicEffect>())
        effect->SetEnabled(false);
}

void StyleHeadingText(UiLabel& text, float size, Color color, Align align)
{
    TextStyle style = text.Style();
    // Without a heading font the label keeps the font it has.
    if (const Font* font = HeadingFont())
        style.font = font;
    style.size = size;
    // Automatic sizing is turned off, so the size given here is the one that is used.
    style.autoSizeMin = 0;
    style.bold = true;
    style.align = align;
    text.SetStyle(style);
    text.SetColor(color);
    text.IsHitTarget = false;
}

KorvaneWalletClient* Wallet()
{
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        return wallet;
    return FindFirst<KorvaneWalletClient>();
}

/// A text's colour, without the glyph outline.
void Recolor(const Ref<UiLabel>& text, Color color)
{
    if (!text)
        return;
    text->SetColor(color);
    // The outline is touched only on an active text; a hidden one gets its colour but keeps its
    // outline.
    if (text->GetNode().IsActive())
        text->SetOutlineWidth(0);
}

void RunTopLayout()
{
    if (MapHudPanels* hud = FindFirst<MapHudPanels>())
        hud->ApplyTopHudLayout();
}
} // namespace

void PibboThemeSystem::RefreshWalletHudState()
{
    SyncHudKvnText();
}

void PibboThemeSystem::ApplyWorldMapTheme()
{
    MapHudPanels* hud = FindFirst<MapHudPanels>(Inactive::Include);
    if (!hud)
        return;
    // An icon that was not loaded leaves the HUD's own picture in place.
    if (_iconShop)
        hud->ShopIcon = _iconShop;
    if (_iconProfile)
        hud->ProfileIcon = _iconProfile;
    if (_iconPhoto)
        hud->PhotoIcon = _iconPhoto;
    if (_iconMap)
        hud->LocationIcon = hud->DistanceIcon = hud->LandmarkIcon = hud->QuestIcon = _iconMap;
    if (_iconCoin)
        hud->XPIcon = _iconCoin;
    if (_iconBag)
        hud->StepsIcon = _iconBag;

    // The order matters: the identity card supplies the avatar node and creates the badge and
    // bars, and the wallet card finds or creates the driver pill. The registration below needs
    // them, and the forced chip update after it then lays out the top row with everything known.
    Node* avatar = StyleIdentityCard(*hud);
    StyleWalletCard(*hud);
    StyleLocationStrip(*hud);
    hud->RegisterTopHudElements(avatar, hud->Identity ? hud->Identity->FindChild("CardlessLvBadge") : nullptr,
                                hud->Identity ? hud->Identity->FindChild("CardlessStatBars") : nullptr,
                                _hudDriverBadgeGo.Get());
    SyncDriverChipVisual(true);
    StyleObjectiveAndTools(*hud);
    StyleSheetFrame(*hud);
    // Runs last and compares whole texts, so only labels that read exactly like this are renamed.
    for (UiLabel* text : hud->GetNode().GetAllInChildren<UiLabel>(Inactive::Include))
    {
        if (text->Text() == "CitizenExplorer")
            text->SetText("PibboExplorer");
        else if (text->Text() == "Explorer map")
            text->SetText("PibboGo Map");
    }
}

// Turns the identity card into free-standing parts: the avatar stays, other frames and labels are
// hidden, and a level badge and three bars are added if they do not exist yet. Returns the node to
// be laid out as the avatar, or null if there is no identity node or no avatar image.
Node* PibboThemeSystem::StyleIdentityCard(MapHudPanels& hud)
{
    if (!hud.Identity)
        return nullptr;
    Node& identity = *hud.Identity;
    if (Node* card = identity.FindChild("PibboIdentityCard"))
        card->SetActive(false);
    if (auto* own = identity.Get<UiImage>())
        own->SetColor(Color::Clear);
    SwitchOffEffects(identity);

    Node* avatarRect = nullptr;
    for (UiImage* image : identity.GetAllInChildren<UiImage>(Inactive::Include))
    {
        Node& node = image->GetNode();
        // The parts added below are skipped, because names such as "Fill" and "FillArea" match the
        // words that hide old graphics, and a second styling would switch the new bars off.
        if (&node == &identity || node.Name() == "PibboIdentityCard" || node.Name() == "CardlessLvBadge" ||
            IsUnder(node, identity, "CardlessStatBars") || IsUnder(node, identity, "CardlessLvBadge"))
            continue;
        // A name such as "AvatarRing" has both kinds of word in it; it fails this test and is
        // hidden by the branch below.
        if (HasAny(node.Name(), {"avatar"}) && !HasAny(node.Name(), {"ring", "frame", "border"}))
        {
            _hudAvatarImage = *image;
            if (SpritePtr portrait = GetCurrentCharacterAvatarSprite())
                ShowArtwork(*image, portrait, true);
            Node* parent = node.Parent();
            // If the image sits in a holder of its own, the holder is what moves and gets the
            // shadow. An image directly under the identity node stands for itself.
            avatarRect = parent && parent != &identity && parent->Get<UiRect>() ? parent : &node;
        }
        else if (HasAny(node.Name(), {"ring", "xptrack", "fill", "bar", "panel", "bg"}))
            node.SetActive(false);
    }
    if (avatarRect)
    {
        EnsureCartoonBevelShadow(*avatarRect, -6);
        // GetOrAdd keeps repeated styling from stacking a second press effect on the avatar.
        avatarRect->GetOrAdd<PibboSoftIconPop>();
    }
    for (UiLabel* text : identity.GetAllInChildren<UiLabel>(Inactive::Include))
    {
        const Node* parent = text->GetNode().Parent();
        // The badge's label and the tags of the bars are the only texts that stay visible.
        if ((parent && parent->Name() == "CardlessLvBadge") || IsUnder(text->GetNode(), identity, "CardlessStatBars"))
            continue;
        text->GetNode().SetActive(false);
    }

    Node* badge = identity.FindChild("CardlessLvBadge");
    if (!badge)
    {
        UiImage& image =
            Ui::Image(identity, "CardlessLvBadge",
                      {.sprite = UiSprites::RoundedGradient(24, BadgeTop, BadgeBottom, true), .hit = false});
        EnsureCartoonOutline(image.GetNode(), NavyInk, 2.8f);
        UiLabel& label = Ui::Label(image, "Txt", {}, HeadingStyle(36, NavyInk, Align::Center));
        StyleHeadingText(label, 36, NavyInk, Align::Center);
        badge = &image.GetNode();
    }
    // Fetched again on each styling, so the reference is right both for a new badge and for one
    // that was found.
    _hudLvLabel = badge->GetInChildren<UiLabel>(Inactive::Include);
    if (_hudLvLabel)
        _hudLvLabel->SetFontSize(36);
    badge->SetAsLastSibling();
    if (_hudLvLabel)
    {
        const PibboCareSystem* care = PibboCareSystem::Instance();
        const AppManager* app = AppManager::Instance();
        // The care system's level comes first, then the one in the player data, and 1 if neither
        // is there.
        const int level = care ? care->Level() : app && app->Player ? app->Player->Level : 1;
        _hudLvLabel->SetText(Format("Lv.{0}", level));
    }

    if (!identity.FindChild("CardlessStatBars"))
    {
        // Three lines of 48 at offsets 0, -54 and -108 leave gaps of 6 and end at 108 + 48 = 156,
        // the height of the box.
        Node& bars = Ui::Box(identity, "CardlessStatBars", Ui::Pinned(Anchor::TopLeft, {176, 0}, {244, 156}));
        _hudXpFillRt = CreateCardlessHudLine(bars, "BarXP", 0, 24, SkyPrimary, SunnyGold, "XP", {}, true);
        _hudHappyFillRt = CreateCardlessHudLine(bars, "BarHappy", -54, 24, {1, 0.42f, 0.50f, 1}, {1, 0.56f, 0.66f, 1},
                                                "PET", "PibboGo/Icon_Pet");
        _hudFeedFillRt = CreateCardlessHudLine(bars, "BarFeed", -108, 24, MintAccent, {0.10f, 0.72f, 0.56f, 1}, "EAT",
                                               "PibboGo/Icon_Feed");
    }
    return avatarRect;
}

// Builds one line: a tag on the left and a rounded track with its fill on the right. The tag is a
// gold pill if asked for, else the icon, else plain text when the icon is missing. The caller
// keeps the returned fill rect, whose right anchor EaseHudBars moves to show the value.
UiRect* PibboThemeSystem::CreateCardlessHudLine(Node& parent, std::string name, float yOffset, float barHeight,
                                                Color fillStart, Color fillEnd, const std::string& fallbackTag,
                                                std::string_view iconResourcePath, bool useGoldBadge) const
{
    Node& line = Ui::Box(parent, std::move(name),
                         Ui::Span({0, 1}, {1, 1}, {0, yOffset - BarLineHeight}, {0, yOffset}, Anchor::TopLeft));
    const SpritePtr icon = iconResourcePath.empty() ? nullptr : PibboAssets::LoadSprite(iconResourcePath);
    if (useGoldBadge)
    {
        UiImage& pill = Panel(line, "XpPill", {.color = SunnyGold, .radius = 18, .outline = 2.5f, .hit = false},
                              Ui::Pinned(Anchor::Left, {0, 0}, {76, 48}));
        StyleHeadingText(Ui::Label(pill, "Tag", fallbackTag, {}), 36, NavyInk, Align::Center);
    }
    else if (icon)
    {
        UiImage& image = Ui::Image(line, "Icon", {.sprite = icon, .keepAspect = true, .hit = false},
                                   Ui::At({0, 0.5f}, {20, 0}, {36, 36}, {0, 0.5f}));
        AddCartoonTextShadow(image.GetNode());
    }
    else
    {
        UiLabel& tag = Ui::Label(line, "Tag", fallbackTag, {}, Ui::Pinned(Anchor::Left, {0, 0}, {76, 48}));
        StyleHeadingText(tag, 36, Color::White, Align::Left);
        EnsureCartoonOutline(tag.GetNode(), NavyInk, 2.2f);
        AddCartoonTextShadow(tag);
    }
    // Half the height gives round ends: a bar of 24 gets a radius of 12, and its fill, inset by
    // the outline, one of 10.
    const int radius = std::max(8, int(std::nearbyint(barHeight / 2)));
    // Starts at 88, which leaves 12 after a tag 76 wide.
    UiImage& track = Ui::Image(line, "Track", {.sprite = UiSprites::Rounded(radius), .color = TrackColor, .hit = false},
                               Ui::Span({0, 0.5f}, {1, 0.5f}, {88, -barHeight / 2}, {0, barHeight / 2}));
    EnsureCartoonOutline(track.GetNode(), NavyInk, 3);
    EnsureCartoonBevelShadow(track.GetNode(), -3);
    Node& area = Ui::Box(track, "FillArea", Ui::Fill(2.5f));
    // The width of 18% is only a start; EaseHudBars glides on from there.
    UiImage& fill = Ui::Image(
        area, "Fill", {.sprite = UiSprites::RoundedGradient(std::max(radius - 2, 1), fillStart, fillEnd), .hit = false},
        Ui::Span({0, 0}, {0.18f, 1}));
    return &UiRect::Of(fill.GetNode());
}

// Finds the backdrop by name or creates it as the first child, behind the content. The offsets
// count only when it is created, whereas sprite, colour, outline and shadow are applied on each
// call.
void PibboThemeSystem::EnsureCreamBackdrop(Node& target, const std::string& childName, Vec2 offsetMin, Vec2 offsetMax,
                                           int radius, float outlineWidth)
{
    Node* backdrop = target.FindChild(childName);
    if (!backdrop)
    {
        backdrop = &Ui::Image(target, childName, {}, Ui::Span({0, 0}, {1, 1}, offsetMin, offsetMax)).GetNode();
        backdrop->SetAsFirstSibling();
    }
    UiImage& image = backdrop->GetOrAdd<UiImage>();
    image.SetSprite(UiSprites::Rounded(radius));
    image.SetColor(CreamCard);
    image.IsHitTarget = false;
    EnsureCartoonOutline(*backdrop, NavyInk, outlineWidth);
    EnsureCartoonBevelShadow(*backdrop, -5);
}

// Restyles the wallet card, picks its value label, makes the card tappable and adds the points
// strip and the driver pill. It can run repeatedly, since each added part is looked up before it
// is made.
void PibboThemeSystem::StyleWalletCard(MapHudPanels& hud)
{
    if (!hud.Wallet)
        return;
    Node& wallet = *hud.Wallet;
    EnsureCreamBackdrop(wallet, "PibboWalletCard", {0, 0}, {0, 0}, 34, 3.5f);
    UiImage& card = wallet.GetOrAdd<UiImage>();
    card.SetSprite(UiSprites::RoundedGradient(34, WalletTop, WalletBottom, true));
    // The gradient carries the colours, so the tint has to be white to leave them unchanged.
    card.SetColor(Color::White);
    EnsureCartoonOutline(wallet, NavyInk, 3.5f);

    // Pills in these two places are removed. The driver pill in use hangs under the layout root,
    // not under the wallet.
    if (Node* parent = wallet.Parent())
        if (Node* old = parent->FindChild("PibboHudPtsPill"))
            old->Destroy();
    if (Node* old = wallet.FindChild("PibboHudDriverPill"))
        old->Destroy();

    for (UiImage* image : wallet.GetAllInChildren<UiImage>(Inactive::Include))
    {
        Node& node = image->GetNode();
        // The strip's own "CoinIcon" would match the words below and vanish on the next styling,
        // so the added parts are passed over.
        if (&node == &wallet || node.Name() == "PibboWalletCard" || node.Name() == "PibboInnerDivider" ||
            IsUnder(node, wallet, "PibboInnerPtsStrip"))
            continue;
        if (HasAny(node.Name(), {"coin", "icon", "logo"}))
            node.SetActive(false);
    }
    for (UiLabel* text : wallet.GetAllInChildren<UiLabel>(Inactive::Include))
    {
        if (IsUnder(text->GetNode(), wallet, "PibboInnerPtsStrip"))
            continue;
        SafeSetOutlineWidth(text, 0);
        // Compared without markup, outer blanks or case, so a label that reads " kvn " is
        // recognised as a mere unit and hidden.
        const std::string value = Text::ToUpper(Text::Trim(text->PlainText()));
        if (value == "ZUVI" || value == "PIBBO" || value == "KVN" ||
            HasAny(text->GetNode().Name(), {"label", "symbol", "unit"}))
        {
            text->GetNode().SetActive(false);
            continue;
        }
        // A label that gets this far is taken for the balance; if several do, the last one found
        // is the one SyncHudKvnText writes to.
        _hudKvnValueText = *text;
        TextStyle style = text->Style();
        // SyncHudKvnText writes colour tags into this label, which would appear as plain text
        // without it.
        style.richText = true;
        style.bold = true;
        style.align = Align::Center;
        style.wrap = false;
        style.ellipsis = true;
        style.autoSizeMin = 0;
        style.size = WalletValueSize;
        text->SetStyle(style);
        text->SetColor(Color::White);
        text->IsHitTarget = false;
    }

    // The handler is attached together with the button, so a second styling cannot make one tap
    // open the wallet twice.
    if (!wallet.Get<Button>())
    {
        UiImage& target = wallet.GetOrAdd<UiImage>();
        if (!target.Sprite())
            target.SetColor({1, 1, 1, 0.001f});
        Button& button = wallet.Add<Button>();
        button.SetTinting(false);
        OnClick(button, Guarded([this] {
                    PibboSfx::PlayTap();
                    // The callback brings both displays of the balance up to date: this card's and
                    // the map view's.
                    KorvaneWalletModal::Show(Guarded([this](const std::string&) {
                        SyncHudKvnText();
                        if (MapHUDView* view = FindFirst<MapHUDView>())
                            view->RefreshNativeKvnBalanceUI();
                    }));
                }));
    }
    wallet.GetOrAdd<PibboSoftIconPop>();
    EnsureUnifiedInnerPtsStrip(wallet);
    Node* layoutRoot = hud.LayoutRoot.Get();
    // Without a layout root the wallet's parent serves, provided it has a rect; failing that, no
    // pill is made.
    if (!layoutRoot && wallet.Parent() && wallet.Parent()->Get<UiRect>())
        layoutRoot = wallet.Parent();
    EnsureTopRightDriverModePill(layoutRoot);
    // Comes last because it places the value label and shows or hides the divider and strip that
    // were set up above.
    SyncHudKvnText();
}

// Puts the points strip into the lower part of the wallet card, under a thin divider. Both are
// hidden or shown together by SyncHudKvnText, depending on the connection.
void PibboThemeSystem::EnsureUnifiedInnerPtsStrip(Node& wallet)
{
    Node* divider = wallet.FindChild("PibboInnerDivider");
    Node* strip = wallet.FindChild("PibboInnerPtsStrip");
    if (divider && strip)
    {
        _hudInnerDividerGo = divider;
        _hudPtsCardRt = UiRect::Of(*strip);
        // An earlier styling built them; the strip's one label is the value.
        if ((_hudPtsValueText = strip->GetInChildren<UiLabel>(Inactive::Include)))
            _hudPtsValueText->SetFontSize(42);
    }
    else
    {
        _hudInnerDividerGo = Ui::Image(wallet, "PibboInnerDivider", {.color = DividerColor, .hit = false},
                                       Ui::Span({0, 0.45f}, {1, 0.45f}, {20, -1}, {-20, 1}))
                                 .GetNode();
        UiImage& card = Ui::Image(wallet, "PibboInnerPtsStrip",
                                  {.sprite = UiSprites::Rounded(28), .color = PtsStripColor, .hit = false},
                                  Ui::Span({0, 0}, {1, 0.44f}, {4, 4}, {-4, -2}));
        _hudPtsCardRt = UiRect::Of(card.GetNode());
        const SpritePtr coin = PibboAssets::LoadSprite("PibboGo/Icon_Coin");
        if (coin)
            Ui::Image(card, "CoinIcon", {.sprite = coin, .keepAspect = true, .hit = false},
                      Ui::At({0, 0.5f}, {24, 0}, {36, 36}, {0, 0.5f}));
        // The wider inset of 72 keeps the number clear of the coin. Without the coin the insets
        // are 20 on both sides and the text is centred in the strip.
        UiLabel& label = Ui::Label(card, "PtsLabel", {}, SingleLine(HeadingStyle(42, Color::White, Align::Center)),
                                   Ui::Fill(Insets(coin ? 72.0f : 20.0f, 20, 2, 2)));
        StyleHeadingText(label, 42, Color::White, Align::Center);
        label.SetRichText(true);
        _hudPtsValueText = label;
    }
    // No shown amount equals -1 at the start, so the next UpdateHud writes the label even for 0
    // points.
    _lastShownPts = -1;
}

// Finds the pill under the layout root or builds it there, and stores it and its label for
// SyncDriverChipVisual.
void PibboThemeSystem::EnsureTopRightDriverModePill(Node* layoutRoot)
{
    if (!layoutRoot)
        return;
    if (Node* pill = layoutRoot->FindChild("PibboHudDriverPill"))
    {
        // An earlier styling built it; its one label is the text.
        _hudDriverBadgeGo = pill;
        _hudDriverBadgeTxt = pill->GetInChildren<UiLabel>(Inactive::Include);
        return;
    }
    UiImage& pill = Ui::Image(*layoutRoot, "PibboHudDriverPill",
                              {.sprite = UiSprites::Rounded(28), .color = MintAccent, .hit = false});
    // Starts hidden; SyncDriverChipVisual shows it when a mode is on.
    pill.GetNode().SetActive(false);
    Ui::Image(pill, "Dot", {.sprite = UiSprites::Rounded(12), .color = NavyInk, .hit = false},
              Ui::At({0, 0.5f}, {18, 0}, {24, 24}, {0, 0.5f}));
    UiLabel& label = Ui::Label(pill, "Lbl", T("Driver ON", "Driver ON"), SingleLine(HeadingStyle(38)),
                               Ui::Fill(Insets(54, 16, 0, 0)));
    StyleHeadingText(label, 38, NavyInk, Align::Left);
    _hudDriverBadgeGo = pill.GetNode();
    _hudDriverBadgeTxt = label;
}

// Reduces the strip to a dot and a line of text that ignore taps. Each of the three parts may be
// missing and is styled independently of the others.
void PibboThemeSystem::StyleLocationStrip(const MapHudPanels& hud)
{
    if (hud.LocationStrip)
    {
        Node& strip = *hud.LocationStrip;
        if (auto* button = strip.Get<Button>())
            button->SetInteractable(false);
        if (auto* image = strip.Get<UiImage>())
        {
            image->SetSprite(nullptr);
            image->SetColor(Color::Clear);
            image->IsHitTarget = false;
        }
        SwitchOffEffects(strip);
    }
    if (hud.LocationDot)
    {
        UiRect::Of(hud.LocationDot->GetNode()).Place(Ui::At({0, 0.5f}, {0, 0}, {24, 24}, {0, 0.5f}));
        hud.LocationDot->IsHitTarget = false;
        EnsureCartoonOutline(hud.LocationDot->GetNode(), NavyInk, 2.5f);
    }
    if (hud.LocationText)
    {
        UiLabel& text = *hud.LocationText;
        // The inset of 36 leaves 12 between the text and the dot, which is 24 wide.
        UiRect::Of(text.GetNode()).Place(Ui::Fill(Insets(36, 0, 0, 0)));
        TextStyle style = text.Style();
        style.autoSizeMin = 0;
        style.size = 36;
        style.align = Align::Left;
        style.bold = true;
        // One line with an ellipsis, so a long place name is shortened and does not run into a
        // second line.
        style.wrap = false;
        style.ellipsis = true;
        style.outlineWidth = 0.28f;
        style.outlineColor = LocationGlyphOutline;
        text.SetStyle(style);
        text.SetColor(Color::White);
        text.IsHitTarget = false;
        EnsureCartoonOutline(text.GetNode(), LocationOutline, 2.5f);
        AddCartoonTextShadow(text.GetNode());
    }
}

// Recolours the objective card and then hides it, the dock and the tools as whole layers.
void PibboThemeSystem::StyleObjectiveAndTools(const MapHudPanels& hud) const
{
    if (hud.Objective)
    {
        if (UiImage* back = hud.ObjectiveBack.Get())
        {
            back->SetColor(CreamCard);
            EnsureCartoonOutline(*back, NavyInk, 3);
            EnsureCartoonBevelShadow(*back, -5);
        }
        if (_iconMap)
            for (UiImage* image : hud.Objective->GetAllInChildren<UiImage>(Inactive::Include))
                if (image != hud.ObjectiveBack.Get() && HasAny(image->GetNode().Name(), {"icon", "scroll", "badge"}))
                {
                    ShowArtwork(*image, _iconMap, true);
                    image->SetEnabled(true);
                    // Only the first matching image gets the map picture; the card's background is
                    // left out by the test above.
                    break;
                }
        Recolor(hud.ObjectiveTitle, ObjectiveTitleColor);
        Recolor(hud.ObjectiveDetail, NavyInk);
    }
    if (hud.Tools)
        for (Node* child : hud.Tools->Children())
            if (HasAny(child->Name(), {"pet", "photo", "camera"}) && !HasAny(child->Name(), {"pibboquick"}))
                child->SetActive(false);
    // Whole layers go dark here, so the styling above is seen only if other code activates them
    // again.
    for (const Ref<Node>& layer : {hud.Dock, hud.Tools, hud.Objective})
        if (layer)
            layer->SetActive(false);
}

// Colours the frame of the HUD sheet with its title, close button, rows and action button. A
// missing frame ends it at once, and any other part that is absent is skipped.
void PibboThemeSystem::StyleSheetFrame(const MapHudPanels& hud)
{
    if (!hud.ModalFrame)
        return;
    Node& frame = *hud.ModalFrame;
    frame.GetOrAdd<UiImage>().SetColor(CreamCard);
    EnsureCartoonOutline(frame, NavyInk, 4.5f);
    EnsureCartoonBevelShadow(frame, -9);
    Recolor(hud.PanelTitle, NavyInk);
    Recolor(hud.PanelSubtitle, SubtitleColor);
    if (hud.CloseButton)
    {
        hud.CloseButton->GetNode().GetOrAdd<UiImage>().SetColor(CoralPop);
        EnsureCartoonOutline(*hud.CloseButton, NavyInk, 3);
    }
    if (hud.CloseLabel)
    {
        hud.CloseLabel->SetColor(Color::White);
        hud.CloseLabel->SetBold(true);
    }
    // The template and the rows already in the list are separate nodes, so each has to be styled.
    if (hud.RowTemplate)
        StyleStorybookRow(hud.RowTemplate->GetNode());
    if (hud.Rows)
        for (Node* row : hud.Rows->Children())
            StyleStorybookRow(*row);
    if (hud.ActionButton)
        StyleCartoonButton(*hud.ActionButton, MintAccent, NavyInk);
}

// Colours a row by the words in the names of its children. The first group that matches decides,
// so the order of the tests is part of the rule.
void PibboThemeSystem::StyleStorybookRow(Node& row)
{
    if (auto* own = row.Get<UiImage>())
    {
        own->SetColor(SoftRowBg);
        EnsureCartoonOutline(row, MistOutline, 2);
    }
    for (UiImage* image : row.GetAllInChildren<UiImage>(Inactive::Include))
    {
        if (&image->GetNode() == &row)
            continue;
        const std::string& name = image->GetNode().Name();
        // "BadgePanel" becomes a pill because this test comes before "panel", and "IconBg" becomes
        // a background because "bg" is tested before "icon".
        if (HasAny(name, {"pill", "badge", "value", "chip"}))
            image->SetColor(RowPill);
        else if (HasAny(name, {"bg", "plate", "card", "fill", "panel"}))
            image->SetColor(SoftRowBg);
        else if (HasAny(name, {"icon"}) && !image->Sprite())
            image->SetColor(RowIcon);
    }
    for (UiLabel* text : row.GetAllInChildren<UiLabel>(Inactive::Include))
    {
        SafeSetOutlineWidth(text, 0);
        text->SetColor(HasAny(text->GetNode().Name(), {"sub", "detail"}) ? FogInk : NavyInk);
    }
}

// Shows the balance, or an invitation to connect, and arranges the card to suit. Styling calls it
// once the parts exist, and the wallet callback calls it after a change.
void PibboThemeSystem::SyncHudKvnText()
{
    if (!_hudKvnValueText)
        return;
    const KorvaneWalletClient* wallet = Wallet();
    const bool connected = wallet && wallet->IsConnected();
    UiLabel& text = *_hudKvnValueText;
    text.SetFontSize(WalletValueSize);
    UiRect& rect = UiRect::Of(text.GetNode());
    if (!connected)
    {
        // With the strip hidden, the invitation takes the whole height of the card.
        rect.Place(Ui::Fill(Insets(24, 24, 0, 0)));
        text.SetText("<color=#162842>" + T("Connect", "Hubungkan") + "</color>");
    }
    else
    {
        // The value keeps to the part above 46%, since the divider lies at 45% and the strip ends
        // at 44%.
        rect.Place(Ui::Span({0, 0.46f}, {1, 1}, {20, 2}, {-20, -4}));
        text.SetText(FormatColorfulPibboHud(wallet->PibboBalanceAtoms()));
    }
    if (_hudInnerDividerGo)
        _hudInnerDividerGo->SetActive(connected);
    if (_hudPtsCardRt)
        _hudPtsCardRt->GetNode().SetActive(connected);
    // The new state is stored and compared with the last one, so the top row is laid out again
    // only when the connection has changed, not with each new balance.
    if (std::exchange(_lastWalletConnected, connected ? 1 : 0) != (connected ? 1 : 0))
        RunTopLayout();
}

// Shows which work modes are on. It runs on each UpdateHud, so it writes the text and visibility
// only when they differ; a forced call lays out the top row even if nothing changed.
void PibboThemeSystem::SyncDriverChipVisual(bool forceLayout)
{
    if (!_hudDriverBadgeGo)
        return;
    const PibboCommerceEngine* commerce = PibboCommerceEngine::Instance();
    const bool driver = commerce && commerce->IsDriverModeOn();
    const bool helper = commerce && commerce->IsHelperModeOn();
    const std::string label = driver && helper ? T("2 Modes", "2 Mode")
                              : driver         ? "Driver ON"
                                               : T("Helper ON", "Kurir ON");
    // The pill disappears while the aerial map is open, even if a mode is on.
    const bool visible = (driver || helper) && !PibboAerialMapController::IsOpen();
    const bool changed = _hudDriverBadgeGo->IsActiveSelf() != visible;
    if (changed)
        _hudDriverBadgeGo->SetActive(visible);
    if (visible && _hudDriverBadgeTxt && _hudDriverBadgeTxt->Text() != label)
        _hudDriverBadgeTxt->SetText(label);
    if (forceLayout || changed)
        RunTopLayout();
}

void PibboThemeSystem::UpdateHud()
{
    // A missing portrait leaves the last one standing, and an unchanged one is not applied again.
    if (_hudAvatarImage)
        if (SpritePtr portrait = GetCurrentCharacterAvatarSprite(); portrait && portrait != _hudAvatarImage->Sprite())
            ShowArtwork(*_hudAvatarImage, portrait, true);
    EaseHudBars();
    if (_hudPtsValueText)
    {
        const PibboCareSystem* care = PibboCareSystem::Instance();
        const int points = care ? care->Points() : 0;
        // The label is rebuilt only when the number differs from the one last written.
        if (points != _lastShownPts)
        {
            _lastShownPts = points;
            _hudPtsValueText->SetText(Format("<color=#162842>{0:N0}</color> <color=#B56500>PTS</color>", points));
        }
    }
    SyncDriverChipVisual();
}

// Moves each bar a part of the way to its value per call, so that changes glide; the level label
// follows at once.
void PibboThemeSystem::EaseHudBars() const
{
    if (!_hudXpFillRt && !_hudHappyFillRt && !_hudFeedFillRt)
        return;
    const PibboCareSystem* care = PibboCareSystem::Instance();
    // A threshold of 0 counts as no progress, which avoids dividing by it.
    const float xp = care && care->XpForNextLevel() > 0 ? float(care->Xp()) / float(care->XpForNextLevel()) : 0;
    const float happy = care ? float(care->Happiness()) / 100 : NeedFallback;
    const float full = care ? float(care->Fullness()) / 100 : NeedFallback;
    // A frame of 0.025 s covers 20% of the remaining way. From 0.125 s on the share is capped at
    // 1, so a long stall lands on the goal and does not pass it.
    const float k = Clamp(Time::UnscaledDelta() * BarEaseRate, 0.0f, 1.0f);
    const auto ease = [k](const Ref<UiRect>& fill, float target, float floor) {
        if (!fill)
            return;
        // The floor is applied after the clamp: 5 of 100 points give 0.05, which is drawn as 0.12.
        const float goal = std::max(Clamp(target, 0.0f, 1.0f), floor);
        const float x = fill->AnchorMax().x;
        // Only the right edge moves. From 0.18 towards 0.5 with a share of 0.2 it goes to 0.18 +
        // 0.2 * 0.32 = 0.244.
        fill->SetAnchors(fill->AnchorMin(), {x + k * (goal - x), 1});
    };
    ease(_hudXpFillRt, xp, XpFloor);
    ease(_hudHappyFillRt, happy, NeedFloor);
    ease(_hudFeedFillRt, full, NeedFloor);
    if (_hudLvLabel && care)
        if (const std::string level = Format("Lv.{0}", care->Level()); _hudLvLabel->Text() != level)
            _hudLvLabel->SetText(level);
}
} // namespace ZuviQuest::UI
