#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
/// The modules of a QR symbol drawn into a square of pixels: whether each pixel is dark. Row 0 is the symbol's top.
struct QrMatrix
{
    int Size = 0;
    std::vector<bool> Dark;

    bool At(int x, int y) const { return Dark[static_cast<std::size_t>(y) * Size + x]; }
};

/// The UTF-8 text as a QR symbol at error correction level M, of `size` by `size` pixels with a quiet zone of
/// `quietModules` modules. Throws std::invalid_argument when the text does not fit a symbol.
QrMatrix EncodeQr(std::string_view text, int size, int quietModules);

/// Finds QR symbols, also turned, in 8-bit RGBA pixels; one seen in a mirror is not always read. Keep one: it holds
/// its settings, its buffers and, for camera frames, which look comes next.
class QrReader
{
public:
    struct Options
    {
        bool TryRotate = true;
        bool TryHarder = false;
        /// For a live camera. When the frame as it is shows no symbol, each read also takes one more look of its
        /// own, in turn: the frame smoothed against the sensor's noise, the same with one threshold for the whole
        /// frame (for blur and glare), inverted (a code shown light on dark), and the middle of the frame at twice
        /// its size (a small code). A read then costs at most about two plain ones, and a few frames of the same
        /// view have tried every look.
        bool TryCameraLooks = false;
    };

    explicit QrReader(const Options& options);
    QrReader(const QrReader&) = delete;
    QrReader& operator=(const QrReader&) = delete;
    ~QrReader();

    /// The first symbol's text, or none. `rgba` holds 4 bytes per pixel, rows in any order. Never throws. Not
    /// re-entrant: it works in the reader's own buffers.
    std::optional<std::string> Read(std::span<const std::uint8_t> rgba, int width, int height) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};
} // namespace Engine
