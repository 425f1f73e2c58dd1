/*
 * Fills the settings tab of the profile hub with rows for language, weather, music, NFT player,
 * sound effects, radar and version, plus a footer button for switching accounts. Each row is a box
 * with text on the left and one button or switch pinned on the right. Values are read from the
 * owning service while the row is built and written back from its click handler, so a row shows a
 * snapshot until the tab is rebuilt. Handlers that open another screen go through CloseThen, while
 * the weather button rebuilds the tab in place.
 */
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Platform/Host.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Scripts/Core/PibboOtaUpdater.h"
#include "Scripts/Location/WeatherService.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"
#include "Scripts/UI/Shell/PibboLanguagePickerModal.h"
#include "Scripts/UI/Toolkit/PibboToggleSwitch.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color WeatherOffFill{0.84f, 0.88f, 0.93f, 1};
// The taller row makes room for a third line. With attribution the lines start at 28, 98 and 160,
// and the last ends at 216 of 248; without it the subtitle ends at 150 of 184.
constexpr float RowHeight = 184;
constexpr float RowHeightWithAttribution = 248;
constexpr Vec2 RowButtonSize{220, MinTouchSize};
// Right inset of the row texts: the 220 wide button plus 24 on either side of it, so long text
// stops before the control. The narrower switch fits in the same space.
constexpr float ControlRoom = 220 + 48;

/// The name of what the music player plays now: the catalogue track during a preview, else the owned one.
std::string PlayingTrackName()
{
    using Core::PibboNftMusicManager;
    // Empty when there is no manager, nothing plays or no track is set; NowPlayingLine takes that
    // as its cue for the invitation text.
    const PibboNftMusicManager* music = PibboNftMusicManager::Instance();
    if (!music || !music->IsPlaying())
        return {};
    // A preview without a track falls through to the owned track instead of returning an empty
    // name.
    if (music->ActiveSource() == Core::MusicPlaybackSource::DiscoverPreview && music->ActiveDiscoverTrack())
        return music->ActiveDiscoverTrack()->Name;
    return music->CurrentTrack() ? music->CurrentTrack()->Name : std::string{};
}

std::string NowPlayingLine()
{
    if (const std::string name = PlayingTrackName(); !name.empty())
        return T("Playing: ", "Putar: ") + name;
    return T("Play owned Music NFTs as APK BGM", "Putar Music NFT milikmu jadi BGM APK");
}

Placement SwitchPlace()
{
    return Ui::Pinned(Anchor::Right, {-24, 0}, {176, 96});
}
} // namespace

Node& PibboProfileModalView::CreateScrollSettingsRow(Node& list, std::string name, std::string title,
                                                     std::string subtitle, std::string attribution)
{
    // An empty attribution both leaves out the third label and selects the lower row height, so
    // the two cannot disagree.
    const bool hasAttribution = !attribution.empty();
    Node& row =
        CreateBox(list, std::move(name), SoftRowBg, hasAttribution ? RowHeightWithAttribution : RowHeight).GetNode();
    const float top = hasAttribution ? 28 : 24;
    Ui::Label(row, "Title", std::move(title), Bold(SingleLine(HeadingStyle(42))),
              Ui::TopBand(64, top, 28, ControlRoom));
    Ui::Label(row, "Sub", std::move(subtitle), Bold(SingleLine(BodyStyle(36, SlateInk))),
              Ui::TopBand(56, top + 70, 28, ControlRoom));
    if (hasAttribution)
        Ui::Label(row, "Attribution", std::move(attribution), Bold(SingleLine(BodyStyle(36, SeaInk))),
                  Ui::TopBand(56, top + 132, 28, ControlRoom));
    return row;
}

Button& PibboProfileModalView::RowButton(Node& row, std::string label, Color fill, float fontSize)
{
    Button& button = CreateButton(row, "Control", std::move(label), fill, NavyInk, fontSize,
                                  Ui::Pinned(Anchor::Right, {-24, 0}, RowButtonSize));
    StylePlushButton(button.GetNode(), fill, 3, -4);
    return button;
}

void PibboProfileModalView::BuildSettingsTab(Node& list)
{
    Node& language =
        CreateScrollSettingsRow(list, "LanguageRow", T("Language", "Bahasa"), PibboLocale::CurrentDisplayName());
    // The hub stays open under the picker. A language change reaches it through
    // HandleLanguageChanged, which rebuilds this row with the new name and code.
    OnClick(RowButton(language, PibboLocale::CurrentShortCode() + " >", MintAccent, 40),
            [] { PibboLanguagePickerModal::Show(); });

    BuildWeatherRow(list);

    Node& music = CreateScrollSettingsRow(list, "BgmRow", T("Background Music", "Musik Latar"),
                                          T("PibboGo! Sunny Harbor Theme", "Tema Khas PibboGo! Sunny Harbor"));
    PibboToggleSwitch::Create(
        music, "Switch", PibboBgmManager::Enabled(),
        [](bool on) {
            // Writes only a real change, so a callback that repeats the current state has no
            // effect on the music manager.
            if (on != PibboBgmManager::Enabled())
                PibboBgmManager::SetEnabled(on);
        },
        SwitchPlace());

    Node& nft = CreateScrollSettingsRow(list, "NftRow", T("NFT Music Player", "Pemutar Musik NFT"), NowPlayingLine());
    OnClick(RowButton(nft, T("Open", "Buka"), MintAccent, 42),
            [this] { CloseThen([] { PibboNftMusicPlayerModal::Show(PibboNftMusicPlayerModal::Tab::MyMusic); }); });

    Node& sfx = CreateScrollSettingsRow(list, "SfxRow", T("Sound Effects", "Efek Suara"),
                                        T("Chimes, taps & celebrations", "Suara klik, koin & selebrasi"));
    PibboToggleSwitch::Create(
        sfx, "Switch", PibboSfx::Enabled(),
        [](bool on) {
            // The sound service is flipped, not set, so this comparison is essential: a callback
            // with on = true while sound is already enabled would otherwise switch it off.
            if (on != PibboSfx::Enabled())
                PibboSfx::Toggle();
        },
        SwitchPlace());

    Node& radar = CreateScrollSettingsRow(list, "RadarRow", T("Nearby Radar", "Radar Sekitar"),
                                          T("Visible to nearby explorers", "Tampil untuk explorer sekitar"));
    PibboToggleSwitch::Create(
        radar, "Switch", PibboNearbySocialSystem::IsVisibleMode(),
        [](bool on) { PibboNearbySocialSystem::SetVisibleMode(on); }, SwitchPlace());

    Node& version = CreateScrollSettingsRow(list, "VersionRow", "PibboGo v" + Service<Platform::Host>().AppVersion(),
                                            T("Official PibboGo Updates", "Kanal Update Resmi PibboGo"));
    OnClick(RowButton(version, T("Check", "Cek"), SunnyGold, 40), [] {
        if (PibboOtaUpdater* updater = PibboOtaUpdater::Instance())
            updater->CheckManually();
    });

    // Goes into the footer, not the scrolling list. RebuildTabBody has emptied the footer before
    // this runs, so one tab's button does not pile up on another's.
    OnClick(FooterButton(T("Switch Account", "Ganti Akun"), SoftRowBg, CoralPop),
            [this] { CloseThen([] { PibboModalCoordinator::ShowExitToWalletConfirm(); }); });
}

void PibboProfileModalView::BuildWeatherRow(Node& list)
{
    const WeatherService* weather = WeatherService::Instance();
    // Without a weather service this is false, and the button gets the mint fill of an active
    // mode.
    const bool off = weather && weather->OverrideMode() == WeatherOverrideMode::Off;
    Node& row = CreateScrollSettingsRow(list, "WeatherRow", T("Weather", "Cuaca"),
                                        WeatherService::GetSettingsSubtitle(), WeatherService::GetAttributionLabel());
    // The order matters: the mode moves on first, so that the toast and the rebuilt row both read
    // the new one. The rebuild comes last because it destroys the row this button sits in.
    OnClick(RowButton(row, WeatherService::GetModeButtonLabel(), off ? WeatherOffFill : MintAccent, 40), [this] {
        WeatherService::CycleOverrideMode();
        MapHudPanels::Notify(WeatherService::GetShortToastLabel());
        RebuildTabBody();
    });
}
} // namespace ZuviQuest::UI
