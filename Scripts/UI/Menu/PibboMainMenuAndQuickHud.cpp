/*
 * Drives the floating controls over the map and builds two of them, the right rail and the avatar
 * strip. OnUpdate is the engine: each frame it decides whether the controls may show, builds the
 * rail and capsule if they are gone, moves them when the safe area changes, and hides them and
 * closes the strip otherwise. Every control hangs from the HUD's layout root and is held through a
 * Ref, so one that dies is noticed by IsAlive and built again. EnsureAssets has to run before
 * anything that uses the fonts or generated icons.
 */
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"

#include "Engine/Render/Screen.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Bag/PibboEvolutionModal.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Games/PibboGachaModal.h"
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboRadialHoldMenu.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Scripts/UI/Toolkit/PibboSoftIconPop.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Voice/PibboVoiceModal.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float RailRight = -36;
// Both controls add the bottom inset to this, so an inset of 60 units puts them 162 above the
// root's lower edge.
constexpr float FloatingBottom = 102; ///< Above the bottom safe-area inset, for the rail and the capsule.
constexpr float CapsuleX = -42;
// Room for six buttons: five steps of 168 plus the top button's own 144 make 984. Another tool
// needs another RailStep of height.
constexpr Vec2 RailSize{144, 984};
constexpr float RailButtonSize = 144;
// Button size plus a gap of 24.
constexpr float RailStep = 168;
constexpr float BadgeRefreshSeconds = 1;
constexpr Color ToggleTop{1, 0.99f, 0.96f, 1};
constexpr Color ToggleBottom{0.86f, 0.98f, 0.95f, 1};
constexpr Color ShadowColor{0.06f, 0.11f, 0.2f, 0.42f};
constexpr Vec2 ShadowOffset{0, -5};

constexpr Vec2 StripSize{700, 152};
constexpr float StripRestX = 160;
// The strip slides in from here to StripRestX, 36 units to the right.
constexpr float StripOriginX = 124;
constexpr float StripY = -104;
constexpr float StripOpenSeconds = 0.24f;
constexpr float StripCloseSeconds = 0.16f;
constexpr float StripCloseSlide = 40;
constexpr Color StripBottom{0.92f, 0.98f, 1, 0.98f};
constexpr Color StripXpInk{0.08f, 0.54f, 0.44f, 1};
constexpr Color StripTrack{0.84f, 0.9f, 0.95f, 1};
// Share of the track that is filled at the least, so that a player with little or no XP still sees
// a bar.
constexpr float StripMinFill = 0.06f;
constexpr int FallbackXpNeeded = 100;

// Keeps a Ref, not a raw pointer, so Instance() can tell that the shell has been destroyed and
// return null.
struct Shell
{
    Ref<PibboMainMenuAndQuickHud> Instance;
};
} // namespace

PibboMainMenuAndQuickHud* PibboMainMenuAndQuickHud::Instance()
{
    const Ref<PibboMainMenuAndQuickHud>& shell = Static<Shell>().Instance;
    return shell.IsAlive() ? shell.Get() : nullptr;
}

// Inactive nodes are searched too, because a shell that sits in the scene but has not woken is not
// yet known to Instance().
void PibboMainMenuAndQuickHud::Bootstrap()
{
    if (!Instance() && !FindFirst<PibboMainMenuAndQuickHud>(Inactive::Include))
        Node::Create("PibboMainMenuAndQuickHud").Add<PibboMainMenuAndQuickHud>();
}

void PibboMainMenuAndQuickHud::OnAwake()
{
    // A second shell removes its own node and leaves the registered one in place; returning early
    // keeps it from taking over the slot.
    if (Instance())
    {
        GetNode().Destroy();
        return;
    }
    Static<Shell>().Instance = this;
}

// The handler captures `this`, so it has to be removed before the shell goes. Get() gives null
// when no voice manager was subscribed, as in a duplicate that OnAwake turned away.
void PibboMainMenuAndQuickHud::OnDestroy()
{
    if (PibboVoiceManager* voice = _subscribedVoice.Get())
        voice->OnStateChanged.Unsubscribe(this);
}

// Searched on each call and not cached, so a HUD that appears later or is replaced is picked up
// without any notice.
MapHudPanels* PibboMainMenuAndQuickHud::Hud()
{
    return FindFirst<MapHudPanels>();
}

UiRect* PibboMainMenuAndQuickHud::HudLayoutRoot()
{
    MapHudPanels* hud = Hud();
    return hud && hud->LayoutRoot.IsAlive() ? hud->LayoutRoot->Get<UiRect>() : nullptr;
}

void PibboMainMenuAndQuickHud::OnUpdate()
{
    // Retried each frame until a voice manager exists, since the shell may wake before it.
    if (!_subscribedVoice && PibboVoiceManager::Instance())
    {
        _subscribedVoice = PibboVoiceManager::Instance();
        _subscribedVoice->OnStateChanged.Subscribe(this, [this] { OnVoiceStateChanged(); });
    }

    // Voice news that arrived while the player was typing left this flag set; the rebuild is tried
    // each frame until the field lets go of the keyboard.
    if (_socialRebuildPending && IsSocialSheetOpen())
        RebuildSocialBodyUnlessTyping();

    const bool shown = ShouldShowFloatingControls();
    if (shown)
    {
        EnsureRightRail();
        EnsureGhostCommsCapsule();
        // New controls are placed with the current inset when built; this moves existing ones
        // after a change such as a rotation. Without a layout root the old value is kept, so the
        // change is still handled once the HUD is back.
        if (UiRect* layoutRoot = HudLayoutRoot(); layoutRoot && Screen::SafeArea() != _lastSafeArea)
        {
            _lastSafeArea = Screen::SafeArea();
            PlaceFloatingControls(*layoutRoot);
        }
    }
    // Runs in both cases, and touches a node only when its state differs, so SetActive is not
    // called every frame.
    for (const Ref<Node>& control : {_rightRailRoot, _commsRoot})
        if (control.IsAlive() && control->IsActiveSelf() != shown)
            control->SetActive(shown);

    if (shown)
    {
        UpdateCommsVisualAnimations();
        // Unscaled time keeps the refresh going while game time is paused. The deadline starts at
        // 0, so the first shown frame refreshes at once, and later ones about once a second.
        if (Time::Unscaled() >= _nextBadgeRefresh)
        {
            _nextBadgeRefresh = Time::Unscaled() + BadgeRefreshSeconds;
            RefreshNotifDot();
            RefreshChannelPillState();
        }
        return;
    }
    // Reached on every hidden frame. The strip is not in the loop above, so it has to be closed
    // here, with its animation.
    PibboRadialHoldMenu::Close();
    if (IsAvatarStripOpen())
        HideAvatarStrip();
}

// All conditions must hold. A screen that should cover the map needs its own test here unless
// IsAnyModalOpen already reports it. OnUpdate polls the result, so opening a screen need not tell
// the shell.
bool PibboMainMenuAndQuickHud::ShouldShowFloatingControls() const
{
    const AppManager* app = AppManager::Instance();
    return app && app->CurrentState() == AppState::MainMap && !PibboModalCoordinator::IsAnyModalOpen() &&
           !IsMainMenuOpen() && !IsSocialSheetOpen() && !PibboVoiceModal::IsOpen() && !PibboMiniGameModal::IsOpen() &&
           !PibboGachaModal::IsOpen() && !PibboStopModal::IsOpen() && !PibboEvolutionModal::IsOpen() &&
           !PibboCommerceHubModal::IsOpen();
}

void PibboMainMenuAndQuickHud::PlaceFloatingControls(UiRect& layoutRoot)
{
    // Must use the same sum as EnsureRightRail, or the rail would jump at the first change of the
    // safe area.
    const float bottom = ComputeBottomInset(&layoutRoot) + FloatingBottom;
    if (_rightRailRoot.IsAlive())
        Ui::RectOf(*_rightRailRoot).SetPosition({RailRight, bottom});
    if (_commsRoot.IsAlive())
        Ui::RectOf(*_commsRoot).SetPosition({CapsuleX, bottom});
}

// Rail

void PibboMainMenuAndQuickHud::EnsureRightRail()
{
    UiRect* layoutRoot = HudLayoutRoot();
    if (_rightRailRoot.IsAlive() || !layoutRoot)
        return;
    EnsureAssets();
    const float bottom = ComputeBottomInset(layoutRoot) + FloatingBottom;
    _rightRailRoot =
        &Ui::Box(*layoutRoot, "PibboCleanRightRail", Ui::Pinned(Anchor::BottomRight, {RailRight, bottom}, RailSize));
    RebuildRightRailButtons();
}

Button& PibboMainMenuAndQuickHud::RailButton(Node& rail, std::string name, float y, const SpritePtr& icon)
{
    Button& button = Ui::Button(rail, std::move(name), {.sprite = icon, .keepAspect = true},
                                Ui::Pinned(Anchor::Bottom, {0, y}, {RailButtonSize, RailButtonSize}));
    AddSoftShadow(button);
    button.GetNode().Add<PibboSoftIconPop>();
    return button;
}

// Needs a live rail and loaded assets, which EnsureRightRail provides. Old children go first, so
// calling it again does not stack buttons.
void PibboMainMenuAndQuickHud::RebuildRightRailButtons()
{
    Node& rail = *_rightRailRoot;
    rail.DestroyChildren();

    const SpritePtr bagIcon = LoadSprite("PibboGo/Icon_Bag");
    Button& toggle = RailButton(rail, "MainMenuToggleBtn", 0, bagIcon);
    if (!bagIcon)
    {
        // Without the bag picture the button draws its own face: a gradient that may stretch to
        // the full square, with the generated grid icon on top. The icon has hit off, so taps
        // reach the button beneath.
        auto& image = *toggle.GetNode().Get<UiImage>();
        image.SetSprite(UiSprites::RoundedGradient(36, ToggleTop, ToggleBottom, true));
        image.SetKeepAspect(false);
        AddOutline(toggle, NavyInk, 4);
        Ui::Image(toggle, "Icon", {.sprite = _gridIconSprite, .color = NavyInk, .keepAspect = true, .hit = false},
                  Ui::Span({0.22f, 0.22f}, {0.78f, 0.78f}));
    }
    _menuNotifDot =
        &Panel(toggle, "NotifDot",
               {.color = CoralPop, .radius = 13, .outline = 2.5f, .outlineColor = Color::White, .hit = false},
               Ui::At(Anchor::TopRight, {-22, -20}, {26, 26}))
             .GetNode();
    toggle.OnClick.Subscribe(this, [this] {
        PibboSfx::PlayTap();
        if (IsMainMenuOpen())
            CloseMainMenu();
        else
            ShowMainMenu(true);
    });

    // The toggle holds y = 0, so the tools start one step up: 168, 336, 504, 672, 840. The last
    // one ends at 984, the top of the rail.
    float y = RailStep;
    for (const MenuItemDef& tool : PrimaryExplorerTools())
    {
        Button& button = RailButton(rail, "Primary_" + tool.Id, y, LoadSprite(tool.IconPath));
        // The id is copied into the handler, which then depends on neither the loop nor the tool
        // list.
        button.OnClick.Subscribe(this, [this, id = tool.Id] { ExecuteTool(id); });
        y += RailStep;
    }
    // Sets the new dot at once; otherwise it could show a wrong state until the next timed
    // refresh.
    RefreshNotifDot();
}

void PibboMainMenuAndQuickHud::RefreshNotifDot()
{
    if (!_menuNotifDot.IsAlive())
        return;
    PibboCareSystem* care = PibboCareSystem::Instance();
    // With no care system the dot is hidden, the same as with nothing to claim.
    const bool claimable = care && care->CountClaimableQuests() > 0;
    if (_menuNotifDot->IsActiveSelf() != claimable)
        _menuNotifDot->SetActive(claimable);
}

// Avatar strip

void PibboMainMenuAndQuickHud::ToggleAvatarStrip()
{
    // A strip that is sliding out counts as closed, so a tap during the close opens a new one.
    if (IsAvatarStripOpen())
        HideAvatarStrip();
    else
        ShowAvatarStrip();
}

void PibboMainMenuAndQuickHud::ShowAvatarStrip()
{
    UiRect* layoutRoot = HudLayoutRoot();
    if (!layoutRoot)
    {
        PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Avatar);
        return;
    }
    EnsureAssets();
    // Removes a strip that is still open, so there are not two. One that is closing has already
    // left this field and removes itself when its animation ends.
    if (_avatarStripRoot.IsAlive())
        _avatarStripRoot->DestroyNow();
    _avatarStripClosing = false;
    BuildAvatarStrip(*layoutRoot);
}

void PibboMainMenuAndQuickHud::BuildAvatarStrip(UiRect& layoutRoot)
{
    const AppManager* app = AppManager::Instance();
    const PlayerData* player = app ? app->Player.get() : nullptr;
    const std::string name = player && !player->Username.empty() ? player->Username : "PibboExplorer";
    // The care system's numbers win, then the player record, then level 1 with 0 of 100. A stored
    // MaxXP counts only above 100: 250 stays 250, while 0 becomes 100.
    int level = 1, xp = 0, needed = FallbackXpNeeded;
    if (const PibboCareSystem* care = PibboCareSystem::Instance())
        std::tie(level, xp, needed) = std::tuple(care->Level(), care->Xp(), care->XpForNextLevel());
    else if (player)
        std::tie(level, xp, needed) =
            std::tuple(player->Level, player->CurrentXP, player->MaxXP > FallbackXpNeeded ? player->MaxXP : 100);

    // Measured downwards from the top edge, so the inset is subtracted: an inset of 60 gives -164.
    const float top = StripY - ComputeTopInset(&layoutRoot);
    const Placement rest{{0, 1}, {0, 1}, Anchor::Left, {StripRestX, top}, StripSize};
    Button& strip = PlushButton(layoutRoot, "AvatarIdentityStrip", {}, Color::White,
                                {.outline = 3.5f,
                                 .lip = 0,
                                 .bounce = false,
                                 .sprite = UiSprites::RoundedGradient(34, PearlTop, StripBottom, true)},
                                rest);
    AddSoftShadow(strip);
    auto& group = strip.GetNode().Add<AlphaGroup>();
    strip.OnClick.Subscribe(this, [this] {
        PibboSfx::PlayTap();
        HideAvatarStrip();
        PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Avatar);
    });

    CreateText(strip, "Name", name, 38, _fredoka, NavyInk, Align::Left, {0, 0.56f}, {0.66f, 0.94f}, {24, 0}, {-8, 0});
    CreateText(strip, "Xp", fmt::format("Lv.{}  •  {}/{} XP", level, xp, needed), 36, _nunito, StripXpInk, Align::Left,
               {0, 0.22f}, {0.66f, 0.56f}, {24, 0}, {-8, 0});
    UiImage& track = Panel(strip, "XpTrack", {.color = StripTrack, .radius = 6, .hit = false},
                           Ui::Span({0, 0.08f}, {0.64f, 0.19f}, {24, 0}, {0, 0}));
    // The divisor is at least 1, so a zero or negative need cannot divide by zero. 30 of 100 XP
    // fills 0.3, 150 of 100 is cut to 1, and 2 of 100 is raised to 0.06 below.
    const float share = Clamp(static_cast<float>(xp) / static_cast<float>(needed < 2 ? 1 : needed), 0.0f, 1.0f);
    Panel(track, "Fill", {.color = MintAccent, .radius = 6, .hit = false},
          Ui::Span({0, 0}, {std::max(share, StripMinFill), 1}));
    UiImage& pill = Panel(strip, "ProfilePill", {.color = MintAccent, .radius = 28, .outline = 3, .hit = false},
                          Ui::At(Anchor::Right, {-118, 0}, {204, 92}));
    CreateText(pill, "L", T("PROFILE >", "PROFIL >"), 36, _fredoka, NavyInk, Align::Center, {0, 0}, {1, 1}, {}, {});

    // Stored only once the card is complete; from here on IsAvatarStripOpen reports true and
    // HideAvatarStrip can act.
    _avatarStripRoot = &strip.GetNode();
    _avatarStripCardRt = &Ui::RectOf(strip);
    _avatarStripCg = &group;
    PibboSpringMotion::OpenFromOrigin(_avatarStripCardRt, _avatarStripCg, {StripOriginX, top}, {StripRestX, top}, {}, 0,
                                      StripOpenSeconds);
}

// Does nothing without an open strip, so OnUpdate, the toggle and the card's own tap may all call
// it.
void PibboMainMenuAndQuickHud::HideAvatarStrip()
{
    if (!_avatarStripRoot.IsAlive() || _avatarStripClosing)
        return;
    _avatarStripClosing = true;
    // The fields are emptied before the animation starts and the callback keeps only the old root.
    // A strip opened in the meantime is therefore not destroyed when the old one finishes.
    const Ref<Node> root = std::exchange(_avatarStripRoot, nullptr);
    const Ref<UiRect> card = std::exchange(_avatarStripCardRt, nullptr);
    const Ref<AlphaGroup> group = std::exchange(_avatarStripCg, nullptr);
    // Relative to where the card is now, so closing it halfway through opening does not make it
    // jump: from rest at 160 it slides to 120.
    const Vec2 origin = card ? card->Position() - Vec2(StripCloseSlide, 0) : Vec2(0, 0);
    PibboSpringMotion::CloseToOrigin(card, group, origin, {}, Guarded([this, root] {
                                         _avatarStripClosing = false;
                                         if (root.IsAlive())
                                             root->Destroy();
                                     }),
                                     StripCloseSeconds);
}

// Insets and assets

float PibboMainMenuAndQuickHud::ComputeBottomInset(const UiRect* layoutRoot)
{
    const float screenHeight = Screen::Size().y;
    if (screenHeight <= 0 || !layoutRoot || layoutRoot->Height() <= 0)
        return 0;
    return std::max(Screen::SafeArea().Y, 0.0f) * layoutRoot->Height() / screenHeight;
}

float PibboMainMenuAndQuickHud::ComputeTopInset(const UiRect* layoutRoot)
{
    const float screenHeight = Screen::Size().y;
    if (screenHeight <= 0 || !layoutRoot || layoutRoot->Height() <= 0)
        return 0;
    const Rect safe = Screen::SafeArea();
    // The safe rectangle is measured from the bottom, so the top margin is what remains above it:
    // 2400 - (90 + 2190) = 120 pixels, or 80 units on a root 1600 high.
    return std::max(screenHeight - (safe.Y + safe.Height), 0.0f) * layoutRoot->Height() / screenHeight;
}

void PibboMainMenuAndQuickHud::EnsureAssets()
{
    // The flag is set by the first call, so a picture that failed to load then is not tried again.
    if (std::exchange(_assetsReady, true))
        return;
    _fredoka = HeadingFont();
    // Relies on the heading font being set one line earlier, as it stands in for a missing body
    // font.
    _nunito = BodyFont() ? BodyFont() : _fredoka;
    _gridIconSprite = MakeGridIcon();
    _micIconSprite = MakeMicIcon();
    _chatBubbleSprite = MakeChatBubbleIcon();
    _musicIconSprite = LoadSprite("PibboGo/Icon_Music");
    if (!_musicIconSprite)
        _musicIconSprite = MakeMusicNoteIcon();
}

SpritePtr PibboMainMenuAndQuickHud::LoadSprite(std::string_view path)
{
    return PibboAssets::LoadSprite(path);
}

// Builders

UiLabel& PibboMainMenuAndQuickHud::CreateText(Ui::NodeArg parent, std::string name, std::string text, float size,
                                              const Font* font, Color color, Align align, Vec2 aMin, Vec2 aMax,
                                              Vec2 oMin, Vec2 oMax)
{
    TextStyle style = Ellipsis(Bold(HeadingStyle(std::max(size, MinFontSize), color, align)));
    // A null font keeps the one that HeadingStyle chose.
    if (font)
        style.font = font;
    return Ui::Label(parent, std::move(name), std::move(text), style, Ui::Span(aMin, aMax, oMin, oMax));
}

Button& PibboMainMenuAndQuickHud::CreateAnchoredBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg,
                                                    Color fg, float fontSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                                                    Vec2 size, std::function<void()> onClick) const
{
    // Each side is raised separately: 200 by 60 becomes 200 by 144. The button grows evenly around
    // `pos`, so small sizes need spare room on both sides.
    const Vec2 touchSize = glm::max(size, Vec2(MinTouchSize));
    // Half the height is the largest radius that still fits; with a touch minimum of 144 the cap
    // of 36 decides.
    const int radius = static_cast<int>(std::min(touchSize.y / 2, 36.0f));
    return OnClick(PlushButton(parent, std::move(name), std::move(label), bg,
                               {.textColor = fg,
                                .fontSize = std::max(fontSize, MinFontSize),
                                .bold = true,
                                .radius = radius,
                                .outline = 3.5f,
                                .lip = 0,
                                .labelName = "L",
                                .labelInset = 10},
                               Placement{anchorMin, anchorMax, Anchor::Center, pos, touchSize}),
                   std::move(onClick));
}

void PibboMainMenuAndQuickHud::AddOutline(Ui::NodeArg node, Color color, float distance)
{
    Ui::SetOutline(node, color, distance);
}

void PibboMainMenuAndQuickHud::AddSoftShadow(Ui::NodeArg node)
{
    Ui::SetShadow(node, ShadowColor, ShadowOffset);
}
} // namespace ZuviQuest::UI
