// The built-in destinations and demonstration items, and distances between points of the globe.

#include "Scripts/Core/Commerce/PibboCommercePlaces.h"

#include <algorithm>
#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
// Answers questions about places from fixed tables held in the program, with no server call.
// `RideDestinationsNear` and `NearestPreset` both walk the destination table in its own order and
// measure through `HaversineKm`, so a changed coordinate or row order changes their answers. Both
// tables are function-local statics, built on first use and constant afterwards, so the references
// handed out stay valid until the program ends.
constexpr double EarthDiameterKm = 12'742;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180;
} // namespace

const std::array<PibboLocationPreset, 6>& PibboCommercePlaces::BatamDestinations()
{
    // Row order counts: nearby destinations are listed in it, and it settles ties in
    // `NearestPreset`.
    static const std::array<PibboLocationPreset, 6> presets{{
        {"megamall", "Mega Mall Batam Centre", "Batam • ID", 1.12919, 104.05599},
        {"harbourbay", "Harbour Bay Ferry Terminal", "Batam • ID", 1.1533, 103.99673},
        {"grandbatam", "Grand Batam Mall", "Nagoya • ID", 1.13534, 104.0078},
        {"hangnadim", "Hang Nadim Airport", "Nongsa • ID", 1.12317, 104.11541},
        {"orchard", "Orchard Central Plaza", "Singapore • SG", 1.3007, 103.8396},
        {"shibuya", "Shibuya Crossing Hub", "Tokyo • JP", 35.6595, 139.7004},
    }};
    return presets;
}

const std::array<PartnerCatalogItem, 4>& PibboCommercePlaces::PartnerCatalog()
{
    static const std::array<PartnerCatalogItem, 4> items = [] {
        // Prices are in KUSD units, a million to one KUSD, so 3'500'000 is 3.50 KUSD.
        const auto item = [](std::string id, std::string store, std::string wallet, std::string name,
                             JastipDimensionClass size, std::int64_t price) {
            PartnerCatalogItem entry;
            entry.Id = std::move(id);
            entry.StoreName = std::move(store);
            entry.MerchantWalletShort = std::move(wallet);
            entry.ItemName = std::move(name);
            entry.DefaultSize = size;
            entry.PriceKusdUnits = price;
            return entry;
        };
        using enum JastipDimensionClass;
        return std::array<PartnerCatalogItem, 4>{
            item("p_matcha", "PibboShop Plaza (Partner)", "kv1merch...a91c", "Matcha Pibbo Gift Box (6pcs)", Small_S,
                 3'500'000),
            item("p_boba", "PibboCafe Harbour (Partner)", "kv1cafe...7b02", "2x Brown Sugar Pibbo Latte", Small_S,
                 4'200'000),
            item("p_bakery", "Artisan Bakery Hub (Partner)", "kv1bake...3f88", "Family Croissant & Cake Pack", Medium_M,
                 9'500'000),
            item("p_grocer", "FreshMart Express (Partner)", "kv1mart...e412", "Weekly Grocery Crate (12kg)", Large_L,
                 22'000'000),
        };
    }();
    return items;
}

std::vector<PibboLocationPreset> PibboCommercePlaces::RideDestinationsNear(double lat, double lon)
{
    // From Batam the Singapore entry, about 31 km away, is within reach and the Tokyo one is not.
    // The list is empty when nothing is in range.
    std::vector<PibboLocationPreset> near;
    for (const PibboLocationPreset& preset : BatamDestinations())
        if (HaversineKm(lat, lon, preset.Lat, preset.Lon) <= MaxRideStraightKm)
            near.push_back(preset);
    return near;
}

std::optional<PibboLocationPreset> PibboCommercePlaces::NearestPreset(double lat, double lon, double maxMeters)
{
    // "At most" lets a later preset at the same distance win.
    double limit = maxMeters / 1000;
    std::optional<PibboLocationPreset> nearest;
    for (const PibboLocationPreset& preset : BatamDestinations())
    {
        const double distance = HaversineKm(lat, lon, preset.Lat, preset.Lon);
        if (distance <= limit)
        {
            // The limit shrinks to each match. With 5,000 m it starts at 5 km; a preset 3.2 km
            // away lowers it to 3.2, and one at 4 km is then passed over.
            nearest = preset;
            limit = distance;
        }
    }
    return nearest;
}

double PibboCommercePlaces::HaversineKm(double lat1, double lon1, double lat2, double lon2)
{
    const double a = std::sin((lat2 - lat1) * DegreesToRadians / 2);
    const double d = std::sin((lon2 - lon1) * DegreesToRadians / 2);
    // `h` is the squared sine of half the angle between the points.
    const double h = a * a + std::cos(lat1 * DegreesToRadians) * std::cos(lat2 * DegreesToRadians) * d * d;
    // Rounding can lift the root just above 1 for opposite points, where `asin` would give NaN.
    // With 1.0 as first argument, `std::min` also turns a NaN root into 1, so a NaN coordinate
    // counts as about 20,015 km away and matches no ordinary range.
    return EarthDiameterKm * std::asin(std::min(1.0, std::sqrt(h)));
}
} // namespace ZuviQuest::Core
