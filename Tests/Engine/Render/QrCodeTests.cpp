/*
 * Draws a QR code and reads it back from pixels, and checks the margin, blank and short pictures
 * and a text that is too long.
 */
#include "Engine/Render/QrCode.h"

#include <gtest/gtest.h>

namespace Testing
{
using namespace Engine;

namespace
{
std::vector<std::uint8_t> Rgba(const QrMatrix& matrix)
{
    std::vector<std::uint8_t> bytes;
    for (int row = 0; row < matrix.Size; ++row)
        for (int x = 0; x < matrix.Size; ++x)
        {
            // Dark modules become black and the rest white, both opaque, four bytes to a pixel as
            // the reader takes them.
            const std::uint8_t value = matrix.At(x, row) ? 0 : 255;
            bytes.insert(bytes.end(), {value, value, value, 255});
        }
    return bytes;
}
} // namespace

TEST(QrCode, ReadsBackWhatItDrewWithItsQuietZoneInModules)
{
    const QrMatrix matrix = EncodeQr("Kopi susu é", 256, 2);
    // 21 modules and 2 on each side share 256 pixels.
    const int quiet = 256 * 2 / 25;
    EXPECT_FALSE(matrix.At(quiet - 1, quiet - 1));
    EXPECT_TRUE(matrix.At(quiet + 1, quiet + 1)) << "the finder pattern's corner";

    const QrReader reader({});
    EXPECT_EQ(reader.Read(Rgba(matrix), 256, 256), "Kopi susu é");
    EXPECT_EQ(reader.Read(std::vector<std::uint8_t>(256 * 256 * 4, 255), 256, 256), std::nullopt);
    // 257 rows would need 1,024 bytes more than the 256 rows given.
    EXPECT_EQ(reader.Read(Rgba(matrix), 256, 257), std::nullopt) << "too few bytes";
    EXPECT_THROW(EncodeQr(std::string(8000, 'x'), 256, 2), std::invalid_argument);
}
} // namespace Testing
