#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Engine
{
/// Whether the first N bytes at `a` and at `b` are the same, compared in line a word at a time.
template <std::size_t N>
bool SameBytes(const void* a, const void* b)
{
    const auto* left = static_cast<const unsigned char*>(a);
    const auto* right = static_cast<const unsigned char*>(b);
    std::uint64_t differ = 0;
    std::size_t at = 0;
    for (; at + 8 <= N; at += 8)
    {
        std::uint64_t x, y;
        std::memcpy(&x, left + at, 8);
        std::memcpy(&y, right + at, 8);
        differ |= x ^ y;
    }
    for (; at + 4 <= N; at += 4)
    {
        std::uint32_t x, y;
        std::memcpy(&x, left + at, 4);
        std::memcpy(&y, right + at, 4);
        differ |= x ^ y;
    }
    for (; at < N; ++at)
        differ |= std::uint64_t(left[at] ^ right[at]);
    return differ == 0;
}

/// Whether two plain values hold the same bytes, which a part handed on by a rebuild asks of what it is given. For
/// floats it is stricter than ==, and so always safe to read as "unchanged": -0 and 0 differ, and a NaN matches itself.
/// The type must have no padding.
template <class T>
bool SameBits(const T& a, const T& b)
{
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_destructible_v<T>);
    return SameBytes<sizeof(T)>(&a, &b);
}
} // namespace Engine
