/*
 * Resamples, flips and alters pictures in memory on the CPU. Scaling first works out, once per
 * axis, which source pixels each target column and row blends and how strongly. Each target pixel
 * then combines one column entry with one row entry.
 */
#include "Engine/Render/Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{
namespace
{

/// The run of source pixels that one target pixel blends along one axis.
struct Taps
{
    int First = 0;
    std::vector<float> Weights;
};

/// A tent filter that widens as the picture shrinks, so that every source pixel counts.
std::vector<Taps> TentFilter(int sourceSize, int targetSize)
{
    const float step = static_cast<float>(sourceSize) / targetSize;
    // At least 1, so that enlarging still blends neighbouring pixels. Going from 4 pixels to 2,
    // step and radius are 2 and the first centre is 0.5: sources 0, 1 and 2 weigh 0.75, 0.75 and
    // 0.25 before the division.
    const float radius = std::max(step, 1.0f);
    std::vector<Taps> filter(targetSize);
    for (int i = 0; i < targetSize; ++i)
    {
        const float centre = (i + 0.5f) * step - 0.5f;
        const int last = std::min(sourceSize - 1, static_cast<int>(std::floor(centre + radius)));
        auto& taps = filter[i];
        taps.First = std::max(0, static_cast<int>(std::ceil(centre - radius)));
        float total = 0;
        for (int source = taps.First; source <= last; ++source)
            total += taps.Weights.emplace_back(std::max(0.0f, 1 - std::abs(source - centre) / radius));
        // Brings the sum to 1, also where the picture's edge cuts taps off.
        for (auto& weight : taps.Weights)
            weight /= total;
    }
    return filter;
}

Color32 Blend(const Bitmap& source, const Taps& columns, const Taps& rows)
{
    float red = 0, green = 0, blue = 0, alpha = 0;
    int y = rows.First;
    for (const float rowWeight : rows.Weights)
    {
        const Color32* pixel = &source.At(columns.First, y++);
        for (const float columnWeight : columns.Weights)
        {
            // Colour counts by its alpha, so the hidden colour of transparent pixels does not
            // bleed in; dividing by the summed alpha undoes the factor.
            const float weight = rowWeight * columnWeight * pixel->A;
            red += weight * pixel->R;
            green += weight * pixel->G;
            blue += weight * pixel->B;
            alpha += weight;
            ++pixel;
        }
    }
    if (alpha <= 0)
        return {0, 0, 0, 0};
    const auto byte = [](float value) { return static_cast<uint8_t>(std::min(value + 0.5f, 255.0f)); };
    return {byte(red / alpha), byte(green / alpha), byte(blue / alpha), byte(alpha)};
}

} // namespace

Bitmap::Bitmap(int width, int height, Color32 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(static_cast<size_t>(_width) * _height, fill)
{}

Bitmap Bitmap::Scaled(int width, int height) const
{
    // An empty source has no pixels to weigh, so the result is transparent black, or empty when a
    // requested side is 0 or less.
    if (IsEmpty() || width <= 0 || height <= 0)
        return {width, height};
    const auto columns = TentFilter(_width, width);
    const auto rows = TentFilter(_height, height);
    return Generate(width, height, [&](int x, int y) { return Blend(*this, columns[x], rows[y]); });
}

void Bitmap::FlipRows()
{
    if (IsEmpty())
        return;
    // With an odd height the middle row stays put.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + _width, &At(0, _height - 1 - y));
}

void Bitmap::MakeOpaque()
{
    for (auto& pixel : _pixels)
        pixel.A = 255;
}

} // namespace Engine
