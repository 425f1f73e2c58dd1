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
    std::map<std::string, std::future<std::optional<Texture::Prepared>>, std::less<>> ByPath;

    static Prefetched& Get()
    {
        static Prefetched prefetched;
        return prefetched;
    }

    /// The decoded picture of `path`, waited for; none when nothing was prefetched there or it would not decode.
    std::optional<Texture::Prepared> Take(std::string_view path)
    {
        std::unique_lock lock(Lock);
        const auto found = ByPath.find(path);
        if (found == ByPath.end())
            return std::nullopt;
        std::future<std::optional<Texture::Prepared>> pixels = std::move(found->second);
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

/// What an upload of `pixels` sends: the premultiplied picture and, with `mipmaps`, every smaller level down to
/// 1 × 1. The driver could make the levels itself, but a software one compiles shaders for that, which costs far more
/// than the averaging.
std::vector<Bitmap> LevelsOf(const Bitmap& pixels, bool mipmaps)
{
    std::vector<Bitmap> levels{Premultiplied(pixels)};
    if (mipmaps && !pixels.IsEmpty())
        while (levels.back().Width() > 1 || levels.back().Height() > 1)
            levels.push_back(HalfSize(levels.back()));
    return levels;
}

bool IsEachOpaque(const Bitmap& pixels)
{
    return !pixels.IsEmpty() &&
           std::ranges::all_of(pixels.Pixels(), [](const Color32& pixel) { return pixel.A == 255; });
}

/// A resource picture as `Load` makes it, all but the GPU's part done.
std::optional<Texture::Prepared> Prepare(const std::string& path)
{
    auto pixels = ReadAndDecode(path);
    if (!pixels)
        return std::nullopt;
    std::vector<Bitmap> levels = LevelsOf(*pixels, true);
    const bool isOpaque = IsEachOpaque(*pixels);
    return Texture::Prepared{.Pixels = std::move(*pixels), .Levels = std::move(levels), .IsOpaque = isOpaque};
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
    if (auto prepared = Prefetched::Get().Take(path))
    {
        auto texture = Create(std::move(prepared->Pixels), {.Name = NameOf(path), .Mipmaps = true});
        texture->_levels = std::move(prepared->Levels);
        texture->_isOpaque = prepared->IsOpaque;
        return loaded[std::string(path)] = std::move(texture);
    }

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
    std::vector<std::promise<std::optional<Prepared>>> pictures(paths.size());
    {
        const std::scoped_lock lock(Prefetched::Get().Lock);
        for (std::size_t i = 0; i < paths.size(); ++i)
            Prefetched::Get().ByPath[paths[i]] = pictures[i].get_future();
    }
    // Detached, so that a program that ends at once need not wait for it.
    std::thread([paths = std::move(paths), pictures = std::move(pictures)]() mutable {
        for (std::size_t i = 0; i < paths.size(); ++i)
            pictures[i].set_value(Prepare(paths[i]));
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
    _levels.clear();
    _pixels = std::move(pixels);
    _width = _pixels.Width();
    _height = _pixels.Height();
    _isUploaded = false;
    _isOpaque.reset();
}

Bitmap& Texture::EditPixels()
{
    Decode();
    _levels.clear();
    _isUploaded = false;
    _isOpaque.reset();
    return _pixels;
}

bool Texture::IsOpaque() const
{
    if (!_isOpaque)
        _isOpaque = IsEachOpaque(Pixels());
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
    const std::vector<Bitmap> levels =
        _levels.empty() ? LevelsOf(Pixels(), _options.Mipmaps) : std::exchange(_levels, {});
    const Gl::Timed timed;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 levels[0].IsEmpty() ? nullptr : levels[0].Pixels().data());
    for (std::size_t index = 1; index < levels.size(); ++index)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), GL_RGBA8, levels[index].Width(), levels[index].Height(),
                     0, GL_RGBA, GL_UNSIGNED_BYTE, levels[index].Pixels().data());
    ApplySampling(_options);
    _isUploaded = true;
}

} // namespace Engine
