// Feeds arbitrary text to the polyline decoder, as the game server and the routing service send a ride's path, and
// measures and thins the path as the ride and its map line do.
#include "Engine/Tiles/Mercator.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using ZuviQuest::Core::PibboRideGeo;

namespace
{
/// The route renderer's most points.
constexpr int MaxLinePoints = 64;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int precision : {6, 5})
    {
        auto decoded = PibboRideGeo::DecodePolyline(text, precision);
        // What was read is written back the same.
        if (PibboRideGeo::DecodePolyline(PibboRideGeo::EncodePolyline(decoded, precision), precision) != decoded)
            std::abort();

        const auto path = std::make_shared<const std::vector<double>>(std::move(decoded));
        const double km = PibboRideGeo::PathLengthKm(*path);
        double lat = 0;
        double lon = 0;
        PibboRideGeo::PointAlongPath(*path, km / 2, lat, lon);
        static_cast<void>(PibboRideGeo::RemainingPathKm(*path, lat, lon));
        const auto thinned = PibboRideGeo::Downsample(path, MaxLinePoints);
        for (std::size_t i = 0; i + 1 < thinned->size(); i += 2)
        {
            static_cast<void>(Engine::Mercator::FromGeo({(*thinned)[i], (*thinned)[i + 1]}));
            double x = 0;
            double y = 0;
            PibboRideGeo::LatLonToWorldPx((*thinned)[i], (*thinned)[i + 1], 16, x, y);
        }
    }
    return 0;
}
