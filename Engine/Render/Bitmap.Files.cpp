/*
 * Converts bitmaps from and to PNG with libpng and JPEG with TurboJPEG. The leading bytes choose
 * the decoder, and the size in the header is checked before memory for the pixels is taken. All
 * paths read or write the rows from the bottom up as four 8-bit channels, so a picture keeps its
 * orientation through a round trip. Failure gives an empty optional or an empty string.
 */
#include "Engine/Render/Bitmap.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace Engine
{
namespace
{

constexpr std::string_view PngSignature = "\x89PNG";
constexpr std::string_view JpegSignature = "\xFF\xD8";

using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

bool IsAcceptable(int64_t width, int64_t height, int64_t maxPixels)
{
    // The sides are checked before they are multiplied, which keeps the 64-bit product from
    // overflowing.
    return width > 0 && height > 0 && width <= Bitmap::MaxSide && height <= Bitmap::MaxSide &&
           width * height <= maxPixels;
}

/// A negative stride tells libpng that the rows run from the bottom up.
int BottomUpStride(const Bitmap& bitmap)
{
    // Four channels of one byte each: a width of 100 gives -400.
    return -4 * bitmap.Width();
}

/// Reads the header into `image`; false when it is unreadable or the picture too large.
bool BeginPng(std::string_view bytes, int64_t maxPixels, png_image& image)
{
    image.version = PNG_IMAGE_VERSION;
    // A picture that is too large fails here with libpng's read state still open, so callers set
    // up its release before this call.
    return png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) &&
           IsAcceptable(image.width, image.height, maxPixels);
}

std::optional<Bitmap> DecodePng(std::string_view bytes, int64_t maxPixels)
{
    png_image image{};
    // This frees what libpng holds behind `image`, not the struct, which lives on the stack.
    const std::unique_ptr<png_image, decltype(&png_image_free)> release(&image, png_image_free);
    if (!BeginPng(bytes, maxPixels, image))
        return std::nullopt;
    // Format and flag must be set between the two read calls: the first fills in the file's own
    // format, and the second converts to the one found here.
    image.format = PNG_FORMAT_RGBA;
    // Has 16-bit files that state no gamma read as sRGB instead of linear light.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.Pixels().data(), BottomUpStride(bitmap), nullptr))
        return std::nullopt;
    return bitmap;
}

/// The picture's size from the header; empty when it is unreadable or the picture too large.
std::optional<std::array<int, 2>> JpegSize(void* codec, std::string_view bytes, int64_t maxPixels)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colorSpace = 0;
    if (tjDecompressHeader3(codec, data, bytes.size(), &width, &height, &subsampling, &colorSpace) != 0 ||
        !IsAcceptable(width, height, maxPixels))
        return std::nullopt;
    return std::array{width, height};
}

std::optional<Bitmap> DecodeJpeg(std::string_view bytes, int64_t maxPixels)
{
    const JpegCodec codec(tjInitDecompress(), tjDestroy);
    const auto size = JpegSize(codec.get(), bytes, maxPixels);
    if (!size)
        return std::nullopt;
    const auto [width, height] = *size;
    Bitmap bitmap(width, height);
    auto* pixels = reinterpret_cast<unsigned char*>(bitmap.Pixels().data());
    // Stopping on warnings turns damaged or cut-off data into a failure instead of a partly
    // decoded picture. The scan limit refuses progressive files with so many scans that decoding
    // would take very long.
    const int flags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(codec.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), pixels, width, 0,
                      height, TJPF_RGBA, flags) != 0)
        return std::nullopt;
    return bitmap;
}
} // namespace

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes, int64_t maxPixels)
{
    if (bytes.starts_with(PngSignature))
        return DecodePng(bytes, maxPixels);
    if (bytes.starts_with(JpegSignature))
        return DecodeJpeg(bytes, maxPixels);
    return std::nullopt;
}

// Applies the same limits as `Decode` but reads only the header, so a picture whose size is given
// here can still fail to decode.
std::optional<std::array<int, 2>> Bitmap::ReadSize(std::string_view bytes, int64_t maxPixels)
{
    if (bytes.starts_with(PngSignature))
    {
        png_image image{};
        const std::unique_ptr<png_image, decltype(&png_image_free)> release(&image, png_image_free);
        if (!BeginPng(bytes, maxPixels, image))
            return std::nullopt;
        return std::array{static_cast<int>(image.width), static_cast<int>(image.height)};
    }
    if (bytes.starts_with(JpegSignature))
        return JpegSize(JpegCodec(tjInitDecompress(), tjDestroy).get(), bytes, maxPixels);
    return std::nullopt;
}

std::string Bitmap::EncodePng() const
{
    if (IsEmpty())
        return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = _width;
    image.height = _height;
    image.format = PNG_FORMAT_RGBA;

    // An upper bound for the encoded size, so one call is enough. The call replaces `size` with
    // the bytes written, and the rest is cut off.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, _pixels.data(), BottomUpStride(*this), nullptr))
        return {};
    return bytes.substr(0, size);
}

std::string Bitmap::EncodeJpeg(int quality) const
{
    if (IsEmpty())
        return {};
    const JpegCodec codec(tjInitCompress(), tjDestroy);
    // The bound depends on the chroma subsampling, so it must be the same here and in the compress
    // call.
    unsigned long size = tjBufSize(_width, _height, TJSAMP_420);
    std::string bytes(size, '\0');
    auto* output = reinterpret_cast<unsigned char*>(bytes.data());
    // `output` points into the string, so TurboJPEG must not reallocate it; hence the flag and the
    // worst-case size. A quality of 150 counts as 100. JPEG has no alpha, so that channel is lost.
    if (tjCompress2(codec.get(), reinterpret_cast<const unsigned char*>(_pixels.data()), _width, 0, _height, TJPF_RGBA,
                    &output, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC) != 0)
        return {};
    return bytes.substr(0, size);
}

bool Bitmap::SavePng(const std::filesystem::path& file) const
{
    // Encoding comes before the file is opened, because opening empties an existing file.
    const auto bytes = EncodePng();
    if (bytes.empty())
        return false;
    std::ofstream stream(file, std::ios::binary);
    // Without the flush, a write error could stay hidden in the buffer until after `good` was
    // asked. A file that failed to open also ends in false.
    stream << bytes << std::flush;
    return stream.good();
}

} // namespace Engine
