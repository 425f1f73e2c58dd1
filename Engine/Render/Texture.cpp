#include "Engine/Render/Texture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Services.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Resources.h"

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace Engine
{
namespace
{

struct LoadedTextures
{
    std::map<std::string, TexturePtr, std::less<>> ByPath;
};

/// Pictures that `Prefetch` decodes, each taken by the first `Load` of its path. They belong to the process, not to a
/// world, since they are begun before the first world exists.
struct Prefetched
{
    std::mutex Lock;
    std::map<std::string, std::future<std::optional<Bitmap>>, std::less<>> ByPath;

    static Prefetched& Get()
    {
        static Prefetched prefetched;
        return prefetched;
    }

    /// The decoded picture of `path`, waited for; none when nothing was prefetched there or it would not decode.
    std::optional<Bitmap> Take(std::string_view path)
    {
        std::unique_lock lock(Lock);
        const auto found = ByPath.find(path);
        if (found == ByPath.end())
            return std::nullopt;
        std::future<std::optional<Bitmap>> pixels = std::move(found->second);
        ByPath.erase(found);
        lock.unlock();
        return pixels.get();
    }
};

std::optional<Bitmap> ReadAndDecode(const std::string& path)
{
    const auto bytes = Resources::Read(path, {".png", ".jpg"});
    return bytes ? Bitmap::Decode(*bytes) : std::nullopt;
}

std::string NameOf(std::string_view path)
{
    return std::string(path.substr(path.rfind('/') + 1));
}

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
    // What would not decode early goes the usual way, which says why.
    if (auto pixels = Prefetched::Get().Take(path))
        return loaded[std::string(path)] = Create(std::move(*pixels), {.Name = NameOf(path), .Mipmaps = true});

    auto bytes = Resources::Read(path, {".png", ".jpg"});
    if (!bytes)
        return nullptr;
    const auto size = Bitmap::ReadSize(*bytes);
    if (!size)
    {
        Log::Warning("[Texture] The resource {} is not a readable picture.", path);
        return nullptr;
    }
    auto texture = Create({}, {.Name = NameOf(path), .Mipmaps = true});
    texture->_encoded = std::move(*bytes);
    texture->_width = (*size)[0];
    texture->_height = (*size)[1];
    return loaded[std::string(path)] = std::move(texture);
}

void Texture::Prefetch(std::vector<std::string> paths)
{
    std::vector<std::promise<std::optional<Bitmap>>> pictures(paths.size());
    {
        const std::scoped_lock lock(Prefetched::Get().Lock);
        for (std::size_t i = 0; i < paths.size(); ++i)
            Prefetched::Get().ByPath[paths[i]] = pictures[i].get_future();
    }
    // Detached, so that a program that ends at once need not wait for it.
    std::thread([paths = std::move(paths), pictures = std::move(pictures)]() mutable {
        for (std::size_t i = 0; i < paths.size(); ++i)
            pictures[i].set_value(ReadAndDecode(paths[i]));
    }).detach();
}

Texture::Texture(Bitmap pixels, TextureOptions options)
    : _pixels(std::move(pixels)), _options(std::move(options)), _width(_pixels.Width()), _height(_pixels.Height())
{}

Texture::~Texture()
{
    if (_handle)
        glDeleteTextures(1, &_handle);
}

void Texture::Decode() const
{
    if (_encoded.empty())
        return;
    auto pixels = Bitmap::Decode(_encoded);
    if (!pixels)
        Log::Warning("[Texture] The picture {} is corrupt.", _options.Name);
    // A corrupt one shows as clear, at the size that its header gave.
    _pixels = pixels ? std::move(*pixels) : Bitmap(_width, _height);
    _encoded = {};
}

const Bitmap& Texture::Pixels() const
{
    Decode();
    return _pixels;
}

void Texture::SetPixels(Bitmap pixels)
{
    _encoded = {};
    _pixels = std::move(pixels);
    _width = _pixels.Width();
    _height = _pixels.Height();
    _isUploaded = false;
    _isOpaque.reset();
}

Bitmap& Texture::EditPixels()
{
    Decode();
    _isUploaded = false;
    _isOpaque.reset();
    return _pixels;
}

bool Texture::IsOpaque() const
{
    if (!_isOpaque)
        _isOpaque = !Pixels().IsEmpty() &&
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
    auto pixels = Premultiplied(Pixels());
    const Gl::Timed timed;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.IsEmpty() ? nullptr : pixels.Pixels().data());
    ApplySampling(_options);
    if (_options.Mipmaps && !pixels.IsEmpty())
        UploadMipmaps(std::move(pixels));
    _isUploaded = true;
}

} // namespace Engine
