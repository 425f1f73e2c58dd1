/*
 * Builds and refreshes the tracker's pill in the top HUD. ShowPill builds it under the HUD's
 * layout root when there is none and otherwise just shows it again; RefreshPill writes the name,
 * distance and direction into it, and its buttons lead to BookRide and StopTracking. BuildPill
 * sets all the label and button references together, so RefreshPill takes a live _hudPillRoot as
 * the sign that they exist.
 */
#include "Scripts/Map/PibboGpsTrackerSystem.h"

#include "Engine/Core/Format.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboSoftIconPop.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr int Radius = 32;
constexpr float Height = 144;

/// Indonesian, in every language.
std::string_view CompassSector(double degrees)
{
    constexpr std::string_view Sectors[] = {"U", "TL", "T", "TG", "S", "BD", "B", "BL"};
    // The inner fmod leaves a value between -360 and 360 and the outer one brings it into 0 to
    // 360, so -90 becomes 270.
    const double turned = std::fmod(std::fmod(degrees, 360) + 360, 360);
    // Adding half a sector centres each name on its direction: 350 gives 372.5 / 45, cut to 8, and
    // % 8 wraps that to "U". NaN takes index 0, since casting it to int would be undefined.
    return Sectors[std::isfinite(turned) ? static_cast<int>((turned + 22.5) / 45) % 8 : 0];
}

std::string DistanceText(double meters)
{
    // 1500 reads "1.5 km"; anything under a metre reads as 1 m.
    return meters >= 1000 ? Format("{0:F1} km", meters / 1000) : Format("{0:0} m", std::max(meters, 1.0));
}

UiLabel& AddLine(Node& pill, std::string name, std::string text, const TextStyle& style, float bottom, float top)
{
    // The right inset of 368 keeps the text clear of the ride button, which reaches 176 + 168 =
    // 344 in from the right edge.
    return Ui::Label(pill, std::move(name), std::move(text), Bold(SingleLine(style)),
                     {.place = Ui::Span({0, bottom}, {1, top}, {60, 0}, {-368, 0})});
}

Button& AddButton(Node& pill, std::string name, std::string label, Color fill, Color ink, float right, float width)
{
    const ButtonOptions look{.textColor = ink,
                             .fontSize = 48,
                             .bold = true,
                             .radius = Radius,
                             .outline = 2.5f,
                             .lip = 0,
                             .bounce = false,
                             .labelName = "L"};
    Button& button = PlushButton(pill, std::move(name), std::move(label), fill, look,
                                 {.place = Ui::Pinned(Anchor::Right, {-right, 0}, {width, Height})});
    button.GetNode().Add<PibboSoftIconPop>();
    return button;
}
} // namespace

void PibboGpsTrackerSystem::ShowPill()
{
    MapHudPanels* hud = FindFirst<MapHudPanels>();
    if (!_hudPillRoot && hud && hud->LayoutRoot)
        BuildPill(*hud->LayoutRoot);
    if (!_hudPillRoot)
        return;
    _hudPillRoot->SetActive(true);
    if (hud)
        hud->RegisterTrackerPill(_hudPillRoot.Get());
}

void PibboGpsTrackerSystem::BuildPill(Node& layoutRoot)
{
    const SpritePtr back = UiSprites::RoundedGradient(Radius, PearlTop, {0.9f, 0.99f, 0.95f, 0.98f}, true);
    Node& pill = Panel(layoutRoot, "PibboGpsTrackerHudPill",
                       {.color = Color::White, .outline = 3.5f, .sprite = back, .hit = false},
                       {.place = Ui::Pinned(Anchor::Top, {}, {1008, Height})})
                     .GetNode();
    _hudPillRoot = pill;
    Panel(pill, "Dot", {.color = MintAccent, .radius = 12, .hit = false},
          {.place = Ui::Pinned(Anchor::Left, {20, 0}, {24, 24})});
    _hudTitleTxt = AddLine(pill, "Title", _targetName, HeadingStyle(42), 0.52f, 0.94f);
    // A placeholder: StartTracking calls RefreshPill straight after ShowPill and overwrites it.
    _hudDistTxt = AddLine(pill, "Dist", "22 m  •  SW", BodyStyle(36, JadeInk), 0.08f, 0.48f);

    Button& ride = AddButton(pill, "RideBtn", T("Ride", "Ojek"), SunnyGold, NavyInk, 176, 168);
    _rideBtnObj = OnTap(ride, Guarded([this] { BookRide(); })).GetNode();
    OnTap(AddButton(pill, "StopBtn", "X", CoralPop, Color::White, 8, 144), StopTracking);
}

void PibboGpsTrackerSystem::SetPillShown(bool shown) const
{
    if (_hudPillRoot)
        _hudPillRoot->SetActive(shown);
    // Comes after the switch above, so the HUD lays out its top with the pill's new state.
    if (MapHudPanels* hud = FindFirst<MapHudPanels>())
        hud->ApplyTopHudLayout();
}

void PibboGpsTrackerSystem::RefreshPill(const Course& course) const
{
    if (!_hudPillRoot)
        return;
    // Only a friend target offers a ride; TrackPibboRide sets the mode that hides the button.
    _rideBtnObj->SetActive(!_isRideMode);
    _hudTitleTxt->SetText(_targetName);
    _hudDistTxt->SetText(Format("{0}  •  {1}", DistanceText(course.Meters), CompassSector(course.BearingDegrees)));
}

void PibboGpsTrackerSystem::BookRide() const
{
    // The label shows four decimals, steps of about 11 m in latitude, while the numbers passed
    // beside it keep full precision.
    PibboCommerceHubModal::ShowToDestination(Format("{0} ({1:F4}, {2:F4})", _targetName, TargetLat(), TargetLon()),
                                             TargetLat(), TargetLon());
}
} // namespace ZuviQuest::Map
