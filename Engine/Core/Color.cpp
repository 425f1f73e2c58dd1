/*
 * Converts colours between hex text, hue-saturation-value and channels; text that is malformed in
 * any place gives no colour at all.
 */
#include "Engine/Core/Color.h"

#include "Engine/Core/Math.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace Engine
{
std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.starts_with('#'))
        return std::nullopt;
    text.remove_prefix(1);
    std::uint32_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value, 16).ptr != text.data() + text.size())
        return std::nullopt;
    switch (text.size())
    {
    // A short digit stands for itself written twice, which is 17 times its value: F gives 255 and
    // 8 gives 136, or 0x88.
    case 3: return FromBytes((value >> 8) * 17, (value >> 4 & 15) * 17, (value & 15) * 17);
    case 6: return Hex(value);
    case 8: return Hex(value >> 8).WithAlpha(float(value & 255) / 255);
    default: return std::nullopt;
    }
}

Color Color::FromHsv(Hsv hsv, float alpha)
{
    const auto channel = [&](float offset) {
        // For H = 1/3, k is 1 for red, 5 for green and 3 for blue, which at full saturation leaves
        // green alone.
        const float k = Repeat(offset + hsv.H * 6, 6);
        return hsv.V * (1 - hsv.S * Clamp01(std::min(k, 4 - k)));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Hsv Color::ToHsv() const
{
    const float value = std::max({R, G, B});
    const float range = value - std::min({R, G, B});
    // Both are divisors below. A grey therefore gets hue 0.
    if (range == 0 || value == 0)
        return {0, 0, value};
    const float sector = value == R ? (G - B) / range : value == G ? 2 + (B - R) / range : 4 + (R - G) / range;
    // Magenta has sector -1, which Repeat turns into hue 5/6.
    return {Repeat(sector / 6, 1), range / value, value};
}

std::string Color::ToHex() const
{
    return fmt::format("{:02X}{:02X}{:02X}", ChannelToByte(R), ChannelToByte(G), ChannelToByte(B));
}
} // namespace Engine
