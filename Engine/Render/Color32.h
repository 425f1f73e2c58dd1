#pragma once

#include "Engine/Core/Color.h"

namespace Engine
{

/// A colour in four bytes, as pixels and vertices store it.
struct Color32
{
    std::uint8_t R = 0, G = 0, B = 0, A = 0;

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
