/*
 * Pins down the rules behind the location card: the info line, photo addresses and cropping, the
 * navigation link and the refusal of a check-in. The first three tests call the card's static
 * functions with fixed values; the last enters the map and shows real cards.
 */
#include "Engine/Core/Settings.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
using Card = PibboLocationDetailModal;

class LocationCardRules : public Journey
{};
} // namespace

TEST_F(LocationCardRules, WritesTheInfoLine)
{
    // Halves go to the even neighbour: 40.5 shows as 40, 12.5 as 12 and 999.5 as 1000. The last
    // stays in metres, because the switch to kilometres goes by the unrounded distance.
    const PibboLocationPayload point{.RadiusMeters = 40.5f, .RewardXp = 50};
    EXPECT_EQ(Card::InfoLine(point, true, 12.5f), "GPS: 12 m  •  Radius 40m  •  +50 XP");
    EXPECT_EQ(Card::InfoLine(point, true, 999.5f), "GPS: 1000 m  •  Radius 40m  •  +50 XP");
    EXPECT_EQ(Card::InfoLine(point, true, 1000), "GPS: 1.0 km  •  Radius 40m  •  +50 XP");
    EXPECT_EQ(Card::InfoLine(point, false, 10), "GPS: No GPS Fix  •  Radius 40m  •  +50 XP");
    // A negative distance counts as no fix, even when the flag says there is one.
    EXPECT_EQ(Card::InfoLine(point, true, -1), "GPS: No GPS Fix  •  Radius 40m  •  +50 XP");
    // A reward of 10 XP and one of Zuvi alone both show as +25 XP; no reward drops the tail.
    for (const auto& [xp, zuvi, tail] : {std::tuple{10, 0.0f, "  •  +25 XP"}, {0, 0.5f, "  •  +25 XP"}, {0, 0.0f, ""}})
        EXPECT_EQ(Card::InfoLine({.RadiusMeters = 40, .RewardZuvi = zuvi, .RewardXp = xp}, true, 3),
                  std::string("GPS: 3 m  •  Radius 40m") + tail);
}

TEST_F(LocationCardRules, ResolvesAndCropsPhotos)
{
    const std::string api = Settings::Text("api.baseUrl");
    // A photo path with a leading slash hangs off this origin, one without it off the portal.
    const std::string origin = api.substr(0, api.find("/api/v1"));
    EXPECT_EQ(Card::ResolvePhotoUrl("  https://cdn.example/a.jpg "), "https://cdn.example/a.jpg");
    EXPECT_EQ(Card::ResolvePhotoUrl("HTTPS://cdn.example/A.jpg"), "HTTPS://cdn.example/A.jpg");
    EXPECT_EQ(Card::ResolvePhotoUrl("/uploads/a.jpg"), origin + "/uploads/a.jpg");
    EXPECT_EQ(Card::ResolvePhotoUrl("uploads/a.jpg"), Settings::Text("web.portalBase") + "uploads/a.jpg");

    // The crop has a ratio of 1.65. At 2000 by 1000 it keeps 1.65 / 2 = 0.825 of the width, with
    // (1 - 0.825) / 2 = 0.0875 cut on each side. A square keeps its width and 1 / 1.65 = 0.606 of
    // its height.
    const Rect wide = Card::PhotoUvRect(2000, 1000);
    EXPECT_FLOAT_EQ(wide.X, 0.0875f);
    EXPECT_FLOAT_EQ(wide.Width, 0.825f);
    const Rect square = Card::PhotoUvRect(1000, 1000);
    EXPECT_NEAR(square.Height, 0.606f, 0.001f);
    EXPECT_FLOAT_EQ(square.X, 0);
    // A height of zero is taken as 1, which avoids a division by zero.
    EXPECT_EQ(Card::PhotoUvRect(100, 0), Card::PhotoUvRect(100, 1));
}

TEST_F(LocationCardRules, SearchesTheMapForThePlace)
{
    EXPECT_TRUE(Card::NavigateUrl({.Latitude = 1.126184, .Longitude = 104.046382})
                    .ends_with("/maps/search/?api=1&query=1.126184,104.046382"));
    // The address goes before the name, and a place with neither searches for PibboGo.
    EXPECT_TRUE(Card::NavigateUrl({.Name = "N", .AddressLine = "Jl. Engku Putri 1"})
                    .ends_with("query=Jl.%20Engku%20Putri%201"));
    EXPECT_TRUE(Card::NavigateUrl({.Name = "Kopi & Co"}).ends_with("query=Kopi%20%26%20Co"));
    EXPECT_TRUE(Card::NavigateUrl({}).ends_with("query=PibboGo"));
}

TEST_F(LocationCardRules, GatesTheCheckinByFixAndCooldown)
{
    EnterMap();
    RunFor(2);
    // A landmark pin's card has no coordinates: no distance, and the pin's own radius in the label.
    Card::Show({.Id = "POI_x", .Name = "Pin", .RadiusMeters = 45});
    RunFor(0.5);
    ExpectText("GPS: No GPS Fix  •  Radius 45m");
    Tap("<= 45m");
    ExpectText("Move within 45 m");

    // An unreadable cooldown does not block: the tap gets past it to the next refusal. Without an
    // id, the key is built from the name.
    Prefs::SetString(Card::CooldownKey({.Name = "Kiosk"}), "soon");
    Card::Show({.Name = "Kiosk", .Latitude = 1.126184, .Longitude = 104.046382});
    RunFor(0.5);
    Tap("Check-In");
    ExpectText("Check-in unavailable here", 3);
    EXPECT_EQ(Card::CooldownKey({.Name = "Kiosk"}), "pibbogo.checkin.next.Kiosk");
}
} // namespace Testing
