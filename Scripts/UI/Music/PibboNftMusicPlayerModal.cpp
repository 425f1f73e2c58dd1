/*
 * Draws the music player card and keeps it in step with the music manager, which owns the tracks
 * and the playback state. Showing the card builds its fixed shell first, then subscribes to
 * language and state changes, so a callback finds widgets to update. Those callbacks and tab
 * changes lead to one refresh, which repaints the tabs and the dock and then compares a text
 * signature of the body's inputs with the last one. A different signature, or a forced refresh,
 * rebuilds the scrolling body; an equal one just lets the covers pick up their art. A timer
 * repaints the dock alone while a preview runs or a stream buffers.
 */
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr float ScrimAlpha = 0.68f;
// Stands in for the root's height when that reads 100 units or less, so the card still gets a
// usable size.
constexpr float FallbackCanvasHeight = 2340;
constexpr float LiveTickSeconds = 0.25f;
// Three tabs of 296 at a step of 320 leave 24 between them: they start at 36, 356 and 676, and the
// last ends at 972, which is CardW less Pad.
constexpr float TabW = 296;
constexpr float TabStep = 320;
constexpr float StripH = 128;
// With the cover placed 12 from the strip's top, 12 + 104 + 12 fills StripH exactly; change the
// two together.
constexpr float DockCoverSize = 104;

using Music = PibboNftMusicManager;

// Untranslated on purpose of use: it names the tab's node and opens the body signature, so it must
// not vary with the language.
std::string TabName(PibboNftMusicPlayerModal::Tab tab)
{
    using enum PibboNftMusicPlayerModal::Tab;
    return tab == MyMusic ? "MyMusic" : tab == Discover ? "Discover" : "Audio";
}

std::string TabLabel(PibboNftMusicPlayerModal::Tab tab)
{
    using enum PibboNftMusicPlayerModal::Tab;
    return tab == MyMusic ? T("My Music", "Musikku") : tab == Discover ? T("Discover", "Jelajah") : T("Audio", "Audio");
}

std::string InfoBody()
{
    return T("• My Music: Play PibboGo Harbor Theme or verified Music NFTs owned by your Korvane Wallet.",
             "• Musikku: Putar Tema Harbor PibboGo atau Music NFT terverifikasi milik Korvane Wallet-mu.") +
           "\n\n" +
           T("• Discover: Listen to 15-second previews of audio NFTs without unlocking the master file.",
             "• Jelajah: Dengarkan pratinjau 15 detik audio NFT sebelum mengoleksi di PibboNFT.") +
           "\n\n" +
           T("• Audio: Choose whether Music NFTs replace Game Music or keep playing in Background mode.",
             "• Audio: Atur apakah Music NFT mengganti musik game atau tetap jalan di mode Latar Belakang.") +
           "\n\n" +
           T("• Security: Master audio streams via short-lived verified links and never writes decrypted files to "
             "storage.",
             "• Keamanan: Master audio diputar via tautan terverifikasi berdurasi singkat tanpa menyimpan file ke "
             "penyimpanan.");
}

/// How far the safe area starts below the top of a canvas of that height.
float SafeTopInset(float canvasHeight)
{
    // The safe area is measured upwards from the bottom, so its Max().y is the upper edge and the
    // difference is what is cut off at the top. On a screen 2400 high with that edge at 2300 and a
    // canvas of 2340, the inset is 100 * 2340 / 2400 = 97.5.
    const Vec2 screen = Screen::Size();
    // A screen without height would make the division below meaningless.
    if (screen.y <= 0)
        return 0;
    const float inset = (screen.y - Screen::SafeArea().Max().y) * canvasHeight / screen.y;
    return inset > 0 ? inset : 0;
}
} // namespace

void PibboNftMusicPlayerModal::Show(Tab tab)
{
    // Open can yield no screen, in which case nothing is subscribed or loaded.
    PibboNftMusicPlayerModal* screen = Open();
    if (!screen)
        return;
    // Set directly rather than through SelectTab, which returns early for the tab that is already
    // current and would leave a default opening unloaded.
    screen->_currentTab = tab;
    screen->Build();
    PibboLocale::OnLanguageChanged().Subscribe(screen, [screen](PibboLanguage) { screen->RefreshAll(true); });
    Music& music = Music::EnsureInstance();
    // Subscribed before the lists are requested, so a change raised during the request itself
    // reaches this card.
    music.OnStateChanged.Subscribe(screen, [screen] { screen->RefreshAll(false); });
    if (tab == Tab::MyMusic)
        music.RefreshOwnedMusic();
    else if (tab == Tab::Discover)
        music.RefreshDiscoverMusic();
    // A refresh that changed the music's state has built the body for it already; a body never built has no
    // signature, so it is built here.
    screen->RefreshAll(false);
}

float PibboNftMusicPlayerModal::CardHeightFor(float canvasHeight, float safeTopInset)
{
    // A canvas of 2340 without inset leaves 2340 - 24 - 160 = 2156, cut to the design height of
    // 2072; with an inset of 100 it leaves 2056, used as it is. Very short canvases stop at 1112,
    // which may then eat into the reserve at the bottom.
    return std::clamp(canvasHeight - safeTopInset - CardTopGap - CardBottomReserve, CardMinH, CardDesignH);
}

void PibboNftMusicPlayerModal::Build()
{
    AddScrim(DeepScrim);
    const float rootHeight = Ui::RectOf(GetNode()).Height();
    const float canvasHeight = rootHeight > 100 ? rootHeight : FallbackCanvasHeight;
    const float inset = SafeTopInset(canvasHeight);
    const float cardH = CardHeightFor(canvasHeight, inset);
    // The top anchor with a negative y hangs the card below the safe inset, so the same inset must
    // go into both the height and the position.
    Node& card = AddCard("MusicCard", Ui::Pinned(Anchor::Top, {0, -(inset + CardTopGap)}, {CardW, cardH}));
    BuildHeader(card);
    BuildTabBar(card);
    BuildBody(card, cardH);
    BuildDock(card, cardH);
    AnimateIn(ScrimAlpha);
}

void PibboNftMusicPlayerModal::BuildHeader(Node& card)
{
    _headerTitle = CreateText(card, "Title", T("MUSIC", "MUSIK"), 60, true, NavyInk, Place(Pad, 40, 600, 120));
    PibboInfoPopup::CreateCircleButton(card, "InfoBtn", T("MUSIC NFT PLAYER", "PEMUTAR MUSIK NFT"), InfoBody(),
                                       HeaderCorner(1));
    CloseButton(card, "CloseBtn", [] { CloseActive(); });
}

void PibboNftMusicPlayerModal::BuildTabBar(Node& card)
{
    for (const Tab tab : {Tab::MyMusic, Tab::Discover, Tab::Audio})
    {
        // The enum value is the slot in both arrays and also the column, so the enum has to stay
        // numbered from zero and in step with the arrays' size of 3.
        const auto index = static_cast<std::size_t>(tab);
        const LabelledButton made = CreateButton(
            card, "Tab_" + TabName(tab), TabLabel(tab), [this, tab] { SelectTab(tab); }, {SoftRowBg, MutedInk},
            Pad + TabStep * static_cast<float>(index), HeaderH, TabW, TabBarH);
        _tabButtons[index] = &made.button;
        _tabLabels[index] = made.label;
    }
}

float PibboNftMusicPlayerModal::BodyHeightFor(float cardH)
{
    // A card of 2072 gives 2072 - 340 - 372 = 1360, and the smallest card of 1112 gives 400. The
    // floor of 200 applies just to heights under 912 passed in from elsewhere.
    return std::max(BodyMinH, cardH - DockH - BodyTopY);
}

void PibboNftMusicPlayerModal::BuildBody(Node& card, float cardH)
{
    const float bodyH = BodyHeightFor(cardH);
    ScrollView& scroll =
        Ui::Scroll(card, "BodyScroll", {.sensitivity = 40, .column = false}, Place(0, BodyTopY, CardW, bodyH));
    _scrollRect = &scroll;
    UiRect& content = scroll.ContentRect();
    // Anchored to both top corners with no extra width, the content follows the scroll view's
    // width. The height set here is a starting value; RebuildBody replaces it with what the tab
    // needs.
    content.SetAnchors(Anchor::TopLeft, Anchor::TopRight);
    content.SetPivot(Anchor::Top);
    content.SetPosition({0, 0});
    content.SetSizeDelta({0, bodyH});
    _contentRt = &content;
}

void PibboNftMusicPlayerModal::BuildDock(Node& card, float cardH)
{
    // The dock takes the last 340 units of the card: 128 of strip, a gap of 24 and 144 of buttons,
    // which leaves 44 below them. BodyHeightFor subtracts the same DockH, so the body ends where
    // the strip begins.
    const float top = cardH - DockH;
    UiImage& strip =
        Panel(card, "NowPlayingStrip",
              {.color = SoftRowBg, .radius = 28, .outline = 2.5f, .outlineColor = SoftBorder, .hit = false},
              Place(Pad, top, InnerW, StripH));
    UiImage& cover =
        Panel(strip, "DockCover",
              {.color = CoverFallbackBg, .radius = 22, .outline = 2, .outlineColor = SoftBorder, .hit = false},
              Place(12, 12, DockCoverSize, DockCoverSize));
    _dockCover = MakeCoverSlot(cover.GetNode(), 4);
    _dockTitle = CreateText(strip, "DockTitle", "Harbor Theme", 42, true, NavyInk, Place(136, 10, 780, 60));
    _dockStatus = CreateText(strip, "DockStatus", "PibboGo Default", 36, false, MutedInk, Place(136, 70, 780, 48));

    const float y = top + StripH + Gap;
    // The previous, next and stop actions capture this pointer, so the manager has to outlive the
    // card. Play goes through the modal instead, because it may have to change the tab.
    auto* music = &Music::EnsureInstance();
    CreateButton(
        card, "PrevBtn", "<<", [music] { music->PlayPrevious(); }, {Color::White, NavyInk, 44}, Pad, y, TouchMin,
        TouchMin);
    // The row is laid out by hand with gaps of 24: 36 to 180, 204 to 600, 624 to 768 and 792 to
    // 972. Widening one button means moving those after it.
    const LabelledButton play = CreateButton(
        card, "PlayPauseBtn", T("Play", "Putar"), [this] { OnPlayPause(); }, {MintAccent, NavyInk, 48}, 204, y, 396,
        TouchMin);
    _playPauseBg = &play.button;
    _playPauseLabel = play.label;
    CreateButton(
        card, "NextBtn", ">>", [music] { music->PlayNext(); }, {Color::White, NavyInk, 44}, 624, y, TouchMin, TouchMin);
    const LabelledButton stop = CreateButton(
        card, "StopBtn", T("Stop", "Henti"), [music] { music->SwitchToHarborTheme(); }, {SoftRowBg, CoralPop, 42}, 792,
        y, 180, TouchMin);
    _stopLabel = stop.label;
}

// With a track as the source this toggles it. From the theme it starts the first thing available:
// the first owned track, else a preview of the first listed one, else it moves to the Discover
// tab, whose selection requests the list.
void PibboNftMusicPlayerModal::OnPlayPause()
{
    Music& music = Music::EnsureInstance();
    if (music.ActiveSource() != MusicPlaybackSource::HarborTheme)
        music.TogglePlayPause();
    else if (!music.OwnedTracks().empty())
        music.PlayTrackAtIndex(0);
    else if (!music.DiscoverTracks().empty())
        music.PlayDiscoverPreview(music.DiscoverTracks().front());
    else
        SelectTab(Tab::Discover);
}

void PibboNftMusicPlayerModal::OnUpdate()
{
    // Unscaled time keeps the counter moving when the game's time scale is zero or slowed.
    if (Time::Unscaled() < _nextLiveTick)
        return;
    _nextLiveTick = Time::Unscaled() + LiveTickSeconds;
    const Music* music = Music::Instance();
    // The preview's elapsed seconds are not part of the body signature, so this tick repaints the
    // dock without touching the body.
    if (music && (music->IsPreviewPlaying() || music->IsBuffering()))
        RefreshDockOnly();
}

void PibboNftMusicPlayerModal::SelectTab(Tab tab)
{
    if (tab == _currentTab)
        return;
    // Changed before the requests below, so a state change raised by them already draws the new
    // tab.
    _currentTab = tab;
    if (Music* music = Music::Instance())
    {
        // A list is requested here just when it is empty and not already loading, so flicking
        // between tabs does not repeat requests for a filled list.
        if (tab == Tab::Discover && music->DiscoverTracks().empty() && !music->IsDiscoverLoading())
            music->RefreshDiscoverMusic();
        else if (tab == Tab::MyMusic && music->OwnedTracks().empty() && !music->IsLoading())
            music->RefreshOwnedMusic();
    }
    RefreshAll(true);
}

// Refreshing

void PibboNftMusicPlayerModal::RefreshTabs()
{
    if (_headerTitle)
        _headerTitle->SetText(T("MUSIC", "MUSIK"));
    for (const Tab tab : {Tab::MyMusic, Tab::Discover, Tab::Audio})
    {
        const auto index = static_cast<std::size_t>(tab);
        const bool selected = tab == _currentTab;
        if (_tabButtons[index])
            SetButtonColor(*_tabButtons[index], selected ? MintAccent : SoftRowBg);
        if (_tabLabels[index])
        {
            _tabLabels[index]->SetText(TabLabel(tab));
            _tabLabels[index]->SetColor(selected ? NavyInk : MutedInk);
        }
    }
}

void PibboNftMusicPlayerModal::RefreshAll(bool force)
{
    // Without a content rect the shell is not built yet, and there is nothing to refresh.
    if (!_contentRt)
        return;
    RefreshTabs();
    RefreshDockOnly();
    std::string signature = BodySignature();
    if (!force && signature == _lastBodySignature)
    {
        // The body stays, but slots still without a texture ask the manager again, which is how
        // art that arrived late appears without a rebuild.
        for (CoverSlot& slot : _boundCoverSlots)
            ApplyCoverSlot(slot, slot.Url, false);
        return;
    }
    // Stored ahead of the rebuild, so a refresh raised while the body is being built finds a match
    // and does not start a second one.
    _lastBodySignature = std::move(signature);
    RebuildBody();
}

// Joins the inputs of the body into one string that RefreshAll compares. Whatever a tab newly
// comes to show must be added here, or a change to it will not redraw the body unless the refresh
// is forced.
std::string PibboNftMusicPlayerModal::BodySignature() const
{
    std::string signature = TabName(_currentTab) + "|" + PibboLocale::CurrentShortCode();
    const Music* music = Music::Instance();
    if (music)
    {
        // A missing track becomes -1, so starting or ending a track alters the signature.
        const auto tokenOf = [](const auto& track) { return track ? track->TokenId : -1; };
        signature +=
            Format("|{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}|{9}|{10}", static_cast<int>(music->ActiveSource()),
                   music->IsPlaying(), music->IsPaused(), music->IsLoading(), music->IsDiscoverLoading(),
                   tokenOf(music->CurrentTrack()), tokenOf(music->ActiveDiscoverTrack()), PibboBgmManager::Enabled(),
                   Music::UseAsGameBgm(), Music::PlayInBackground(), Music::LoopTrack());
    }
    const auto* wallet = KorvaneWalletClient::Instance();
    signature += wallet && wallet->IsConnected() ? "|wallet" : "|none";
    if (music && _currentTab == Tab::MyMusic)
    {
        // Token ids follow in list order: two owned tracks 12 and 40 give "|owned:2,12,40", so a
        // reordered list also counts as a change.
        signature += Format("|owned:{0}", music->OwnedTracks().size());
        for (const auto& track : music->OwnedTracks())
            signature += Format(",{0}", track->TokenId);
    }
    else if (music && _currentTab == Tab::Discover)
    {
        signature += Format("|listed:{0}", music->DiscoverTracks().size());
        for (const auto& track : music->DiscoverTracks())
            signature += Format(",{0}", track->TokenId);
    }
    return signature;
}

void PibboNftMusicPlayerModal::RebuildBody()
{
    // Read before the children go, since emptying and resizing the content can move the scroll.
    const float position = _scrollRect ? _scrollRect->NormalizedPosition() : 1;
    // The slots refer to widgets inside the children destroyed next, so they are dropped first;
    // building the tab fills the list afresh.
    _boundCoverSlots.clear();
    Node& content = _contentRt->GetNode();
    for (Node* child : content.Children())
        child->Destroy();
    float bottom = BodyTopPad;
    switch (_currentTab)
    {
    case Tab::MyMusic: bottom = BuildMyMusicTab(BodyTopPad); break;
    case Tab::Discover: bottom = BuildDiscoverTab(BodyTopPad); break;
    case Tab::Audio: bottom = BuildAudioTab(BodyTopPad); break;
    }
    // Each tab builder returns the y where its content ends: 600 makes the content 624 high.
    _contentRt->SetSizeDelta({0, bottom + BodyBottomPad});
    if (_scrollRect)
        _scrollRect->SetNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

void PibboNftMusicPlayerModal::RefreshDockOnly()
{
    const Music* music = Music::Instance();
    if (!music || !_dockTitle || !_dockStatus)
        return;
    if (_stopLabel)
        _stopLabel->SetText(T("Stop", "Henti"));

    // Theme texts are the default, and they also stand when the source names a track but the
    // manager holds none.
    std::string title = "Harbor Theme";
    std::string status = PibboBgmManager::Enabled() ? T("PibboGo Default • Active", "Default PibboGo • Aktif")
                                                    : T("PibboGo Default • Muted", "Default PibboGo • Bisu");
    std::string cover;
    const auto& owned = music->CurrentTrack();
    const auto& preview = music->ActiveDiscoverTrack();
    if (music->ActiveSource() == MusicPlaybackSource::OwnedNftMaster && owned)
    {
        title = owned->Name.empty() ? Format("Music NFT #{0}", owned->TokenId) : owned->Name;
        // The order ranks the states: loading or buffering hides a pause, and a pause hides the
        // manager's own message.
        status = music->IsLoading() || music->IsBuffering() ? T("Buffering master stream...", "Memuat stream master...")
                 : music->IsPaused()                        ? T("Paused", "Dijeda")
                 : music->StatusMessage().empty()           ? T("Owned NFT Master", "Master NFT Milikmu")
                                                            : music->StatusMessage();
        cover = owned->CoverUrl;
    }
    else if (music->ActiveSource() == MusicPlaybackSource::DiscoverPreview && preview)
    {
        title = preview->Name.empty() ? Format("Music NFT #{0}", preview->TokenId) : preview->Name;
        // Elapsed time is rounded up and the limit to the nearest second, so 3.2 of 15 reads
        // "Preview 4s / 15s".
        status = music->IsLoading()  ? T("Loading preview...", "Memuat pratinjau...")
                 : music->IsPaused() ? T("Preview paused", "Pratinjau dijeda")
                                     : Format(T("Preview {0}s / {1}s", "Pratinjau {0}d / {1}d"),
                                              static_cast<int>(std::ceil(music->PreviewElapsedSec())),
                                              RoundToInt(music->PreviewMaxSec()));
        cover = preview->CoverUrl;
    }
    _dockTitle->SetText(title);
    _dockStatus->SetText(status);
    ApplyCoverSlot(_dockCover, cover, cover.empty() && music->ActiveSource() == MusicPlaybackSource::HarborTheme);

    // The theme does not count as playing, so the button offers Play while it sounds, in keeping
    // with OnPlayPause, which then starts a track.
    const bool playing =
        music->ActiveSource() != MusicPlaybackSource::HarborTheme && music->IsPlaying() && !music->IsPaused();
    if (_playPauseLabel)
        _playPauseLabel->SetText(music->IsLoading() ? "..." : playing ? T("Pause", "Jeda") : T("Play", "Putar"));
    if (_playPauseBg)
        SetButtonColor(*_playPauseBg, music->IsLoading() || playing ? SunnyGold : MintAccent);
}

// Widget builders

Placement PibboNftMusicPlayerModal::Place(float x, float y, float width, float height)
{
    // Callers measure y downwards from the parent's top while the canvas counts upwards, hence the
    // sign: y of 40 becomes -40.
    return Ui::Pinned(Anchor::TopLeft, {x, -y}, {width, height});
}

LabelledButton PibboNftMusicPlayerModal::CreateButton(Ui::NodeArg parent, std::string name, std::string label,
                                                      std::function<void()> action, const ButtonStyle& style, float x,
                                                      float y, float width, float height)
{
    // Sizes below 144 and fonts below 36 are raised. The top left corner stays put, so a raised
    // button grows right and down over whatever its caller placed there.
    const LabelledButton made =
        PlushButton(parent, std::move(name), std::move(label), style.fill,
                    {.textColor = style.text, .fontSize = std::max(MinFont, style.fontSize), .outline = 3.5f},
                    Place(x, y, std::max(TouchMin, width), std::max(TouchMin, height)));
    OnTap(made.button, std::move(action));
    return made;
}

UiLabel& PibboNftMusicPlayerModal::CreateText(Ui::NodeArg parent, std::string name, std::string text, float size,
                                              bool display, Color color, const Placement& place, Align align, bool wrap)
{
    const float fontSize = std::max(MinFont, size);
    TextStyle style = display ? HeadingStyle(fontSize, color, align) : BodyStyle(fontSize, color, align);
    style = Bold(wrap ? Ellipsis(style) : SingleLine(style));
    return Ui::Label(parent, std::move(name), std::move(text), style, place);
}

// Tries two sources for the icon and ends with a plain rounded shape, so a cover box has a picture
// even when neither asset loads.
SpritePtr PibboNftMusicPlayerModal::LoadHarborIconSprite()
{
    if (SpritePtr icon = PibboAssets::LoadSprite("PibboGo/UI/AppIcon_PibboGo", "PibboGo/AppIcon_PibboGo"))
        return icon;
    if (SpritePtr icon = PibboAssets::LoadSprite("PibboGo/PibboGo_AppIcon"))
        return icon;
    return UiSprites::Rounded(28);
}

PibboNftMusicPlayerModal::CoverSlot PibboNftMusicPlayerModal::MakeCoverSlot(Node& box, float inset)
{
    CoverSlot slot;
    UiImage& fallback =
        Ui::Image(box, "FallbackNote", {.sprite = LoadHarborIconSprite(), .keepAspect = true, .hit = false},
                  Ui::Span({0.14f, 0.14f}, {0.86f, 0.86f}));
    // The fallback is made before the art, so the art lies over it. ApplyCoverSlot shows one of
    // the two at a time.
    slot.Fallback = &fallback;
    RawImage& art = Ui::Picture(box, "Art", nullptr, Ui::Fill(Insets(inset)));
    art.IsHitTarget = false;
    art.GetNode().SetActive(false);
    slot.Art = &art;
    return slot;
}

void PibboNftMusicPlayerModal::ApplyCoverSlot(CoverSlot& slot, const std::string& coverUrl, bool isTheme) const
{
    if (!slot.Art || !slot.Fallback)
        return;
    // Held art belongs to the old address. While the address stays the same the texture is kept
    // and the manager is not asked again.
    if (slot.Url != coverUrl)
        slot.Held.reset();
    slot.Url = coverUrl;
    Music* music = Music::Instance();
    if (!isTheme && music && !coverUrl.empty() && !slot.Held)
        slot.Held = music->GetCoverTexture(coverUrl);
    if (slot.Held)
    {
        slot.Art->SetTexture(slot.Held);
        slot.Art->SetColor(Color::White);
        slot.Art->GetNode().SetActive(true);
        slot.Fallback->GetNode().SetActive(false);
        return;
    }
    slot.Art->SetTexture(nullptr);
    slot.Art->GetNode().SetActive(false);
    slot.Fallback->GetNode().SetActive(true);
    // The fallback remains until a later call for this slot finds the texture in the manager.
    if (!isTheme && music && !coverUrl.empty())
        music->RequestCoverArt(coverUrl);
}
} // namespace ZuviQuest::UI
