/*
 * Steps a 64-bit state by a fixed amount and scrambles it into each output, then shapes those bits
 * into floats, doubles and integers.
 */
#include "Engine/Core/Random.h"

#include "Engine/Core/Services.h"

namespace Engine
{
// SplitMix64.
std::uint64_t RandomSource::Bits()
{
    std::uint64_t z = _state += 0x9E3779B97F4A7C15;
    z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
    z = (z ^ z >> 27) * 0x94D049BB133111EB;
    return z ^ z >> 31;
}

float RandomSource::Value()
{
    // A float holds 24 bits exactly, so the largest result is 1 - 2^-24 and rounding never makes
    // it 1.
    return float(Bits() >> 40) * 0x1p-24f;
}

double RandomSource::Double()
{
    return double(Bits() >> 11) * 0x1p-53;
}

float RandomSource::Range(float min, float max)
{
    return LerpUnclamped(min, max, Value());
}

int RandomSource::Int(int min, int end)
{
    // Widened first, since the distance between two ints can overflow an int.
    const std::int64_t count = std::int64_t(end) - min;
    return count <= 0 ? min : int(min + std::int64_t(Bits() % std::uint64_t(count)));
}

RandomSource& Random::Source()
{
    return Service<RandomSource>();
}

float Random::Value()
{
    return Source().Value();
}

float Random::Range(float min, float max)
{
    return Source().Range(min, max);
}

int Random::Int(int min, int end)
{
    return Source().Int(min, end);
}

} // namespace Engine
