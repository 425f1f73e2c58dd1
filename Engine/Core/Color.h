#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
/// Hue, saturation and value, each 0..1.
struct Hsv
{
    float H = 0, S = 0, V = 0;
};

/// A gamma-space colour with straight alpha. Channels are 0..1 but may exceed that, as emission does.
struct Color
{
    float R = 0, G = 0, B = 0, A = 1;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255)
    {
        return {float(r) / 255, float(g) / 255, float(b) / 255, float(a) / 255};
    }
    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb) { return FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }
    /// From "#RGB", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);
    static Color FromHsv(Hsv hsv, float alpha = 1);

    Hsv ToHsv() const;
    /// "RRGGBB" in upper case.
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    /// The operators work on all four channels.
    constexpr Color operator*(float k) const { return {R * k, G * k, B * k, A * k}; }
    constexpr Color operator*(Color o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
    constexpr Color operator+(Color o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
    constexpr Color operator-(Color o) const { return {R - o.R, G - o.G, B - o.B, A - o.A}; }
    bool operator==(const Color&) const = default;

    static const Color White, Black, Clear;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

constexpr Color LerpUnclamped(Color from, Color to, float t)
{
    return from + (to - from) * t;
}

constexpr Color Lerp(Color from, Color to, float t)
{
    return LerpUnclamped(from, to, t < 0 ? 0 : t > 1 ? 1 : t);
}

/// A channel as 0..255, rounded and clamped.
constexpr std::uint8_t ChannelToByte(float channel)
{
    return channel >= 1 ? 255 : channel > 0 ? std::uint8_t(channel * 255 + 0.5f) : 0;
}
} // namespace Engine
