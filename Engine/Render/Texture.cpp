#include "Engine/Render/Texture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Services.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Resources.h"

#include <algorithm>
#include <map>

namespace Engine
{
namespace
{

struct LoadedTextures
{
    std::map<std::string, TexturePtr, std::less<>> ByPath;
};

Bitmap Premultiplied(Bitmap bitmap)
{
    for (auto& pixel : bitmap.Pixels())
    {
        if (pixel.A == 255)
            continue;
        pixel.R = static_cast<uint8_t>((pixel.R * pixel.A + 127) / 255);
        pixel.G = static_cast<uint8_t>((pixel.G * pixel.A + 127) / 255);
        pixel.B = static_cast<uint8_t>((pixel.B * pixel.A + 127) / 255);
    }
    return bitmap;
}

/// The next smaller mipmap level of premultiplied pixels: each pixel the plain mean of the 2 × 2 it covers, as the
/// GPU would make it. An odd last row or column is left out, and a side of 1 stays 1.
Bitmap HalfSize(const Bitmap& level)
{
    const int width = std::max(1, level.Width() / 2);
    const int height = std::max(1, level.Height() / 2);
    const int lastX = level.Width() - 1;
    const int lastY = level.Height() - 1;
    return Bitmap::Generate(width, height, [&](int x, int y) {
        const int left = std::min(2 * x, lastX), right = std::min(2 * x + 1, lastX);
        const int bottom = std::min(2 * y, lastY), top = std::min(2 * y + 1, lastY);
        const Color32 corners[] = {level.At(left, bottom), level.At(right, bottom), level.At(left, top),
                                   level.At(right, top)};
        const auto mean = [&corners](uint8_t Color32::* channel) {
            int sum = 2;
            for (const Color32& corner : corners)
                sum += corner.*channel;
            return static_cast<uint8_t>(sum / 4);
        };
        return Color32{mean(&Color32::R), mean(&Color32::G), mean(&Color32::B), mean(&Color32::A)};
    });
}

/// Uploads every level down to 1 × 1. The driver could make them itself, but a software one compiles shaders for
/// that, which costs far more than the averaging.
void UploadMipmaps(Bitmap level)
{
    for (int index = 1; level.Width() > 1 || level.Height() > 1; ++index)
    {
        level = HalfSize(level);
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.Width(), level.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.Pixels().data());
    }
}

void ApplySampling(const TextureOptions& options)
{
    const GLint filter = options.Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = options.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.Mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace

TexturePtr Texture::Create(Bitmap pixels, TextureOptions options)
{
    return std::make_shared<Texture>(std::move(pixels), std::move(options));
}

TexturePtr Texture::Load(std::string_view path)
{
    auto& loaded = Static<LoadedTextures>().ByPath;
    if (const auto found = loaded.find(path); found != loaded.end())
        return found->second;

    const auto bytes = Resources::Read(path, {".png", ".jpg"});
    if (!bytes)
        return nullptr;
    auto pixels = Bitmap::Decode(*bytes);
    if (!pixels)
    {
        Log::Warning("[Texture] The resource {} is not a readable picture.", path);
        return nullptr;
    }
    const std::string name(path.substr(path.rfind('/') + 1));
    return loaded[std::string(path)] = Create(std::move(*pixels), {.Name = name, .Mipmaps = true});
}

Texture::Texture(Bitmap pixels, TextureOptions options)
    : _pixels(std::move(pixels)), _options(std::move(options)), _width(_pixels.Width()), _height(_pixels.Height())
{}

Texture::~Texture()
{
    if (_handle)
        glDeleteTextures(1, &_handle);
}

void Texture::SetPixels(Bitmap pixels)
{
    _pixels = std::move(pixels);
    _width = _pixels.Width();
    _height = _pixels.Height();
    _isUploaded = false;
    _isOpaque.reset();
}

Bitmap& Texture::EditPixels()
{
    _isUploaded = false;
    _isOpaque.reset();
    return _pixels;
}

bool Texture::IsOpaque() const
{
    if (!_isOpaque)
        _isOpaque = !_pixels.IsEmpty() &&
                    std::ranges::all_of(_pixels.Pixels(), [](const Color32& pixel) { return pixel.A == 255; });
    return *_isOpaque;
}

void Texture::Bind(int unit)
{
    if (!_handle)
        glGenTextures(1, &_handle);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _handle);
    if (!_isUploaded)
        Upload();
}

void Texture::Upload()
{
    auto pixels = Premultiplied(_pixels);
    const Gl::Timed timed;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.IsEmpty() ? nullptr : pixels.Pixels().data());
    ApplySampling(_options);
    if (_options.Mipmaps && !pixels.IsEmpty())
        UploadMipmaps(std::move(pixels));
    _isUploaded = true;
}

} // namespace Engine
