#pragma once

#include "Engine/Render/Bitmap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

enum class TextureFilter
{
    Bilinear,
    Point
};
enum class TextureWrap
{
    Clamp,
    Repeat
};

struct TextureOptions
{
    std::string Name;
    TextureFilter Filter = TextureFilter::Bilinear;
    TextureWrap Wrap = TextureWrap::Clamp;
    bool Mipmaps = false;
};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture that can be drawn. It keeps its pixels in memory and reaches the GPU only when it is first drawn, so
/// making, changing and dropping one needs no graphics context. Whatever shows it shares it.
///
/// `Pixels` has straight alpha; the GPU's copy is premultiplied, so filtering leaves no fringes.
class Texture
{
public:
    static TexturePtr Create(Bitmap pixels, TextureOptions options = {});
    /// The PNG or JPEG resource at `path` (no extension), mipmapped and shared per world; null when missing or not a
    /// picture. Only its size is read at once: the pixels are decoded when they are first read or drawn.
    static TexturePtr Load(std::string_view path);
    /// Starts decoding the PNG or JPEG resources at `paths` on a thread of their own, for the next `Load` of each to
    /// take over, in whichever world. For what a program's first frame shows, while its window opens.
    static void Prefetch(std::vector<std::string> paths);

    Texture(Bitmap pixels, TextureOptions options);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    const std::string& Name() const { return _options.Name; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Empty for the texture of a `RenderTarget`, which has `ReadPixels`.
    const Bitmap& Pixels() const;
    /// Replaces the picture, at any size.
    void SetPixels(Bitmap pixels);
    /// For changing pixels, not the size, before the next draw.
    Bitmap& EditPixels();
    /// Whether every pixel is fully opaque; false for the texture of a `RenderTarget`. Looks once per picture.
    bool IsOpaque() const;

    /// Engine use, while drawing: uploads what changed and binds the texture to a texture unit.
    void Bind(int unit = 0);

    /// A prefetched picture: its pixels, and what its upload sends, worked out beside them.
    struct Prepared
    {
        Bitmap Pixels;
        std::vector<Bitmap> Levels;
        bool IsOpaque = false;
    };

private:
    friend class RenderTarget;

    void Upload();
    void Decode() const;

    mutable Bitmap _pixels;
    /// The file whose pixels `_pixels` waits for; empty once decoded.
    mutable std::string _encoded;
    /// What the next upload sends, when worked out ahead; empty otherwise.
    std::vector<Bitmap> _levels;
    TextureOptions _options;
    int _width;
    int _height;
    unsigned _handle = 0;
    bool _isUploaded = false;
    mutable std::optional<bool> _isOpaque;
};

} // namespace Engine
