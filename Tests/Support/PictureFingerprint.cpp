/*
 * Shrinks a picture to a small grid of opaque cells, turns the grid into text and back, and finds
 * the rectangle in which two grids part. `Of` and `Parse` both yield a grid, and `Compare` takes
 * either kind, so a stored text can be held against a fresh picture. The grid has its bottom row
 * at y = 0, while the text and the reported rectangle count from the top, so `ParseRows`, `ToText`
 * and `Compare` each flip the rows.
 */
#include "Tests/Support/PictureFingerprint.h"

#include "Engine/Core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace Testing
{
using namespace Engine;

namespace
{
constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr int DigitsPerCell = 6;

// Rounds to the nearest whole cell: 49 pixels give (49 + 10) / 20 = 2 cells, 50 give 3, and 5 give
// 0, which is raised to 1.
int CellsAlong(int pixels)
{
    return std::max(1, (pixels + PictureFingerprint::CellSide / 2) / PictureFingerprint::CellSide);
}

std::optional<int> ReadNumber(std::string_view digits, int base = 10)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // A number with anything left over after it, such as "12x", is refused and not cut short.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<Color32> ReadCell(std::string_view digits)
{
    const auto r = ReadNumber(digits.substr(0, 2), 16);
    const auto g = ReadNumber(digits.substr(2, 2), 16);
    const auto b = ReadNumber(digits.substr(4, 2), 16);
    if (!r || !g || !b)
        return std::nullopt;
    return Color32(*r, *g, *b);
}

int ChannelDifference(Color32 a, Color32 b)
{
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
}
} // namespace

PictureFingerprint PictureFingerprint::Of(const Bitmap& picture)
{
    Bitmap cells = picture.Scaled(CellsAlong(picture.Width()), CellsAlong(picture.Height()));
    // Neither the text nor `Compare` carries alpha, so a cell's colour must stand on its own.
    cells.MakeOpaque();
    return PictureFingerprint(std::move(cells));
}

std::optional<PictureFingerprint> PictureFingerprint::Parse(std::string_view text)
{
    const std::vector<std::string> lines = Text::Split(Text::Trim(text), '\n');
    const std::vector<std::string> size = lines.empty() ? std::vector<std::string>{} : Text::Split(lines[0], ' ');
    const auto columns = size.size() == 2 ? ReadNumber(size[0]) : std::nullopt;
    const auto rows = size.size() == 2 ? ReadNumber(size[1]) : std::nullopt;
    // The sizes are checked before `ParseRows` allocates the grid, and the line count before it
    // indexes `lines`: a grid of 3 rows needs 4 lines.
    if (!columns || !rows || *columns <= 0 || *rows <= 0 || *columns > Bitmap::MaxSide || *rows > Bitmap::MaxSide ||
        std::ssize(lines) != *rows + 1)
        return std::nullopt;
    return ParseRows(lines, *columns, *rows);
}

std::optional<PictureFingerprint> PictureFingerprint::ParseRows(const std::vector<std::string>& lines, int columns,
                                                                int rows)
{
    Bitmap cells(columns, rows);
    for (int row = 0; row < rows; ++row)
    {
        const std::string line = Text::Trim(lines[std::size_t(row) + 1]);
        if (std::ssize(line) != columns * DigitsPerCell)
            return std::nullopt;
        for (int column = 0; column < columns; ++column)
        {
            const auto cell =
                ReadCell(std::string_view(line).substr(std::size_t(column) * DigitsPerCell, DigitsPerCell));
            if (!cell)
                return std::nullopt;
            cells.At(column, rows - 1 - row) = *cell;
        }
    }
    return PictureFingerprint(std::move(cells));
}

std::string PictureFingerprint::ToText() const
{
    std::string text = fmt::format("{} {}\n", Columns(), Rows());
    for (int y = Rows() - 1; y >= 0; --y)
    {
        for (int x = 0; x < Columns(); ++x)
            for (const std::uint8_t channel : {_cells.At(x, y).R, _cells.At(x, y).G, _cells.At(x, y).B})
            {
                // High digit first: 171 splits into 10 and 11, written "ab".
                text += HexDigits[channel >> 4];
                text += HexDigits[channel & 15];
            }
        text += '\n';
    }
    return text;
}

PictureFingerprint::Difference PictureFingerprint::Compare(const PictureFingerprint& other) const
{
    if (Columns() != other.Columns() || Rows() != other.Rows())
        return {
            .Cells = Columns() * Rows(), .Largest = 255, .Right = Columns() * CellSide, .Bottom = Rows() * CellSide};
    // Left and Top start past the last cell, so that the first differing cell pulls them in. Right
    // and Bottom end one past it: a lone cell at x = 2, y = 0 in a grid of 3 rows gives 40 to 60
    // both across and down.
    Difference difference{.Left = Columns(), .Top = Rows()};
    for (int y = 0; y < Rows(); ++y)
        for (int x = 0; x < Columns(); ++x)
        {
            const int largest = ChannelDifference(_cells.At(x, y), other._cells.At(x, y));
            if (largest <= Tolerance)
                continue;
            const int row = Rows() - 1 - y;
            ++difference.Cells;
            difference.Largest = std::max(difference.Largest, largest);
            difference.Left = std::min(difference.Left, x);
            difference.Right = std::max(difference.Right, x + 1);
            difference.Top = std::min(difference.Top, row);
            difference.Bottom = std::max(difference.Bottom, row + 1);
        }
    // Without this, Left and Top would still hold the grid's size.
    if (difference.Cells == 0)
        return {};
    difference.Left *= CellSide;
    difference.Right *= CellSide;
    difference.Top *= CellSide;
    difference.Bottom *= CellSide;
    return difference;
}
} // namespace Testing
