/*
 * Builds the card for one place on the map and decides whether the player is near enough to use
 * it. The ways to open it lead to one Show, which hands the payload to Open and then builds. Build
 * measures range and GPS quality first, since the info line and the action bar read the results,
 * then lays out photo frame, scrolling body and buttons, and starts the photo load last. The
 * buttons hand over to the action methods, which judge by the same stored values.
 */
#include "Scripts/UI/Stops/PibboLocationDetailModal.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/UiLabel.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color BackdropColor{0.05f, 0.10f, 0.20f, 0.64f};
constexpr Color FrameTop{0.80f, 0.92f, 1.00f, 1};
constexpr Color BadgeFill{0.06f, 0.10f, 0.20f, 0.84f};
constexpr Color DescriptionInk{0.18f, 0.30f, 0.42f, 1};
constexpr float Gap = 24;
constexpr float LineSpacing = -4;
constexpr float FallbackArtSize = 180;
/// Of the card's height.
constexpr float PhotoShare = 1.0f / 3;
// The least XP that the info line announces once a place gives any reward.
constexpr float MinRewardXp = 25;
constexpr double NoCoordinatesDegrees = 0.0001;
constexpr float KilometreMeters = 1000;

int RoundedMeters(float meters)
{
    return RoundToInt(meters);
}

// From 1000 metres on it shows kilometres with one decimal: 1540 gives "1.5 km", while 420.4 gives
// "420 m".
std::string DistanceText(float meters)
{
    if (meters >= KilometreMeters)
        return FormatNumber(meters / KilometreMeters, "0.0") + " km";
    return std::to_string(RoundedMeters(meters)) + " m";
}

// A blank category still needs text for its badge, so it becomes "LANDMARK".
std::string Upper(const std::string& text)
{
    return Text::IsBlank(text) ? "LANDMARK" : Text::ToUpper(text);
}
} // namespace

void PibboLocationDetailModal::Show(const PibboLocationPayload& payload)
{
    if (PibboLocationDetailModal* card = Open(payload))
        card->Build();
}

// A null payload opens nothing, so callers can pass the result of a lookup straight on.
void PibboLocationDetailModal::Show(const PibboLocationPayload* payload)
{
    if (payload)
        Show(*payload);
}

void PibboLocationDetailModal::ShowFromLiveInfo(const Network::LiveZuviPointInfo* info)
{
    if (info)
        Show(PayloadFromLiveInfo(*info));
}

// Fields not named here, among them CanSpinPibboStop and IsPibboHub, keep the payload type's
// defaults.
PibboLocationPayload PibboLocationDetailModal::PayloadFromLiveInfo(const Network::LiveZuviPointInfo& info)
{
    return {.Id = info.Id,
            .Name = info.DisplayName,
            .Category = info.Category,
            .Description = info.Description,
            .ImageUrl = info.ImageUrl,
            .AddressLine = info.AddressLine,
            .City = info.City,
            .OpeningHours = info.OpeningHours,
            .ContactPhone = info.ContactPhone,
            .WebsiteUrl = info.WebsiteUrl,
            .SponsorName = info.SponsorName,
            .VoucherCode = info.VoucherCode,
            .Latitude = info.Latitude,
            .Longitude = info.Longitude,
            .RadiusMeters = info.RadiusMeters,
            .RewardZuvi = info.RewardZuvi,
            .RewardXp = info.RewardXp};
}

// The one source of the key for both reading and writing the cooldown. Places without an id are
// told apart by name, so two with the same name share a key.
std::string PibboLocationDetailModal::CooldownKey(const PibboLocationPayload& payload)
{
    return CooldownKeyPrefix + (payload.Id.empty() ? payload.Name : payload.Id);
}

// Negative metres mean an unknown distance. A valid fix at 42.4 metres, a radius of 50 and a
// reward of 10 XP give "GPS: 42 m  •  Radius 50m  •  +25 XP", since the XP are raised to the
// minimum. The radius is the payload's own, not the widened one used for the range test.
std::string PibboLocationDetailModal::InfoLine(const PibboLocationPayload& payload, bool hasValidGps, float meters)
{
    const std::string gps = hasValidGps && meters >= 0 ? DistanceText(meters) : T("No GPS Fix", "GPS Belum Siap");
    std::string line = "GPS: " + gps + "  •  Radius " + std::to_string(RoundedMeters(payload.RadiusMeters)) + "m";
    if (payload.RewardXp > 0 || payload.RewardZuvi > 0)
        line += "  •  +" + std::to_string(std::max(payload.RewardXp, int(MinRewardXp))) + " XP";
    return line;
}

// A fix counts as valid only if it is real and accurate enough. The range test comes last because
// it needs the other three values.
void PibboLocationDetailModal::ComputeGating()
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    _hasValidGps = gps && gps->HasRealFix() && gps->CurrentAccuracy() <= MaxGpsAccuracyMeters;
    // Small or missing radii are widened to the minimum, so that ordinary GPS drift does not shut
    // out a player who stands at the place.
    _allowedRadius = std::max(MinAllowedRadiusMeters, _payload.RadiusMeters);
    _distance = ComputeDistanceMeters();
    // The test against 0 matters: an unknown distance is -1 and would otherwise pass as being
    // within the radius.
    _inRange = _hasValidGps && _distance >= 0 && _distance <= _allowedRadius;
}

// Gives -1 when the place has no coordinates or there is no real fix. Accuracy is not tested here,
// so a coarse fix still yields a number; the valid-GPS flag keeps it out of the info line and the
// range test.
float PibboLocationDetailModal::ComputeDistanceMeters() const
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    // One value away from zero is enough, because a place on the equator or the prime meridian
    // rightly has the other near 0.
    const bool hasCoordinates =
        std::abs(_payload.Latitude) >= NoCoordinatesDegrees || std::abs(_payload.Longitude) >= NoCoordinatesDegrees;
    if (!hasCoordinates || !gps || !gps->HasRealFix())
        return -1;
    return GPSLocationService::CalculateDistanceMeters(gps->CurrentLatitude(), gps->CurrentLongitude(),
                                                       _payload.Latitude, _payload.Longitude);
}

void PibboLocationDetailModal::Build()
{
    ComputeGating();
    AddScrim(BackdropColor);
    Node& card = AddCard("LocationCard", Ui::Span({0.04f, 0.1f}, {0.96f, 0.9f}));
    BuildPhotoFrame(card);
    BuildBody(card);
    BuildActionBar(card);
    // Must follow BuildPhotoFrame: a cached photo is applied without a download and needs the
    // picture widget to exist.
    if (!Text::IsBlank(_payload.ImageUrl))
        Start(LoadLocationPhotoRoutine(ResolvePhotoUrl(_payload.ImageUrl)));
    AnimateIn(BackdropColor.A);
}

// Art and status line are added before the photo, which starts transparent, so they fill the frame
// until a photo fades in, and for good if none does.
void PibboLocationDetailModal::BuildPhotoFrame(Node& card)
{
    // Takes the top third of the card, from 2/3 of its height upwards, set in by the gap at the
    // left, right and top.
    UiImage& frame = Panel(
        card, "HeroPhotoFrame",
        {.radius = 36, .outline = 3, .sprite = UiSprites::RoundedGradient(36, FrameTop, SeafoamFill), .clip = true},
        Ui::Span({0, 1 - PhotoShare}, {1, 1}, {Gap, 0}, {-Gap, -Gap}));
    Ui::Icon(frame, "FallbackArt", PibboAssets::LoadSprite("PibboGo/Phase3/Icon_PibboStop", "PibboGo/Icon_Map"),
             Ui::Centered(Vec2(FallbackArtSize), {0, 24}));
    // Without an image address no load is started, so the line must show its final text from the
    // beginning.
    const bool hasPhoto = !Text::IsBlank(_payload.ImageUrl);
    _photoStatus = &Ui::Label(frame, "PhotoStatus",
                              hasPhoto ? T("Loading location photo...", "Memuat foto lokasi...")
                                       : T("PibboGo Verified Location", "Lokasi Terverifikasi PibboGo"),
                              Bold(SingleLine(BodyStyle(36, NavyInk, Align::Center))), Ui::BottomBand(56, 16, 24, 24));
    // Cropped to the photo's aspect, it covers the frame, whose own shape follows the screen's, without stretching.
    _photo = &Ui::Picture(frame, "UploadedPhoto", nullptr, Ui::Centered({1, 1}));
    _photo->GetNode().Add<AspectFitter>(PhotoAspect, true);
    _photoFade = &_photo->GetNode().Add<AlphaGroup>();
    // Stays invisible until FadePhotoIn raises it, as the picture has no texture yet.
    _photoFade->SetAlpha(0);

    UiLabel& badge = Pill(frame, "CatBadge", Upper(_payload.Category), BadgeFill,
                          {.textColor = Color::White, .outlineColor = MintAccent},
                          Ui::Floating(Ui::Pinned(Anchor::TopLeft, {Gap, -Gap}, {420, 72})));
    badge.SetStyle(Bold(SingleLine(HeadingStyle(36, Color::White, Align::Center))));
    PibboInfoPopup::CreateCircleButton(
        frame, "LocationInfoBtn", T("LOCATION CHECK-IN", "CHECK-IN LOKASI"),
        T("Move within the location radius with an accurate GPS fix to Check-In or Spin PibboStop, or tap PibboRide / "
          "Navigate to head there!",
          "Dekati dalam radius lokasi dengan GPS akurat untuk Check-In atau Putar PibboStop, atau ketuk PibboRide / "
          "Navigasi untuk menuju ke sana!"),
        HeaderCorner(1));
    CloseButton(frame, "CloseBtn", [] { CloseActive(); });
}

// Both kinds of body text are bold and share the tighter line spacing; the flag picks only the
// heading or the body style.
Node& PibboLocationDetailModal::BodyLabel(Node& parent, std::string name, std::string text, float size, Color color,
                                          bool heading)
{
    TextStyle style = Bold(heading ? HeadingStyle(size, color) : BodyStyle(size, color));
    style.lineSpacing = LineSpacing;
    return Ui::Label(parent, std::move(name), std::move(text), style).GetNode();
}

void PibboLocationDetailModal::BuildBody(Node& card)
{
    // The bottom inset leaves room for the action bar: its height of MinTouchSize with one gap
    // below and one above, so the last lines can scroll clear of the buttons.
    Node& body = Ui::Scroll(card, "InfoScroll", {.spacing = Gap, .padding = {Gap, Gap, Gap, Gap}},
                            Ui::Span({0, 0}, {1, 1 - PhotoShare}, {Gap, MinTouchSize + 2 * Gap}, {-Gap, -Gap}))
                     .Content();
    BodyLabel(body, "Title", Text::IsBlank(_payload.Name) ? "PibboGo Location" : _payload.Name, 44, NavyInk, true);
    BodyLabel(body, "InfoLine", InfoLine(_payload, _hasValidGps, _distance), 36, MintInk, true);
    if (!Text::IsBlank(_payload.Description))
        BodyLabel(body, "Description", _payload.Description, 36, DescriptionInk, false);
    BuildFacts(body);
    BuildVoucher(body);
}

// The lines are gathered before the card is made, so a place without facts gets no empty box. The
// city stands in only when there is no address.
void PibboLocationDetailModal::BuildFacts(Node& body)
{
    std::vector<std::string> facts;
    if (!Text::IsBlank(_payload.AddressLine))
        facts.push_back(T("Address: ", "Alamat: ") + _payload.AddressLine);
    else if (!Text::IsBlank(_payload.City))
        facts.push_back(T("City: ", "Kota: ") + _payload.City);
    if (!Text::IsBlank(_payload.OpeningHours))
        facts.push_back(T("Hours: ", "Jam Buka: ") + _payload.OpeningHours);
    if (!Text::IsBlank(_payload.SponsorName))
        facts.push_back("Partner / Sponsor: " + _payload.SponsorName);
    if (!Text::IsBlank(_payload.ContactPhone))
        facts.push_back(T("Contact: ", "Kontak: ") + _payload.ContactPhone);
    if (facts.empty())
        return;

    Node& card = Card(body, "FactsCard", {.color = SoftRowBg, .outline = 0});
    // The index gives the nodes distinct names, Fact0, Fact1 and so on, in the order gathered
    // above.
    for (std::size_t i = 0; i < facts.size(); ++i)
        BodyLabel(card, "Fact" + std::to_string(i), facts[i], 36, NavyInk, false);
    // Text of any kind brings up the button; whether it is a web address is tested in OpenWebsite
    // when it is tapped.
    if (!Text::IsBlank(_payload.WebsiteUrl))
        OnTap(PlushButton(card, "WebsiteBtn", T("OPEN WEBSITE >", "BUKA WEBSITE >"), SkyPrimary,
                          {.textColor = Color::White}),
              [this] { OpenWebsite(); });
}

void PibboLocationDetailModal::BuildVoucher(Node& body)
{
    // This test is what lets CopyVoucher use the code without checking it.
    if (Text::IsBlank(_payload.VoucherCode))
        return;
    Node& card = Card(body, "VoucherCard", {.color = HoneyTint, .outline = 0});
    BodyLabel(card, "VoucherLine", T("PROMO VOUCHER: ", "VOUCHER PROMO: ") + _payload.VoucherCode, 38, NavyInk, true);
    OnClick(PlushButton(card, "CopyVoucherBtn", T("COPY VOUCHER CODE", "SALIN KODE VOUCHER"), SunnyGold),
            [this] { CopyVoucher(); });
}

// The first button names what a press would do, or what is still lacking. In range it reads "Spin
// Stop" or "Check-In"; out of range with an allowed radius of 50 it reads "<= 50m", except that a
// check-in place without a valid fix asks for GPS.
void PibboLocationDetailModal::BuildActionBar(Node& card)
{
    Node& bar = ButtonRow(card, "ActionBar");
    Ui::RectOf(bar).Place(Ui::BottomBand(MinTouchSize, Gap, Gap, Gap));

    const bool spins = _payload.CanSpinPibboStop;
    // Uses the widened radius that the range test applies, so the number shown is the one that
    // counts.
    const std::string limit = "<= " + std::to_string(RoundedMeters(_allowedRadius)) + "m";
    std::string label = limit;
    if (_inRange)
        label = spins ? T("Spin Stop", "Putar Pos") : T("Check-In", "Cek In");
    else if (!spins && !_hasValidGps)
        label = T("Need GPS", "Butuh GPS");
    // Out of range the button only looks muted and still takes presses, so that PrimaryAction can
    // tell the player why nothing happens.
    OnClick(PlushButton(bar, "PrimaryActBtn", label, _inRange ? MintAccent : SoftRowBg), [this] { PrimaryAction(); });
    OnClick(PlushButton(bar, "RideHereBtn", "PIBBORIDE", SunnyGold), [this] { RideHere(); });
    OnClick(PlushButton(bar, "NavigateBtn", T("NAVIGATE", "NAVIGASI"), SkyPrimary, {.textColor = Color::White}),
            [this] { Navigate(); });
}
} // namespace ZuviQuest::UI
