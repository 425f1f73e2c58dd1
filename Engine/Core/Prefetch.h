#pragma once

#include <cstddef>

namespace Engine
{
/// Asks the processor to bring the `bytes` from `address` on into its caches. A loop over objects spread about the
/// heap asks for those of a few steps ahead, so that their cache misses overlap instead of following one another.
inline void Prefetch(const void* address, std::size_t bytes = 64)
{
    constexpr std::size_t line = 64;
    for (std::size_t offset = 0; offset < bytes; offset += line)
        __builtin_prefetch(static_cast<const char*>(address) + offset);
}
} // namespace Engine
