#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>
#include <iterator>

namespace Engine
{
/// A small seeded generator that gives the same sequence on every machine. Not for secrets.
class RandomSource
{
public:
    explicit RandomSource(std::uint64_t seed = 0) : _state(seed) {}

    std::uint64_t Bits();
    /// In [0, 1).
    float Value();
    double Double();
    float Range(float min, float max);
    /// In [min, end); `min` when that is empty.
    int Int(int min, int end);

private:
    std::uint64_t _state;
};

/// The current world's chance; see `RandomSource`.
namespace Random
{
RandomSource& Source();
float Value();
float Range(float min, float max);
int Int(int min, int end);

/// One element of a list that is not empty.
template <class List>
auto& Pick(List& list)
{
    return std::begin(list)[Int(0, int(std::size(list)))];
}
} // namespace Random
} // namespace Engine
