#pragma once

#include "Engine/Core/Color.h"

namespace Engine
{

/// A colour in four bytes, as pixels and vertices store it. Plain bytes, so that arrays of it are made and copied in
/// bulk: `Color32{}` is transparent black, and one made without braces holds nothing in particular.
struct Color32
{
    std::uint8_t R, G, B, A;

    constexpr Color32() = default;
    /// Each channel is 0..255.
    constexpr Color32(int r, int g, int b, int a = 255)
        : R(std::uint8_t(r)), G(std::uint8_t(g)), B(std::uint8_t(b)), A(std::uint8_t(a))
    {}
    constexpr Color32(const Color& color)
        : R(ChannelToByte(color.R)), G(ChannelToByte(color.G)), B(ChannelToByte(color.B)), A(ChannelToByte(color.A))
    {}

    bool operator==(const Color32&) const = default;
};

} // namespace Engine
