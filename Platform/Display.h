#pragma once

#include <cstdint>

namespace Platform
{
/// The refresh rate of the screen's current mode as a ratio, e.g. 60000/1001.
struct RefreshRate
{
    std::uint32_t Numerator = 0;
    std::uint32_t Denominator = 1;
};

/// The device's screen.
class Display
{
public:
    virtual ~Display() = default;

    virtual RefreshRate CurrentRefreshRate() const = 0;
};
} // namespace Platform
