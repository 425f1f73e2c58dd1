/*
 * Fills the player's My Music, Discover and Audio tabs with cards. Each tab builder takes the y
 * where its content starts, stacks cards from there and returns the y after the last card and its
 * gap, so builders can be chained. Row supplies the card background, and the text and buttons go
 * inside it. Labels and highlights are read from the music manager, the wallet client and the BGM
 * manager while building, so a card shows the state of that moment. The button callbacks go back
 * to those managers when pressed.
 */
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"

#include "Engine/Core/Decimal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Toolkit/PibboToggleSwitch.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/KorvaneWalletModal.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float RowH = 192;
// Each step is the card height plus a gap of 24; EmptyCardEnd and CardStep are derived from their
// heights in the same way.
constexpr float RowStep = 216;
constexpr float HeaderRowH = 144;
constexpr float EmptyCardH = 340;
constexpr float EmptyCardEnd = 364;
constexpr float CardH = 336;
constexpr float CardStep = 360;
constexpr float CoverSize = 120;
// Base units in one whole coin. The scales differ, so the currency must be known before dividing:
// 150,000,000 units are 1.5 KVN but 150 KUSD.
constexpr std::int64_t UnitsPerKvn = 100'000'000;
constexpr std::int64_t UnitsPerPibbo = 100'000'000;
constexpr std::int64_t UnitsPerKusd = 1'000'000;
constexpr int AssetTagKvn = 1;
constexpr int AssetTagPibbo = 2;

using Music = PibboNftMusicManager;

/// A whole-number amount of base units in the listing's currency, with at most two decimals.
std::string Amount(std::int64_t units, std::int64_t perUnit)
{
    // Divides as Decimal because integer division would drop the fraction: 1,250,000 KUSD units
    // give 1.25. Very small amounts vanish in the two decimals, so 1,000 units (0.001) show as 0.
    const Decimal value = Decimal(units) / Decimal(perUnit);
    return FormatNumber(value, "0.##");
}

// Either proof is enough: the connected address is the listing's owner, or the token is among the
// owned tracks. The second also works with no wallet client or address.
bool OwnsListing(const Music& music, const Music::DiscoverMusicTrack& track)
{
    const auto* wallet = KorvaneWalletClient::Instance();
    const std::string address = wallet ? wallet->ConnectedAddress() : std::string();
    // Without the empty check, a missing address would match a listing whose owner is empty too.
    if (!address.empty() && Text::EqualsIgnoreCase(address, track.Owner))
        return true;
    return std::ranges::any_of(music.OwnedTracks(), [&](const auto& owned) { return owned->TokenId == track.TokenId; });
}
} // namespace

std::string PibboNftMusicPlayerModal::FormatRoyaltyPercent(int basisPoints)
{
    // One percent is 100 basis points, so 250 gives 2.5 and 500 gives 5. Zero and negative values
    // give 0. The percent sign is added by the callers.
    if (basisPoints <= 0)
        return "0";
    return FormatNumber(Decimal(basisPoints) / Decimal(100), "0.#");
}

std::string PibboNftMusicPlayerModal::FormatDiscoverPrice(const Music::DiscoverMusicTrack& track, bool owned)
{
    // Ownership outranks a price, and a price outranks the listing status, so an auction with a
    // positive price shows the price.
    if (owned)
        return T("Owned", "Milikmu");
    // An absent price, or one not above zero, falls through to the status label at the end.
    const auto price = track.ActivePrice.empty() ? std::nullopt : ParseInt64(track.ActivePrice);
    if (price && *price > 0)
    {
        // A missing tag becomes 0, which matches neither constant, so it is shown as KUSD like any
        // other tag not handled here.
        const int tag = track.ActiveAssetTag.value_or(0);
        if (tag == AssetTagPibbo)
            return Amount(*price, UnitsPerPibbo) + " PIBBO";
        if (tag == AssetTagKvn)
            return Amount(*price, UnitsPerKvn) + " KVN";
        return Amount(*price, UnitsPerKusd) + " KUSD";
    }
    // Every status other than an auction reads as unlisted.
    return track.StatusTag.CodeIgnoringCase() == Core::MusicListingStatus::Auction ? T("Auction", "Lelang")
                                                                                   : T("Unlisted", "Koleksi");
}

// The playing flag changes only the fill and the outline; position and size are the same either
// way, so a highlight never moves the layout.
Node& PibboNftMusicPlayerModal::Row(std::string name, float y, float height, bool playing)
{
    UiImage& row = Panel(_contentRt->GetNode(), std::move(name),
                         {.color = playing ? ActiveCardBg : SoftRowBg,
                          .radius = 30,
                          .outline = playing ? 3.5f : 2.5f,
                          .outlineColor = playing ? MintAccent : SoftBorder,
                          .hit = false},
                         Place(Pad, y, InnerW, height));
    return row.GetNode();
}

void PibboNftMusicPlayerModal::BuildCoverBox(Node& parent, float x, float y, float size, std::string coverUrl)
{
    UiImage& box =
        Panel(parent, "Cover",
              {.color = CoverFallbackBg, .radius = 24, .outline = 2, .outlineColor = SoftBorder, .hit = false},
              Place(x, y, size, size));
    CoverSlot slot = MakeCoverSlot(box.GetNode(), 4);
    ApplyCoverSlot(slot, coverUrl, false);
    // Kept in the member list so that the slot outlives this call; the move comes last because
    // ApplyCoverSlot still needs the local one.
    _boundCoverSlots.push_back(std::move(slot));
}

// My Music

float PibboNftMusicPlayerModal::BuildMyMusicTab(float y)
{
    // Creates the manager if needed. BuildEmptyOwnedCard and the callbacks below use Instance()
    // without a null test and rely on this.
    Music& music = Music::EnsureInstance();
    const bool themeActive = music.ActiveSource() == MusicPlaybackSource::HarborTheme;
    Node& theme = Row("HarborThemeCard", y, RowH, themeActive);
    Ui::Image(theme, "Icon", {.sprite = LoadHarborIconSprite(), .keepAspect = true, .hit = false},
              Place(24, 36, 120, 120));
    CreateText(theme, "Title", "Harbor Theme", 42, true, NavyInk, Place(168, 40, 400, 60));
    CreateText(theme, "Sub", T("PibboGo Default", "Default PibboGo"), 36, false, MutedInk, Place(168, 104, 400, 48));
    CreateButton(
        theme, "HarborBtn", themeActive ? T("Active", "Aktif") : T("Play", "Putar"),
        [] { Music::Instance()->SwitchToHarborTheme(); },
        themeActive ? ButtonStyle{MintAccent, NavyInk} : ButtonStyle{SkyPrimary, Color::White}, 588, 24, 324, TouchMin);

    // The theme card takes 192 plus a gap of 24, hence 216. The header adds 144 plus 24, which
    // puts the list or the empty card at y + 384.
    Node& header = Row("OwnedHeaderRow", y + 216, HeaderRowH, false);
    CreateText(header, "Title", Format(T("Owned NFTs ({0})", "NFT Milikmu ({0})"), music.OwnedTracks().size()), 42,
               true, NavyInk, Place(24, 42, 560, 60));
    CreateButton(
        header, "SyncBtn", T("Sync", "Segarkan"), [] { Music::Instance()->RefreshOwnedMusic(); },
        {SkyPrimary, Color::White}, 612, 0, 300, TouchMin);

    const auto& owned = music.OwnedTracks();
    if (owned.empty())
        return BuildEmptyOwnedCard(y + 384);
    // Ends one step past the last row: two tracks return y + 816.
    float top = y + 384;
    for (std::size_t i = 0; i < owned.size(); ++i, top += RowStep)
    {
        const auto& track = owned[i];
        // The source is compared as well as the token, so a track that is only being previewed
        // from Discover is not marked here. CurrentTrack may be null and is tested before use.
        const bool current = music.ActiveSource() == MusicPlaybackSource::OwnedNftMaster && music.CurrentTrack() &&
                             music.CurrentTrack()->TokenId == track->TokenId;
        Node& row = Row(Format("OwnedRow_{0}", track->TokenId), top, RowH, current);
        BuildCoverBox(row, 24, 36, CoverSize, track->CoverUrl);
        CreateText(row, "Title", track->Name.empty() ? Format("Music NFT #{0}", track->TokenId) : track->Name, 42, true,
                   NavyInk, Place(168, 36, 420, 60));
        CreateText(row, "Sub",
                   Format("#{0} • {1} • {2}%", track->TokenId, track->RarityName.empty() ? "Music" : track->RarityName,
                          FormatRoyaltyPercent(track->CollectionRoyaltyBps)),
                   36, false, MutedInk, Place(168, 100, 420, 48));
        // Loading counts as playing, so the button reacts before sound starts. A paused track
        // keeps its highlighted row, which depends on current alone, but offers Play again.
        const bool playing = current && (music.IsPlaying() || music.IsLoading());
        // The callback holds a position in OwnedTracks as it was at build time, so the rows must
        // be rebuilt when that list changes.
        const int index = static_cast<int>(i);
        CreateButton(
            row, "PlayRowBtn", playing ? T("Playing", "Diputar") : T("Play", "Putar"),
            [index] { Music::Instance()->PlayTrackAtIndex(index); },
            playing ? ButtonStyle{MintAccent, NavyInk} : ButtonStyle{SkyPrimary, Color::White}, 612, 24, 300, TouchMin);
    }
    return top;
}

float PibboNftMusicPlayerModal::BuildEmptyOwnedCard(float top)
{
    const Music& music = *Music::Instance();
    const auto* wallet = KorvaneWalletClient::Instance();
    const bool connected = wallet && wallet->IsConnected();
    Node& card = Row("EmptyOwnedCard", top, EmptyCardH, false);
    // The connection is tested first, so the loading text appears only with a connected wallet.
    // The button below splits on the same flag: Discover when connected, Connect otherwise.
    const std::string text = !connected ? T("Connect Korvane Wallet to unlock your Music NFTs.",
                                            "Hubungkan Korvane Wallet untuk membuka Music NFT.")
                             : music.IsLoading()
                                 ? T("Syncing your verified Music NFTs...", "Menyinkronkan Music NFT terverifikasi...")
                                 : T("No Music NFTs owned yet. Try 15s previews in Discover!",
                                     "Belum ada Music NFT. Coba pratinjau 15d di Jelajah!");
    CreateText(card, "Text", text, 42, false, MutedInk, Place(36, 28, InnerW - 72, 120), Align::Center, true);
    if (connected)
        CreateButton(
            card, "EmptyCtaBtn", T("Discover", "Jelajah"), [this] { SelectTab(Tab::Discover); }, {MintAccent, NavyInk},
            (InnerW - 480) / 2, 172, 480, TouchMin);
    else
        CreateButton(
            card, "EmptyCtaBtn", T("Connect", "Hubungkan"),
            [] {
                // This modal closes before the wallet modal opens, so the callback captures no
                // instance and reopens the player on My Music through the static Show. The address
                // it receives is not used.
                CloseActive();
                KorvaneWalletModal::Show([](const std::string&) { Show(Tab::MyMusic); });
            },
            {SkyPrimary, Color::White}, (InnerW - 480) / 2, 172, 480, TouchMin);
    // Includes the gap below the card, so with the card at y + 384 the tab ends at y + 748.
    return top + EmptyCardEnd;
}

// Discover

float PibboNftMusicPlayerModal::BuildDiscoverTab(float y)
{
    Music& music = Music::EnsureInstance();
    Node& header = Row("DiscoverHeaderRow", y, HeaderRowH, false);
    CreateText(header, "Title", T("15s Previews", "Pratinjau 15d"), 42, true, NavyInk, Place(24, 42, 560, 60));
    CreateButton(
        header, "PibboNftBtn", "PibboNFT",
        [] {
            // The client is looked up on each press and may be null, in which case the press does
            // nothing.
            if (auto* wallet = KorvaneWalletClient::Instance())
                wallet->OpenPibboNftMusic(0);
        },
        {SunnyGold, NavyInk}, InnerW - 264 - Gap, 0, 264, TouchMin);

    const auto& listed = music.DiscoverTracks();
    // Header height of 144 plus the gap of 24.
    float top = y + 168;
    if (listed.empty())
    {
        // The Sync button is present in both cases; only the text tells loading from an empty
        // catalog.
        Node& card = Row("EmptyDiscoverCard", top, EmptyCardH, false);
        CreateText(card, "Text",
                   music.IsDiscoverLoading()
                       ? T("Loading audio NFT catalog from PibboNFT...", "Memuat katalog audio NFT dari PibboNFT...")
                       : T("No audio NFTs loaded yet. Tap Sync to refresh.",
                           "Belum ada audio NFT. Ketuk Segarkan untuk memuat."),
                   42, false, MutedInk, Place(36, 28, InnerW - 72, 120), Align::Center, true);
        CreateButton(
            card, "SyncDiscoverBtn", T("Sync", "Segarkan"), [] { Music::Instance()->RefreshDiscoverMusic(); },
            {SkyPrimary, Color::White}, (InnerW - 480) / 2, 172, 480, TouchMin);
        return top + EmptyCardEnd;
    }
    for (const auto& track : listed)
    {
        // Unlike the rows in My Music, a paused preview loses its highlight too, because playing
        // or loading is part of the condition.
        const bool running = music.ActiveSource() == MusicPlaybackSource::DiscoverPreview &&
                             music.ActiveDiscoverTrack() && music.ActiveDiscoverTrack()->TokenId == track->TokenId &&
                             (music.IsPlaying() || music.IsLoading());
        Node& card = Row(Format("DiscoverCard_{0}", track->TokenId), top, CardH, running);
        BuildCoverBox(card, 24, 24, CoverSize, track->CoverUrl);
        CreateText(card, "Title", track->Name.empty() ? Format("Audio NFT #{0}", track->TokenId) : track->Name, 42,
                   true, NavyInk, Place(168, 24, 744, 60));
        // Ownership is worked out per listing here, and an owned one shows the owned label in
        // place of its price.
        CreateText(card, "Sub",
                   Format("#{0} • {1} • {2}% • {3}", track->TokenId,
                          track->RarityName.empty() ? "Audio" : track->RarityName,
                          FormatRoyaltyPercent(track->CollectionRoyaltyBps),
                          FormatDiscoverPrice(*track, OwnsListing(music, *track))),
                   36, false, MutedInk, Place(168, 92, 744, 48));
        // Stop switches to the Harbor Theme, the same call as the theme card's button. The preview
        // callback captures the list element and not an index, so it does not depend on the order
        // of the list.
        if (running)
            CreateButton(
                card, "PreviewBtn", T("Stop", "Henti"), [] { Music::Instance()->SwitchToHarborTheme(); },
                {CoralPop, Color::White}, 24, 168, 432, TouchMin);
        else
            CreateButton(
                card, "PreviewBtn", T("Preview 15s", "Coba 15d"),
                [track] { Music::Instance()->PlayDiscoverPreview(track); }, {MintAccent, NavyInk}, 24, 168, 432,
                TouchMin);
        // Captures just the token id, which is all the wallet client needs to open that NFT.
        CreateButton(
            card, "GetNftBtn", T("Get NFT", "Beli NFT"),
            [tokenId = track->TokenId] {
                if (auto* wallet = KorvaneWalletClient::Instance())
                    wallet->OpenPibboNftMusic(tokenId);
            },
            {SkyPrimary, Color::White}, 480, 168, 432, TouchMin);
        top += CardStep;
    }
    return top;
}

// Audio

float PibboNftMusicPlayerModal::BuildToggleRow(float y, std::string name, std::string title, std::string subLine,
                                               bool state, std::function<void(bool)> onChanged)
{
    // The name is copied here and not moved, because the switch below builds its own name from it.
    Node& row = Row(name, y, RowH, false);
    CreateText(row, "Title", std::move(title), 42, true, NavyInk, Place(24, 32, 700, 60));
    CreateText(row, "Sub", std::move(subLine), 36, false, MutedInk, Place(24, 96, 700, 60));
    PibboToggleSwitch::Create(row, name + "_Switch", state, std::move(onChanged),
                              Ui::Pinned(Anchor::Right, {-24, 0}, {144, 72}));
    // Returning the next free y lets BuildAudioTab feed each result into the following row; its
    // four rows end at y + 864.
    return y + RowStep;
}

float PibboNftMusicPlayerModal::BuildAudioTab(float y)
{
    y = BuildToggleRow(y, "RowGameMusic", T("Game Music", "Musik Game"),
                       T("PibboGo! Sunny Harbor Theme", "Tema PibboGo! Sunny Harbor"), PibboBgmManager::Enabled(),
                       [this](bool on) {
                           // Skips the setter when the value already matches, while the refresh
                           // after it runs in either case.
                           if (on != PibboBgmManager::Enabled())
                               PibboBgmManager::SetEnabled(on);
                           RefreshAll(false);
                       });
    // This row and the two below read their state through static getters, so this tab creates the
    // manager only when one of their switches is used. EnsureInstance in the callbacks covers the
    // case where it does not exist yet.
    y = BuildToggleRow(y, "RowNftAsBgm", T("NFT as BGM", "NFT Jadi BGM"),
                       T("Replace game theme with NFT", "Ganti musik game dengan NFT"), Music::UseAsGameBgm(),
                       [](bool on) { Music::EnsureInstance().SetUseAsGameBgm(on); });
    y = BuildToggleRow(y, "RowBackground", T("Background", "Latar Belakang"),
                       T("Keep playing when minimized", "Tetap putar saat aplikasi ditutup"), Music::PlayInBackground(),
                       [](bool on) { Music::EnsureInstance().SetPlayInBackground(on); });
    return BuildToggleRow(y, "RowLoopTrack", T("Loop Track", "Ulang Lagu"),
                          T("Repeat current Music NFT", "Ulangi lagu NFT saat selesai"), Music::LoopTrack(),
                          [](bool on) { Music::EnsureInstance().SetLoopTrack(on); });
}
} // namespace ZuviQuest::UI
