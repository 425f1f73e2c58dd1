#pragma once

#include "Engine/Render/Bitmap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing
{
/// A picture shrunk to one colour per square of `CellSide` pixels, small enough to keep as text beside the code, so
/// that a change which moves a widget or changes a colour shows, while the few pixels that software GL draws
/// differently from run to run do not.
class PictureFingerprint
{
public:
    static constexpr int CellSide = 20;
    /// How far a channel of one cell may stray, of 255, before the pictures count as different. Two runs of the tour on
    /// a busy machine part by 1 at most; a widget that moves by a tenth of a cell across a strong edge, or a colour
    /// that changes over a cell, goes past it.
    static constexpr int Tolerance = 8;

    /// At least one cell each way.
    static PictureFingerprint Of(const Engine::Bitmap& picture);
    /// Reads what `ToText` wrote; empty when the text is not such a fingerprint.
    static std::optional<PictureFingerprint> Parse(std::string_view text);
    /// A line "WIDTH HEIGHT" in cells, then a line per row of cells, top first, of RRGGBB in hexadecimal.
    std::string ToText() const;

    /// Where two fingerprints part by more than `Tolerance`, in the pixels of the picture that `Of` was given, top
    /// down; `Cells` is 0 when they agree. Fingerprints of different sizes differ everywhere.
    struct Difference
    {
        int Cells = 0;
        int Largest = 0; ///< The largest difference of a channel, of 255.
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    Difference Compare(const PictureFingerprint& other) const;

    int Columns() const { return _cells.Width(); }
    int Rows() const { return _cells.Height(); }

private:
    explicit PictureFingerprint(Engine::Bitmap cells) : _cells(std::move(cells)) {}
    /// The rows after the line of sizes; empty when one is malformed.
    static std::optional<PictureFingerprint> ParseRows(const std::vector<std::string>& lines, int columns, int rows);

    /// Row 0 at the bottom, as in the picture.
    Engine::Bitmap _cells;
};
} // namespace Testing
