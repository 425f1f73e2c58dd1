#define ZX_USE_UTF8 1
#include "Engine/Render/QrCode.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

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
    const int total = modules + 2 * quietModules;
    QrMatrix matrix{.Size = size, .Dark = std::vector<bool>(static_cast<std::size_t>(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const int mx = x * total / size - quietModules;
            const int my = y * total / size - quietModules;
            const bool inside = mx >= 0 && my >= 0 && mx < modules && my < modules;
            matrix.Dark[static_cast<std::size_t>(y) * size + x] = inside && bits.get(mx, my);
        }
    return matrix;
}

struct QrReader::Hints
{
    ZXing::DecodeHints Value;
};

QrReader::QrReader(const Options& options) : _hints(std::make_unique<Hints>())
{
    _hints->Value.setFormats(ZXing::BarcodeFormat::QRCode)
        .setTryRotate(options.TryRotate)
        .setTryHarder(options.TryHarder)
        .setTryDownscale(false);
}

QrReader::~QrReader() = default;

std::optional<std::string> QrReader::Read(std::span<const std::uint8_t> rgba, int width, int height) const
{
    if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return std::nullopt;
    try
    {
        const ZXing::ImageView image(rgba.data(), width, height, ZXing::ImageFormat::RGBX);
        const ZXing::Result result = ZXing::ReadBarcode(image, _hints->Value);
        if (!result.isValid())
            return std::nullopt;
        return result.text();
    }
    catch (...)
    {
        return std::nullopt;
    }
}
} // namespace Engine
