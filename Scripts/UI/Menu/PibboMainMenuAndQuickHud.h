#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Tiles/GeoPoint.h"
#include "Engine/Ui/Builders.h"
#include "Scripts/Game.h"

#include <map>

namespace Engine
{
class AlphaGroup;
class Button;
class Font;
class InputField;
class ScrollView;
class UiImage;
class UiLabel;
class UiRect;
} // namespace Engine

namespace ZuviQuest::Network
{
class PibboVoiceManager;
enum class VoiceRoomType;
} // namespace ZuviQuest::Network

namespace ZuviQuest::UI
{
class MapHudPanels;

/// The navigation shell over the map screen, made once at start-up and kept for the whole run:
/// - the right rail, a menu toggle under five tool buttons;
/// - the main menu, a card of fifteen tool tiles that grows out of the toggle, with the account exit;
/// - the voice and chat capsule at the bottom centre, whose microphone opens the voice choices of a
///   PibboRadialHoldMenu, with a ticker bubble for short messages;
/// - the social half-sheet: nearby explorers, friends and groups, each with the chat of its voice room;
/// - the avatar strip, a small card with name, level and XP that leads to the profile.
/// The rail, capsule and strip hang from the HUD host's layout root and are shown only on the map while nothing
/// else is open; the menu and the sheet are screens of their own on the overlay canvas. Lengths are canvas units.
class PibboMainMenuAndQuickHud final : public Component
{
public:
    /// One tool of the rail or the grid.
    struct MenuItemDef
    {
        std::string Id; ///< Lower case; what ExecuteTool dispatches on.
        std::string LabelEn;
        std::string LabelId;
        std::string IconPath; ///< A shipped picture, such as "PibboGo/Icon_Map".
        Color Tint;           ///< Of the grid tile.
    };

    enum class SocialTab
    {
        Nearby,
        Friends,
        Groups
    };

    static constexpr float TickerMinHeight = 144;
    static constexpr float TickerPadX = 24;
    static constexpr float TickerPadY = 14;

    /// The shell, made by the start-up hook `Bootstrap`; null before.
    static PibboMainMenuAndQuickHud* Instance();
    static void Bootstrap();

    /// In rail order, from the bottom up.
    static const std::vector<MenuItemDef>& PrimaryExplorerTools();
    /// In grid order; positions 8 to 13 are the six web apps of the settings.
    static std::vector<MenuItemDef> AllTools();

    // Main menu

    static bool IsMainMenuOpen();
    /// Opens the menu as the exclusive screen "main_menu"; unanimated, the card shows at rest.
    void ShowMainMenu(bool animateOpen = true);
    /// Safe when closed; the coordinator's close callback.
    void CloseMainMenu();

    // Avatar strip

    void ToggleAvatarStrip();
    /// Without the HUD it opens the profile instead.
    void ShowAvatarStrip();
    void HideAvatarStrip();
    bool IsAvatarStripOpen() const { return _avatarStripRoot.IsAlive() && !_avatarStripClosing; }

    // Capsule

    /// Shows a message in the bubble above the capsule, for 5 to 9 s by its length. Blank ones are ignored.
    void ShowEphemeralTicker(const std::string& message);
    /// How long a ticker message stays, in seconds.
    static float TickerSeconds(std::string_view message);
    bool IsMicLocked() const { return _alwaysOnLocked; }

    // Social sheet

    static bool IsSocialSheetOpen();
    /// Opens the sheet as the exclusive screen "social_chat", replacing an open one.
    void ShowSocialHalfSheet(SocialTab tab);
    /// The coordinator's close callback.
    void CloseSocialHalfSheet();
    SocialTab CurrentSocialTab() const { return _socialTab; }
    /// A nearby explorer's friend address: "kv1" and the id padded with "0" to 24 characters.
    static std::string FriendAddressForPeer(std::string_view peerId);
    /// Where a friend that the radar does not list is tracked: always the same spot for the same address (or name),
    /// 45 to 224 m from `origin`.
    static GeoPoint DerivedFriendTarget(std::string_view address, std::string_view name, GeoPoint origin);
    /// A chat line's time: a full date and time becomes local "HH:mm", anything of 8 characters or fewer stays.
    static std::string ChatTimeText(std::string_view ts);
    /// Whether a chat line is the player's: by the player's name, the voice client's own display name (unless it is
    /// the shared fallback name), or the mark of a line that the client added itself.
    static bool IsOwnChatLine(std::string_view id, std::string_view sender, std::string_view playerName,
                              std::string_view voiceDisplayName);

    /// Where a line typed in the social sheet may go.
    enum class ChatLineRoute
    {
        OwnRoom,         ///< The voice client is in the room that the tab's lines belong to.
        LocalOnly,       ///< In no room, the client only shows it.
        HoldWhileJoining ///< Any other room would give it to the wrong people, so it stays in the composer.
    };
    /// For a line to a friend, typed in a direct chat.
    static ChatLineRoute RouteDirectLine(bool connected, bool connecting, VoiceRoomType roomType,
                                         std::string_view roomPeer, std::string_view peer);
    /// For a line typed on the RADIUS or GROUPS tab, whose rooms are of `tabRoomType`. While the client only
    /// connects, the line cannot reach any room, so it is shown here.
    static ChatLineRoute RouteRoomLine(bool connected, VoiceRoomType roomType, VoiceRoomType tabRoomType);

    // Shared builders of the shell's screens

    /// A label at `max(size, 36)`, bold, wrapping and cut with "…", that takes no taps. A null font is the default.
    static UiLabel& CreateText(Ui::NodeArg parent, std::string name, std::string text, float size, const Font* font,
                               Color color, Align align, Vec2 aMin, Vec2 aMax, Vec2 oMin, Vec2 oMax);
    /// A rounded button of at least 144 by 144, pivoted at its centre, with a label "L" and the press bounce.
    Button& CreateAnchoredBtn(Ui::NodeArg parent, std::string name, std::string label, Color bg, Color fg,
                              float fontSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size,
                              std::function<void()> onClick) const;
    static void AddOutline(Ui::NodeArg node, Color color, float distance);
    static void AddSoftShadow(Ui::NodeArg node);
    static SpritePtr LoadSprite(std::string_view path);
    /// The safe area's bottom and top margins in `layoutRoot`'s units; 0 without a root or a screen.
    static float ComputeBottomInset(const UiRect* layoutRoot);
    static float ComputeTopInset(const UiRect* layoutRoot);
    /// Loads the fonts and makes the generated icons, once.
    void EnsureAssets();
    /// Whether pixel (x, y) lies in the box at (bx, by) of bw by bh with corners of radius `rad`.
    static bool InRoundedBox(int x, int y, int bx, int by, int bw, int bh, int rad);

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnUpdate() override;

    // Shell
    static MapHudPanels* Hud();
    static UiRect* HudLayoutRoot();
    bool ShouldShowFloatingControls() const;
    void PlaceFloatingControls(UiRect& layoutRoot);

    // Generated icons
    static SpritePtr MakeGridIcon();
    static SpritePtr MakeMicIcon();
    static SpritePtr MakeChatBubbleIcon();
    static SpritePtr MakeMusicNoteIcon();

    // Rail
    void EnsureRightRail();
    void RebuildRightRailButtons();
    void RefreshNotifDot();
    /// A button of the rail: the resource icon or, without one, `fallback`.
    Button& RailButton(Node& rail, std::string name, float y, const SpritePtr& icon);

    // Main menu
    void BuildMainMenuCard(Node& root, float bottomInset);
    void BuildMenuTile(Node& grid, const MenuItemDef& item);
    void ExecuteTool(const std::string& id);
    void FeedFromBagOrOpenBag();
    static bool IsNftMusicPlaying();

    // Avatar strip
    void BuildAvatarStrip(UiRect& layoutRoot);

    // Capsule
    void EnsureGhostCommsCapsule();
    void BuildMicButton(Node& root);
    void BuildTicker(Node& root);
    bool IsMicLive() const;
    void RefreshChannelPillState();
    void UpdateCommsVisualAnimations();
    void OnVoiceStateChanged();
    void WakeCapsule(float seconds);
    void OpenVoiceRadial(bool sticky);
    void VoiceLockMicOn();
    void VoiceChooseNearby();
    void VoiceChooseFriends();
    void VoiceChooseSeminar();
    void VoiceChooseOff();
    void HandleMicQuickTap();
    void HandleMicHoldDrag(Vec2 screenPos);
    void HandleMicHoldRelease(Vec2 screenPos);

    // Social sheet
    void AddSocialTab(Node& tabs, SocialTab tab, std::string label);
    void BuildBottomChatComposerBar(Node& card);
    void RebuildSocialBody();
    /// For news from the voice client: waits while a field of the body has the keyboard.
    void RebuildSocialBodyUnlessTyping();
    void SendComposerMessage();
    /// Starts joining the room that the current tab's lines belong to when the voice client is not in it, and says
    /// where the line goes.
    ChatLineRoute JoinRoomForTabLine(PibboVoiceManager& voice);
    void RenderChatBubbles(Node& parent, PibboVoiceManager* voice, const std::string& emptyHint);
    void BuildChatBubble(Node& parent, const std::string& sender, const std::string& message,
                         const std::string& timeText, bool isMine);
    Node& CreateSocialCard(Node& parent, Color bg) const;
    UiLabel& AddCardText(Node& parent, std::string text, float size, const Font* font, Color color) const;
    Node& CreateSocialRow(Node& parent, float height) const;
    UiLabel& AddFlexText(Node& parent, std::string text, float size, const Font* font, Color color) const;
    Button& AddRowBtn(Node& parent, std::string label, std::function<void()> action, Color bg, Color fg, float fontSize,
                      float fixedWidth) const;
    InputField& AddSocialInput(Node& parent, std::string placeholder, std::string value,
                               std::function<void(const std::string&)> onChange) const;

    // Social tabs
    void BuildSocialNearbyTab(PibboVoiceManager* voice);
    void BuildSocialFriendsTab(PibboVoiceManager* voice);
    void BuildDirectChat(PibboVoiceManager* voice);
    void BuildFriendList(PibboVoiceManager* voice);
    void BuildAddFriendDrawer();
    void BuildSocialGroupsTab(PibboVoiceManager* voice);
    void SaveTypedFriend();
    void CallFriend(const std::string& address, const std::string& name);
    void StartTrackFriendByAddress(const std::string& address, const std::string& name);
    static GeoPoint CurrentGpsOrigin();
    static GeoPoint OffsetFromOrigin(GeoPoint origin, Vec3 world);

    const Font* _fredoka = nullptr;
    const Font* _nunito = nullptr;
    bool _assetsReady = false;
    SpritePtr _gridIconSprite, _micIconSprite, _chatBubbleSprite, _musicIconSprite;

    Ref<Node> _rightRailRoot;
    Ref<Node> _menuNotifDot;

    Ref<Node> _mainMenuRoot;
    Ref<UiRect> _mainMenuCardRt;
    Ref<UiImage> _mainMenuScrimImg;
    Vec2 _mainMenuOriginPos{};
    bool _mainMenuClosing = false;

    Ref<Node> _avatarStripRoot;
    Ref<UiRect> _avatarStripCardRt;
    Ref<AlphaGroup> _avatarStripCg;
    bool _avatarStripClosing = false;

    Ref<Node> _commsRoot;
    Ref<AlphaGroup> _commsGroup;
    Ref<UiImage> _micCircleImg;
    Ref<UiRect> _micCircleRt;
    bool _micUsesResourceIcon = false;
    Ref<UiImage> _micPulseRing;
    Ref<UiLabel> _micLockBadge;
    Ref<UiImage> _channelDotImg;
    Ref<Node> _tickerObj;
    Ref<UiLabel> _tickerText;
    Ref<AlphaGroup> _tickerGroup;
    bool _alwaysOnLocked = false;
    float _capsuleWakeUntil = 0;
    float _tickerHideAt = 0;
    std::string _lastTickerSeen;
    std::string _lastQvcPurchaseSeenId;

    Ref<Node> _socialSheetRoot;
    Ref<UiRect> _socialSheetCardRt;
    Ref<UiImage> _socialSheetScrimImg;
    bool _socialSheetClosing = false;
    SocialTab _socialTab = SocialTab::Nearby;
    Ref<Node> _socialBody;
    Ref<UiRect> _socialScrollRt;
    Ref<ScrollView> _socialScrollRect;
    Ref<Node> _chatInputBarObj;
    Ref<InputField> _chatComposerInput;
    std::map<SocialTab, Ref<Button>> _socialTabButtons;
    std::string _addFriendAddrVal;
    std::string _groupIdVal = "team_pibbogo_squad";
    std::string _roomChatVal;
    bool _showAddFriendDrawer = false;
    std::optional<std::string> _activeDmPeerAddr;
    std::optional<std::string> _activeDmPeerName;
    Ref<InputField> _addFriendInput;
    Ref<InputField> _groupIdInput;
    bool _socialRebuildPending = false;

    Ref<PibboVoiceManager> _subscribedVoice;
    float _nextBadgeRefresh = 0;
    Rect _lastSafeArea{};
};
} // namespace ZuviQuest::UI
