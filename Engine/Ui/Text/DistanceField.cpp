#include "Engine/Ui/Text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
constexpr float Far = 1e20f;

/// Scratch rows for `SquaredDistances1d`, sized for the longest side.
struct Envelope
{
    explicit Envelope(int length)
        : Values(std::size_t(length)), Parabolas(std::size_t(length)), Bounds(std::size_t(length) + 1)
    {}

    std::vector<float> Values;
    std::vector<int> Parabolas;
    std::vector<float> Bounds;
};

/// Felzenszwalb and Huttenlocher's exact transform along one line: each entry becomes the least of every entry plus
/// its squared distance along the line. Linear in the line's length.
void SquaredDistances1d(float* line, int stride, int length, Envelope& scratch)
{
    float* values = scratch.Values.data();
    int* parabolas = scratch.Parabolas.data();
    float* bounds = scratch.Bounds.data();
    for (int q = 0; q < length; ++q)
        values[q] = line[q * stride];

    int k = 0;
    parabolas[0] = 0;
    bounds[0] = -Far;
    bounds[1] = Far;
    for (int q = 1; q < length; ++q)
    {
        float crossing = 0;
        do
        {
            const int r = parabolas[k];
            crossing = (values[q] - values[r] + float(q * q - r * r)) / float(2 * (q - r));
        } while (crossing <= bounds[k] && --k >= 0);
        ++k;
        parabolas[k] = q;
        bounds[k] = crossing;
        bounds[k + 1] = Far;
    }
    for (int q = 0, j = 0; q < length; ++q)
    {
        while (bounds[j + 1] < float(q))
            ++j;
        const float along = float(q - parabolas[j]);
        line[q * stride] = values[parabolas[j]] + along * along;
    }
}

/// Squared distances to the nearest seed, a seed being an entry below `Far`.
void SquaredDistances(std::vector<float>& grid, int width, int height)
{
    Envelope scratch(std::max(width, height));
    for (int x = 0; x < width; ++x)
        SquaredDistances1d(grid.data() + x, width, height, scratch);
    for (int y = 0; y < height; ++y)
        SquaredDistances1d(grid.data() + std::ptrdiff_t(y) * width, 1, width, scratch);
}
} // namespace

std::vector<std::uint8_t> DistanceField(std::span<const std::uint8_t> coverage, int width, int height, int spread)
{
    const int fieldWidth = width + 2 * spread;
    const int fieldHeight = height + 2 * spread;
    const std::size_t size = std::size_t(fieldWidth) * std::size_t(fieldHeight);
    // To the ink from outside, and to the blank from inside; the margin is blank.
    std::vector<float> toInk(size, Far);
    std::vector<float> toBlank(size, 0);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const float covered = float(coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)]) / 255;
            const std::size_t at = std::size_t(y + spread) * std::size_t(fieldWidth) + std::size_t(x + spread);
            // How far the pixel's centre lies outside the outline that crosses it.
            const float outside = 0.5f - covered;
            toInk[at] = covered == 0 ? Far : std::max(outside, 0.0f) * std::max(outside, 0.0f);
            toBlank[at] = covered == 1 ? Far : std::min(outside, 0.0f) * std::min(outside, 0.0f);
        }
    }
    SquaredDistances(toInk, fieldWidth, fieldHeight);
    SquaredDistances(toBlank, fieldWidth, fieldHeight);

    const float levelsPerPixel = 128.0f / float(spread);
    std::vector<std::uint8_t> field(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        const float distance = std::sqrt(toInk[i]) - std::sqrt(toBlank[i]);
        field[i] = std::uint8_t(std::clamp(std::lround(128 - distance * levelsPerPixel), 0L, 255L));
    }
    return field;
}
} // namespace Engine
