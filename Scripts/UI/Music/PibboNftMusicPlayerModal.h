#pragma once

#include "Engine/Render/Texture.h"
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Scripts/UI/Toolkit/Modal.h"
#include "Scripts/UI/Toolkit/Widgets.h"

#include <array>
#include <functional>

namespace Engine
{
class Button;
class RawImage;
class ScrollView;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The music player: a card with three tabs over a scrolling body, and a dock that always shows what plays. It is a
/// view of `PibboNftMusicManager`, which keeps playing when the card closes. The body is rebuilt only when what it
/// shows changes; covers and the dock are refreshed in place.
class PibboNftMusicPlayerModal final : public Modal<PibboNftMusicPlayerModal>
{
public:
    static constexpr ModalInfo Info{.id = "nft_music", .rootName = "PibboNftMusicModalRoot", .sortingOrder = 178};

    enum class Tab
    {
        MyMusic,
        Discover,
        Audio
    };

    // Layout, in canvas units from the card's top left.
    static constexpr float CardW = 1008;
    static constexpr float CardDesignH = 2072;
    static constexpr float CardMinH = 1112;
    static constexpr float CardTopGap = 24;
    static constexpr float CardBottomReserve = 160;
    static constexpr float Pad = 36;
    static constexpr float InnerW = 936;
    static constexpr float Gap = 24;
    static constexpr float TouchMin = 144;
    static constexpr float MinFont = 36;
    static constexpr float HeaderH = 204;
    static constexpr float TabBarH = 144;
    static constexpr float BodyTopY = 372;
    static constexpr float BodyMinH = 200;
    static constexpr float DockH = 340;
    static constexpr float BodyTopPad = 8;
    static constexpr float BodyBottomPad = 24;

    static constexpr Color ActiveCardBg{0.84f, 0.98f, 0.94f, 1};
    static constexpr Color CoverFallbackBg{0.84f, 0.93f, 0.99f, 1};

    /// Opens the player on the tab, replacing one that is open.
    static void Show(Tab tab = Tab::MyMusic);

    /// "2.5" for 250 basis points; "0" for none.
    static std::string FormatRoyaltyPercent(int basisPoints);
    /// "Owned", the listing price with its unit, or the auction or unlisted label.
    static std::string FormatDiscoverPrice(const PibboNftMusicManager::DiscoverMusicTrack& track, bool owned);
    /// The card's height on a canvas of that height, below a safe inset of that size.
    static float CardHeightFor(float canvasHeight, float safeTopInset);
    /// The scrolling body's height in a card of that height: from under the tab bar down to the dock.
    static float BodyHeightFor(float cardHeight);

    Tab CurrentTab() const { return _currentTab; }
    void SelectTab(Tab tab);
    /// Redraws the header and the dock; rebuilds the body when forced or when what it shows has changed.
    void RefreshAll(bool force);

private:
    /// A cover picture that keeps its texture for as long as its address stays, whatever the cache drops.
    struct CoverSlot
    {
        Ref<RawImage> Art;
        Ref<UiImage> Fallback;
        std::string Url;
        TexturePtr Held;
    };

    struct ButtonStyle
    {
        Color fill;
        Color text;
        float fontSize = 42;
    };

    void Build();
    void BuildHeader(Node& card);
    void BuildTabBar(Node& card);
    void BuildBody(Node& card, float cardH);
    void BuildDock(Node& card, float cardH);
    void OnUpdate() override;

    void RefreshDockOnly();
    void RefreshTabs();
    std::string BodySignature() const;
    void RebuildBody();
    void OnPlayPause();

    float BuildMyMusicTab(float y);
    float BuildDiscoverTab(float y);
    float BuildAudioTab(float y);
    float BuildEmptyOwnedCard(float top);
    float BuildToggleRow(float y, std::string name, std::string title, std::string subLine, bool state,
                         std::function<void(bool)> onChanged);
    void BuildCoverBox(Node& parent, float x, float y, float size, std::string coverUrl);

    // Widget builders; positions are from the parent's top left.
    static Placement Place(float x, float y, float width, float height);
    Node& Row(std::string name, float y, float height, bool playing);
    static LabelledButton CreateButton(Ui::NodeArg parent, std::string name, std::string label,
                                       std::function<void()> action, const ButtonStyle& style, float x, float y,
                                       float width, float height);
    static UiLabel& CreateText(Ui::NodeArg parent, std::string name, std::string text, float size, bool display,
                               Color color, const Placement& place, Align align = Align::Left, bool wrap = false);
    static SpritePtr LoadHarborIconSprite();
    static CoverSlot MakeCoverSlot(Node& box, float inset);
    void ApplyCoverSlot(CoverSlot& slot, const std::string& coverUrl, bool isTheme) const;

    Tab _currentTab = Tab::MyMusic;
    Ref<UiLabel> _headerTitle;
    std::array<Ref<Button>, 3> _tabButtons;
    std::array<Ref<UiLabel>, 3> _tabLabels;
    Ref<ScrollView> _scrollRect;
    Ref<UiRect> _contentRt;
    CoverSlot _dockCover;
    Ref<UiLabel> _dockTitle;
    Ref<UiLabel> _dockStatus;
    Ref<UiLabel> _playPauseLabel;
    Ref<UiLabel> _stopLabel;
    Ref<Button> _playPauseBg;
    float _nextLiveTick = 0;
    std::string _lastBodySignature;
    std::vector<CoverSlot> _boundCoverSlots;
};
} // namespace ZuviQuest::UI
