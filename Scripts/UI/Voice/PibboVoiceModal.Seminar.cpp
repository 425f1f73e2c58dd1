/*
 * Draws the seminar part of the voice modal: live rooms, the schedule with its city and GPS
 * search, and a form for a new seminar. BuildSeminarTab starts the work and calls the other
 * builders in screen order, reading rooms and schedule from the manager it is given. Button
 * handlers run later and act through Voice(), so state flows from manager to cards and requests
 * flow back through taps. Typed text is mirrored into modal members, which also seed the input
 * fields the next time the tab is built.
 */
#include "Scripts/UI/Voice/PibboVoiceModal.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr Color IntroInk{0.14f, 0.34f, 0.3f, 1};
constexpr Color SeminarBorder{0.76f, 0.86f, 0.94f, 1};
constexpr Color SeminarSubtitleInk{0.3f, 0.42f, 0.54f, 1};
constexpr Color QuestLineInk{0.1f, 0.48f, 0.34f, 1};
constexpr Color ScheduleIntroInk{0.16f, 0.3f, 0.44f, 1};
constexpr Color ScheduledBorder{0.65f, 0.8f, 0.94f, 1};
constexpr Color TimeInk{0.3f, 0.4f, 0.5f, 1};
constexpr Color PoolInk{0.58f, 0.34f, 0.04f, 1};
constexpr float OpenRoomWidth = 280;
/// Below this in both coordinates a venue has none.
constexpr double NoCoordinateDegrees = 0.0001;
// Sixteen characters keep an ISO time down to its minutes: 2030-05-01T09:30:00Z becomes
// 2030-05-01T09:30.
constexpr int ShortIsoCharacters = 16;
} // namespace

// Tries three results in turn. Blank input gives "-", a time that parses is converted to local
// time and shown as day, month, hour and minute, and anything else is cut to its first characters.
// A malformed time therefore still shows something readable instead of failing.
std::string PibboVoiceModal::FormatIsoShort(std::string_view iso)
{
    if (Text::IsBlank(iso))
        return "-";
    if (const std::optional<DateTime> time = DateTime::Parse(iso))
        return time->ToLocal().ToString("dd MMM HH:mm");
    return Text::Left(iso, ShortIsoCharacters);
}

// Builds from top to bottom: introduction, one card per live seminar, a fallback card if there are
// none, then the schedule search, the scheduled seminars and the creation form. The order of calls
// is the order on screen.
void PibboVoiceModal::BuildSeminarTab(Ui::NodeArg parent, const Manager& manager)
{
    Node& intro = CreateSectionCard(parent, SoftMintCard, MintAccent);
    AddFlowText(intro, T("ZOOM-STYLE SEMINARS & HYBRID QUESTS (FREE)", "SEMINAR ALA ZOOM & QUEST HYBRID (GRATIS)"), 42,
                true, NavyInk);
    AddFlowText(intro,
                T("Watch live presentations fullscreen, ask in Q&A Chat or Raise Hand, and earn PTS + Offline GPS "
                  "Bonus! Anti-Cheat enforces 1 active seminar per wallet.",
                  "Simak presentasi layar penuh ala Zoom, tanya via Chat Q&A atau Angkat Tangan, & klaim PTS + Bonus "
                  "Hadir Offline GPS! Anti-Cheat mengunci maks 1 seminar aktif per akun."),
                MinFontSize, false, IntroInk);

    for (const VoiceRoomSummaryDto& room : manager.Seminars())
    {
        // Being in this room changes the card colour, the button label and the button colour. It
        // does not disable the button, so a tap while connected calls JoinRoom again with the same
        // id.
        const bool here = room.roomId == manager.CurrentRoomId();
        Node& card = CreateSectionCard(parent, here ? SoftMintCard : Color::White, SeminarBorder);
        const std::string kind =
            room.isOfficialVenue ? T("[OFFICIAL VENUE] ", "[VENUE RESMI] ") : T("[GROUP SEMINAR] ", "[GRUP SEMINAR] ");
        AddFlowText(card, Format("{0}{1}  ({2} live)", kind, room.title, room.participantCount), 40, true, NavyInk);
        // Subtitle and quest lines are optional. Skipping them when absent avoids an empty line or
        // a quest offer with no quest behind it.
        if (!room.subtitle.empty())
            AddFlowText(card, room.subtitle, MinFontSize, false, SeminarSubtitleInk);
        // The "s" and "d" suffixes both mean seconds; "d" is short for the Indonesian "detik", not
        // days. Keep the three placeholders in the same order in both texts, since they share one
        // argument list.
        if (room.hasQuest)
            AddFlowText(card,
                        Format(T("QUEST: +{0} PTS (+{1} OFFLINE BONUS) • Min {2}s",
                                 "MISI: +{0} PTS (+{1} BONUS OFFLINE) • Min {2}d"),
                               room.questSummary.rewardPts, room.questSummary.offlineBonusPts,
                               room.questSummary.minWatchSeconds),
                        MinFontSize, true, QuestLineInk);
        Node& row = CreateHorizontalRow(card);
        // The handler captures its own copy of the room id. It runs long after this loop, when the
        // reference to the room may no longer be valid.
        AddRowButton(
            row, here ? T("CONNECTED (ZOOM)", "TERHUBUNG (ZOOM)") : T("JOIN ZOOM FREE", "GABUNG ZOOM GRATIS"),
            [id = room.roomId] {
                PibboSfx::PlayCoin();
                Voice().JoinRoom(id);
            },
            here ? SunnyGold : MintAccent, NavyInk, 0, 48);
    }
    // An empty list looks the same whether rooms are still loading or none exist, so the card
    // pairs the loading text with a manual refresh.
    if (manager.Seminars().empty())
    {
        Node& card = CreateSectionCard(parent, SoftRowBg, PaleBorder);
        AddFlowText(card, T("Loading live Seminar venues...", "Memuat venue Seminar live..."), MinFontSize, false,
                    NavyInk);
        Node& row = CreateHorizontalRow(card);
        AddRowButton(
            row, T("REFRESH SEMINARS", "SEGARKAN SEMINAR"), [] { Voice().RefreshRooms(); }, SkyPrimary, Color::White, 0,
            48);
    }

    // The search card comes before the results it filters, and it carries the "no match" message
    // itself, so the loop below needs no empty case.
    BuildScheduleCard(parent, manager);
    for (const ScheduledSeminarDto& seminar : manager.ScheduledSeminars())
        BuildScheduledSeminar(parent, manager, seminar);
    BuildCreateSeminarCard(parent);
}

// Offers two searches that exclude each other: by typed city without GPS, or by GPS without a
// city. Both go through RefreshSchedule, and its second argument tells them apart.
void PibboVoiceModal::BuildScheduleCard(Ui::NodeArg parent, const Manager& manager)
{
    Node& card = CreateSectionCard(parent, SoftSkyCard, SkyPrimary);
    AddFlowText(card, T("SCHEDULED SEMINARS & NEAREST GPS FINDER", "JADWAL SEMINAR & PELACAK GPS TERDEKAT"), 42, true,
                NavyInk);
    AddFlowText(card,
                T("Tap SET REMINDER to sync with Korvane Wallet APK notifications (H-1h & H-10m) and discover offline "
                  "venues near your city!",
                  "Ketuk SET REMINDER untuk sinkron notifikasi Korvane Wallet APK (H-1 jam & H-10 menit) serta lacak "
                  "lokasi seminar offline terdekat!"),
                MinFontSize, false, ScheduleIntroInk);
    // The field starts with the stored filter and writes each reported change back, so the text
    // survives when the card is built again.
    Ref<InputField> city =
        &AddInputField(card, T("Filter city (e.g. Batam, Jakarta)...", "Filter kota (mis. Batam, Jakarta)..."),
                       _cityFilterVal, [this](const std::string& text) { _cityFilterVal = text; });
    Node& row = CreateHorizontalRow(card);
    AddRowButton(
        row, T("SEARCH CITY", "CARI KOTA"),
        [this, city] {
            PibboSfx::PlayTap();
            // Passes both the live field and the stored value, so the search does not depend on
            // the change callback alone.
            Voice().RefreshSchedule(TextOr(city, _cityFilterVal), false);
        },
        SkyPrimary, Color::White, 0, 40);
    AddRowButton(
        row, T("NEAREST GPS", "GPS TERDEKAT"),
        [this] {
            PibboSfx::PlayCoin();
            // The stored city is dropped before the GPS search. Otherwise the next build would put
            // the old city back in the field although the results were not filtered by it.
            _cityFilterVal.clear();
            Voice().RefreshSchedule("", true);
        },
        MintAccent, NavyInk, 0, 40);
    if (manager.ScheduledSeminars().empty())
        AddFlowText(card, T("No scheduled seminars matched your filter.", "Belum ada jadwal seminar sesuai filter."),
                    MinFontSize, false, HazeInk);
}

// Draws one scheduled seminar: mode and title, place, time and RSVP count, an optional prize pool,
// then the reminder and room buttons. The manager is needed only to learn whether the schedule was
// fetched with GPS.
void PibboVoiceModal::BuildScheduledSeminar(Ui::NodeArg parent, const Manager& manager,
                                            const ScheduledSeminarDto& seminar)
{
    Node& card = CreateSectionCard(parent, Color::White, ScheduledBorder);
    // A seminar with an empty mode is labelled HYBRID, so the brackets are not left empty.
    AddFlowText(card, "[" + Text::OrIfEmpty(Text::ToUpper(seminar.mode), "HYBRID") + "] " + seminar.title, 40, true,
                NavyInk);
    std::string place =
        seminar.buildingName + " • " + seminar.roomCode + " (" + seminar.floorLabel + ") • " + seminar.city;
    // One non-zero coordinate is enough. A venue on the equator at latitude 0 and longitude 109.3
    // counts as located, while 0 and 0 does not. The absolute value keeps southern and western
    // venues, whose degrees are negative.
    const bool hasCoordinates =
        std::abs(seminar.venueLat) > NoCoordinateDegrees || std::abs(seminar.venueLng) > NoCoordinateDegrees;
    // The distance is added only when the schedule came from a GPS search and the venue has a
    // position; after a city search the line ends at the city.
    if (manager.ScheduleUsedGps() && hasCoordinates)
        place += Format(" • {0:0.0} km", seminar.distanceKm);
    AddFlowText(card, place, MinFontSize, false, SlateInk);
    AddFlowText(card,
                Format(T("Time: {0}  •  RSVP: {1}", "Waktu: {0}  •  RSVP: {1}"), FormatIsoShort(seminar.startTime),
                       seminar.rsvpCount),
                MinFontSize, false, TimeInk);
    const CryptoRewardPoolDto& pool = seminar.cryptoRewardPool;
    if (pool.enabled)
        AddFlowText(card,
                    Format("CRYPTO AIRDROP POOL: {0:0.##} {1} (Online: {2:0.##} | +Offline: {3:0.##})",
                           pool.totalPoolAmount, pool.tokenSymbol, pool.perOnlineWinner, pool.offlineBonusAmount),
                    MinFontSize, true, PoolInk);
    Node& row = CreateHorizontalRow(card);
    const bool rsvped = seminar.isRsvped;
    // The handler sends the RSVP state as it was when the card was drawn, not the state wanted
    // after the tap. The captured flag matches the label the player saw.
    AddRowButton(
        row, rsvped ? T("REMINDER ON", "PENGINGAT AKTIF") : T("SET REMINDER", "PASANG PENGINGAT"),
        [booking = seminar.bookingId, rsvped] {
            PibboSfx::PlayCoin();
            Voice().ToggleRsvpSeminar(booking, rsvped);
        },
        rsvped ? SunnyGold : SoftLavender, NavyInk, 0, 38);
    AddRowButton(
        row, T("OPEN ROOM", "BUKA RUANG"),
        [room = seminar.roomId] {
            PibboSfx::PlayTap();
            Voice().JoinRoom(room);
        },
        MintAccent, NavyInk, OpenRoomWidth, 40);
}

// Form for a community seminar. Title and topic are kept in modal members while typing, so a
// rebuild of the tab does not lose a half-written entry.
void PibboVoiceModal::BuildCreateSeminarCard(Ui::NodeArg parent)
{
    Node& card = CreateSectionCard(parent, SoftLavender, LilacBorder);
    AddFlowText(card, T("CREATE COMMUNITY GROUP SEMINAR (FREE)", "BUAT GRUP SEMINAR KOMUNITAS (GRATIS)"), 40, true,
                NavyInk);
    Ref<InputField> title =
        &AddInputField(card, T("Seminar title (min 4 chars)...", "Judul seminar (min 4 karakter)..."), _newSemTitleVal,
                       [this](const std::string& text) { _newSemTitleVal = text; });
    Ref<InputField> topic =
        &AddInputField(card, T("Short topic / agenda...", "Topik / agenda singkat..."), _newSemTopicVal,
                       [this](const std::string& text) { _newSemTopicVal = text; });
    Node& row = CreateHorizontalRow(card);
    AddRowButton(
        row, T("CREATE & HOST SEMINAR", "BUAT & HOST SEMINAR"),
        [this, title, topic] {
            PibboSfx::PlayCoin();
            // Each value is read from its field with the stored member as the second source, the
            // same pattern as the city search.
            Voice().CreateCustomSeminar(TextOr(title, _newSemTitleVal), TextOr(topic, _newSemTopicVal));
        },
        SunnyGold, NavyInk, 0, 48);
}
} // namespace ZuviQuest::UI
