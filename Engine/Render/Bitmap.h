#pragma once

#include "Engine/Render/Color32.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/// A picture in memory: 8-bit RGBA, straight alpha, row 0 at the bottom. A plain value, usable on any thread.
class Bitmap
{
public:
    /// `Decode` refuses anything larger, before it allocates.
    static constexpr int MaxSide = 8192;
    static constexpr int64_t MaxPixels = 32 << 20;

    Bitmap() = default;
    /// Negative sizes count as 0.
    Bitmap(int width, int height, Color32 fill = {});

    /// A picture whose pixel (x, y) is `colorAt(x, y)`, a `Color` or a `Color32`.
    template <class ColorAt>
    static Bitmap Generate(int width, int height, ColorAt colorAt)
    {
        Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.At(x, y) = Color32(colorAt(x, y));
        return bitmap;
    }

    /// Reads a PNG or JPEG file's bytes; empty when they are neither, corrupt or too large.
    static std::optional<Bitmap> Decode(std::string_view bytes, int64_t maxPixels = MaxPixels);
    /// The width and height that `Decode` would give, from the file's header alone; empty when the bytes are neither
    /// format, or the picture is too large. A corrupt body shows only when it is decoded.
    static std::optional<std::array<int, 2>> ReadSize(std::string_view bytes, int64_t maxPixels = MaxPixels);

    /// File bytes; empty for an empty picture. JPEG drops alpha, and its quality runs from 1 to 100.
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 90) const;
    /// False when the file could not be written.
    bool SavePng(const std::filesystem::path& file) const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsEmpty() const { return _pixels.empty(); }

    /// The position must lie inside the picture.
    Color32& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Color32& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    std::span<Color32> Pixels() { return _pixels; }
    std::span<const Color32> Pixels() const { return _pixels; }

    /// A smoothly resampled copy, without aliasing when it shrinks and without fringes at transparent edges.
    Bitmap Scaled(int width, int height) const;
    void FlipRows();
    /// Sets every alpha to 255.
    void MakeOpaque();

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

} // namespace Engine
