// Draws text as a QR symbol into a grid of pixels, and finds symbols in RGBA frames. A read turns
// the frame grey and decodes it as it is; if that finds nothing and camera looks are on, it
// decodes one altered copy as well. The reader's state remembers which alteration comes next and
// keeps the grey buffers, so that frames of one size reuse their memory.
#define ZX_USE_UTF8 1
#include "Engine/Render/QrCode.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <stdexcept>

namespace Engine
{
namespace
{
/// Level M on the writer's scale of 0..8, which runs through L, M, Q and H in pairs.
constexpr int WriterLevelM = 3;
} // namespace

QrMatrix EncodeQr(std::string_view text, int size, int quietModules)
{
    ZXing::BitMatrix bits;
    try
    {
        // The writer's margin counts pixels; ask for none and add the quiet zone in modules below.
        const ZXing::BitMatrix bare = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                          .setEncoding(ZXing::CharacterSet::UTF8)
                                          .setEccLevel(WriterLevelM)
                                          .setMargin(0)
                                          .encode(std::string(text), 1, 1);
        bits = bare.copy();
    }
    catch (const std::exception& error)
    {
        throw std::invalid_argument(std::string("QR encoding failed: ") + error.what());
    }
    const int modules = bits.width();
    // The quiet zone lies on both sides, so a symbol of 21 modules with 4 quiet ones spans 29.
    const int total = modules + 2 * quietModules;
    QrMatrix matrix{.Size = size, .Dark = std::vector<bool>(static_cast<std::size_t>(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Maps a pixel to a module by whole-number division, so modules may differ by a pixel
            // in width when the size is no multiple of the total. With 290 pixels for 29 modules,
            // 4 of them quiet, pixel 39 gives 3 - 4 = -1, still quiet, and pixel 40 gives module
            // 0.
            const int mx = x * total / size - quietModules;
            const int my = y * total / size - quietModules;
            // Pixels of the quiet zone stay light, and the matrix is asked only for modules that
            // it has.
            const bool inside = mx >= 0 && my >= 0 && mx < modules && my < modules;
            matrix.Dark[static_cast<std::size_t>(y) * size + x] = inside && bits.get(mx, my);
        }
    return matrix;
}

namespace
{
/// The middle of the frame that is looked at twice as large, as a share of each side.
constexpr float MiddleShare = 0.6f;

/// One byte of brightness per pixel, rows as they came.
struct Grey
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    // Does not clear old pixels; whoever calls this fills the whole image afterwards.
    void Resize(int width, int height)
    {
        Width = width;
        Height = height;
        Pixels.resize(static_cast<std::size_t>(width) * height);
    }
    std::uint8_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
    const std::uint8_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width; }
};

enum class Look
{
    Smoothed,
    SmoothedOneThreshold,
    Inverted,
    MiddleTwice,
    Count
};

// Expects 4 bytes for each pixel, which `Read` checks beforehand. Alpha is ignored. The weights
// add up to 1024 and 512 rounds to the nearest, so white stays exactly 255.
void ToGrey(std::span<const std::uint8_t> rgba, int width, int height, Grey& grey)
{
    grey.Resize(width, height);
    const std::uint8_t* pixel = rgba.data();
    for (std::uint8_t& out : grey.Pixels)
    {
        // The luma weights of television, in 1024ths.
        out = std::uint8_t((306 * pixel[0] + 601 * pixel[1] + 117 * pixel[2] + 512) >> 10);
        pixel += 4;
    }
}

/// Each pixel becomes the mean of its 3 × 3 neighbours, which takes most of a dim sensor's noise away while a module
/// of two pixels or more keeps its edges. The border is kept as it is.
void Smooth(const Grey& source, Grey& out, std::vector<std::uint16_t>& sums)
{
    out.Resize(source.Width, source.Height);
    // The whole copy supplies the border, which the loops below never write, and is the entire
    // result for an image under 3 pixels wide or high.
    out.Pixels = source.Pixels;
    if (source.Width < 3 || source.Height < 3)
        return;
    // The mean is taken in two passes, sums of three along the rows and then three of those down
    // the columns, which costs fewer additions than nine per pixel. A sum reaches 3 * 255 = 765,
    // too much for a byte. The first and last columns of the sums are neither written nor read.
    sums.resize(source.Pixels.size());
    for (int y = 0; y < source.Height; ++y)
    {
        const std::uint8_t* row = source.Row(y);
        std::uint16_t* sum = sums.data() + static_cast<std::size_t>(y) * source.Width;
        for (int x = 1; x + 1 < source.Width; ++x)
            sum[x] = std::uint16_t(row[x - 1] + row[x] + row[x + 1]);
    }
    const auto width = static_cast<std::size_t>(source.Width);
    for (int y = 1; y + 1 < source.Height; ++y)
    {
        // Adding 4 before dividing by 9 rounds to the nearest: a total of 13 gives 1 and a total
        // of 14 gives 2.
        const std::uint16_t* above = sums.data() + static_cast<std::size_t>(y - 1) * width;
        const std::uint16_t* middle = above + width;
        const std::uint16_t* below = middle + width;
        std::uint8_t* row = out.Row(y);
        for (std::size_t x = 1; x + 1 < width; ++x)
            row[x] = std::uint8_t((above[x] + middle[x] + below[x] + 4) / 9);
    }
}

void Invert(const Grey& source, Grey& out)
{
    out.Resize(source.Width, source.Height);
    std::ranges::transform(source.Pixels, out.Pixels.begin(), [](std::uint8_t value) { return 255 - value; });
}

/// Twice as many pixels each way, between them a blend of the nearest two: 3/4 of the nearer and 1/4 of the other.
void Twice(const Grey& source, int left, int top, int width, int height, Grey& out, Grey& wide)
{
    // Widens the rows first, then doubles their number from the widened image. `source`, `wide`
    // and `out` must be three different images, as each pass reads one while it writes another.
    wide.Resize(2 * width, height);
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* row = source.Row(top + y) + left;
        std::uint8_t* to = wide.Row(y);
        for (int x = 0; x < width; ++x)
        {
            // At the edges of the cut-out a pixel stands in for its missing neighbour, so nothing
            // outside the cut-out is blended in. A row of 0 and 100 becomes 0, 25, 75, 100.
            const int before = row[std::max(x - 1, 0)];
            const int after = row[std::min(x + 1, width - 1)];
            to[2 * x] = std::uint8_t((3 * row[x] + before + 2) / 4);
            to[2 * x + 1] = std::uint8_t((3 * row[x] + after + 2) / 4);
        }
    }
    out.Resize(2 * width, 2 * height);
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* row = wide.Row(y);
        const std::uint8_t* above = wide.Row(std::max(y - 1, 0));
        const std::uint8_t* below = wide.Row(std::min(y + 1, height - 1));
        std::uint8_t* upper = out.Row(2 * y);
        std::uint8_t* lower = out.Row(2 * y + 1);
        for (int x = 0; x < 2 * width; ++x)
        {
            upper[x] = std::uint8_t((3 * row[x] + above[x] + 2) / 4);
            lower[x] = std::uint8_t((3 * row[x] + below[x] + 2) / 4);
        }
    }
}

// The view refers to the grey pixels without copying them, so they must stay unchanged until the
// call returns.
std::optional<std::string> Decode(const Grey& grey, const ZXing::DecodeHints& hints)
{
    const ZXing::ImageView image(grey.Pixels.data(), grey.Width, grey.Height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid())
        return std::nullopt;
    return result.text();
}
} // namespace

struct QrReader::State
{
    ZXing::DecodeHints Local;  ///< A threshold of its own for each small block of the frame.
    ZXing::DecodeHints Global; ///< One threshold for the whole frame.
    bool CameraLooks = false;
    Look Next = Look::Smoothed;
    Grey Frame, Looked, Scratch;
    std::vector<std::uint16_t> Sums;

    std::optional<std::string> TakeNextLook()
    {
        const Look look = Next;
        // Moves on before the work is done, so a look that throws is not tried again on the very
        // next frame. The remainder wraps the last look back to the first, and `Count` itself is
        // never reached.
        Next = Look((int(Next) + 1) % int(Look::Count));
        switch (look)
        {
        case Look::Smoothed: Smooth(Frame, Looked, Sums); return Decode(Looked, Local);
        case Look::SmoothedOneThreshold: Smooth(Frame, Looked, Sums); return Decode(Looked, Global);
        case Look::Inverted: Invert(Frame, Looked); return Decode(Looked, Local);
        case Look::MiddleTwice:
        {
            // A frame of 640 × 480 gives a middle of 384 × 288 that starts at (128, 96) and is
            // decoded at 768 × 576. The lower limit of 1 keeps the middle of a frame one pixel
            // wide from being empty.
            const int width = std::max(1, int(float(Frame.Width) * MiddleShare));
            const int height = std::max(1, int(float(Frame.Height) * MiddleShare));
            // `Looked` serves here as the buffer for the widened rows; the smoothing below then
            // overwrites it with the final image.
            Twice(Frame, (Frame.Width - width) / 2, (Frame.Height - height) / 2, width, height, Scratch, Looked);
            Smooth(Scratch, Looked, Sums);
            return Decode(Looked, Local);
        }
        case Look::Count: break;
        }
        return std::nullopt;
    }
};

QrReader::QrReader(const Options& options) : _state(std::make_unique<State>())
{
    // Both sets of hints get the same options and differ only in how they tell dark from light.
    for (ZXing::DecodeHints* hints : {&_state->Local, &_state->Global})
        hints->setFormats(ZXing::BarcodeFormat::QRCode)
            .setTryRotate(options.TryRotate)
            .setTryHarder(options.TryHarder)
            .setTryDownscale(false);
    _state->Local.setBinarizer(ZXing::Binarizer::LocalAverage);
    _state->Global.setBinarizer(ZXing::Binarizer::GlobalHistogram);
    _state->CameraLooks = options.TryCameraLooks;
}

QrReader::~QrReader() = default;

std::optional<std::string> QrReader::Read(std::span<const std::uint8_t> rgba, int width, int height) const
{
    // The sides are checked before the cast, since a negative one would turn into a huge unsigned
    // number. Surplus bytes at the end are allowed and ignored.
    if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return std::nullopt;
    try
    {
        State& state = *_state;
        ToGrey(rgba, width, height, state.Frame);
        // A symbol found in the plain frame leaves the turn of the looks where it was.
        if (auto text = Decode(state.Frame, state.Local))
            return text;
        return state.CameraLooks ? state.TakeNextLook() : std::nullopt;
    }
    catch (...)
    {
        // A failure in the decoder or in growing a buffer counts as no symbol, which keeps the
        // promise not to throw.
        return std::nullopt;
    }
}
} // namespace Engine
