#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine
{
/// The signed distance field of an anti-aliased coverage picture, `spread` pixels wider on every side: 128 on the
/// outline, falling by 128 / `spread` a pixel outward and rising as much inward, clamped to 0..255. Both are row by
/// row, `width` × `height` coverage in, (`width` + 2 `spread`) × (`height` + 2 `spread`) field out, in the same row
/// order. A pixel's coverage places the outline across it, half covered on the centre.
std::vector<std::uint8_t> DistanceField(std::span<const std::uint8_t> coverage, int width, int height, int spread);
} // namespace Engine
