#pragma once

#include <string>

namespace ZuviQuest::Core
{
/// A built-in place to ride to.
struct PibboLocationPreset
{
    std::string Id;
    std::string Name;
    /// "Batam • ID" and the like.
    std::string Area;
    double Lat = 0;
    double Lon = 0;
};
} // namespace ZuviQuest::Core
