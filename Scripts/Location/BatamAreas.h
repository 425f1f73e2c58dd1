#pragma once

#include <span>

namespace ZuviQuest::Location
{
/// A village for which the weather agency publishes a forecast.
struct BmkgAreaEntry
{
    const char* Adm4;      ///< The agency's code.
    const char* Kecamatan; ///< The district.
    const char* Desa;      ///< The village.
    double Lat;
    double Lon;
};

/// The villages of Batam. Of two that are equally near, the earlier is chosen.
std::span<const BmkgAreaEntry> BatamAreas();
} // namespace ZuviQuest::Location
