/*
 * Checks the QR service in both directions: text to route and back, and text to picture and back.
 * ParsePayload is tried on each link form, then on links made by the Build functions, so the two
 * must agree on escaping and field names. The picture tests encode a payload, present its pixels
 * as a camera frame and decode it again, first cleanly and then from simulated photos with blur,
 * noise, glare and tilt. Bad input is expected to give an Unknown route or an empty optional, not
 * an exception.
 */
#include "Engine/Core/Text.h"
#include "Scripts/Device/PibboQrService.h"
#include "Tests/Support/CameraPhoto.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
// Two addresses of different lengths, 34 and 28 characters, so no test leans on one fixed length.
constexpr auto A = "kv1m4rq7z2t8w5x0c3v6b9n1h4j7k2p5s8";
constexpr auto B = "kv1wq8e7r6t5y4u3i2o1pa9sd8f7";

class QrService : public WorldTest
{};

/// The texture's pixels, rows in the order a camera frame has them (row 0 at the bottom).
std::vector<Color32> FrameOf(const TexturePtr& texture)
{
    const auto pixels = texture->Pixels().Pixels();
    return {pixels.begin(), pixels.end()};
}
} // namespace

TEST_F(QrService, ParsesEveryPayloadForm)
{
    // Fields a case leaves out are empty strings, and they are compared too: a route must not
    // carry values its payload did not give.
    struct Case
    {
        std::string Text;
        QrRouteKind Kind;
        std::string Address, Amount, Token, Memo, Name, Order, Pin;
    };
    // A std::string copy, because a literal cannot be joined to the plain pointer A with +.
    const std::string a = A;
    // Scheme, path and keys ignore case, and an address comes back in lower case. A repeated key
    // takes its last value, while an empty "to" gives way to "address". An escaped %2B stays a
    // plus, but a bare + becomes a space. The token is KUSD when none is given, "usd" means the
    // same, and the amount keeps its comma. A payment or friend link without a usable address is
    // Unknown, whereas a pickup link keeps its kind even without an order. Broken escapes and
    // nameless pairs must not throw.
    const Case cases[] = {
        {"korvane://pay?to=" + a + "&amount=12.50&token=KUSD&memo=Kopi%20susu&name=Warung+Sari", QrRouteKind::Pay, a,
         "12.50", "KUSD", "Kopi susu", "Warung Sari"},
        {"KORVANE://PAY?TO=" + Text::ToUpper(a), QrRouteKind::Pay, a, "", "KUSD"},
        {"korvane:" + a + "?amt=3,5&asset=kvn", QrRouteKind::Pay, a, "3,5", "KVN"},
        {"korvane://pay?to=" + std::string(B) + "&to=" + a, QrRouteKind::Pay, a, "", "KUSD"},
        {"korvane://pay?to=&address=" + a + "&token=usd", QrRouteKind::Pay, a, "", "KUSD"},
        {"korvane://pay?token=kvn&to=" + a + "&name=Warung%2BSari", QrRouteKind::Pay, a, "", "KVN", "", "Warung+Sari"},
        {"korvane://pay?to=kv1abc", QrRouteKind::Unknown, "", "", "KUSD"},
        {"  " + a + "\n", QrRouteKind::Friend, a, "", "KUSD"},
        {"pibbogo://friend?addr=" + std::string(B) + "&nick=Sari", QrRouteKind::Friend, B, "", "KUSD", "", "Sari"},
        {"pibbogo://friend?name=Sari", QrRouteKind::Unknown, "", "", "KUSD"},
        {"pibbogo://ride/pickup?order=ride-42&pin=4821", QrRouteKind::RidePickup, "", "", "KUSD", "", "", "ride-42",
         "4821"},
        {"pibbogo://ride/pickup", QrRouteKind::RidePickup, "", "", "KUSD"},
        {"pibbogo://jastip/handover?id=PJ-77&stage=dropoff&code=1234", QrRouteKind::JastipHandover, "", "", "KUSD", "",
         "", "PJ-77", "1234"},
        {"pibbogo://wallet", QrRouteKind::Unknown, "", "", "KUSD"},
        {"korvane://pay?to=%zz&=x&plain&amount=%", QrRouteKind::Unknown, "", "", "KUSD"},
        {"", QrRouteKind::Unknown, "", "", "KUSD"},
    };
    for (const Case& c : cases)
    {
        const QrPayloadRoute route = PibboQrService::ParsePayload(c.Text);
        EXPECT_EQ(route.Kind, c.Kind) << c.Text;
        // The raw text is kept without its outer white space, whatever kind was recognised.
        EXPECT_EQ(route.RawText, Text::Trim(c.Text));
        EXPECT_EQ(route.Address, c.Address) << c.Text;
        EXPECT_EQ(route.Amount, c.Amount) << c.Text;
        EXPECT_EQ(route.Token, c.Token) << c.Text;
        EXPECT_EQ(route.Memo, c.Memo) << c.Text;
        EXPECT_EQ(route.DisplayName, c.Name) << c.Text;
        EXPECT_EQ(route.OrderId, c.Order) << c.Text;
        EXPECT_EQ(route.Pin, c.Pin) << c.Text;
    }
}

TEST_F(QrService, BuildsLinksThatParseBack)
{
    // Without an amount the result is the bare address and the token is lost. ParsePayload reads
    // such text as a Friend route, not as Pay.
    EXPECT_EQ(PibboQrService::BuildPaymentUri(A, "", "KVN"), A);
    EXPECT_EQ(PibboQrService::BuildPaymentUri(A, std::nullopt, "KVN"), A);
    // Blank is not the same as empty here: three spaces still produce a payment link, with an
    // empty amount.
    EXPECT_EQ(PibboQrService::BuildPaymentUri(A, "   ", "KVN"),
              std::string("korvane://pay?to=") + A + "&amount=&token=KVN");
    // The amount is trimmed and its decimal comma becomes a point, the token goes to upper case
    // and the memo is escaped.
    EXPECT_EQ(PibboQrService::BuildPaymentUri(A, " 2,5 ", "kvn", "makan siang"),
              std::string("korvane://pay?to=") + A + "&amount=2.5&token=KVN&memo=makan%20siang");
    EXPECT_EQ(PibboQrService::BuildFriendUri(A, " "), std::string("pibbogo://friend?addr=") + A + "&name=Explorer");
    // The asset id and callback are escaped as whole values, so ":" becomes %3A and "/" becomes
    // %2F. The asset id uses the token in lower case, unlike the token field of a payment link.
    EXPECT_EQ(PibboQrService::BuildEscrowUri("", A, "1,5", "KVN", "R-1", 2, ""),
              std::string("korvane://escrow?mode=pibbogo_ride_escrow&to=") + A +
                  "&amount=1.5&assetId=kvn%3Anative&callback=pibbogo%3A%2F%2Ftx-result&orderId=R-1&bondTier=2");

    // The ampersand in the name would end the value early if the builder did not escape it.
    const QrPayloadRoute friendRoute = PibboQrService::ParsePayload(PibboQrService::BuildFriendUri(B, "Sari & Co"));
    EXPECT_EQ(friendRoute.DisplayName, "Sari & Co");
    const QrPayloadRoute handover =
        PibboQrService::ParsePayload(PibboQrService::BuildJastipHandoverUri("PJ 7&8", "0042"));
    EXPECT_EQ(handover.Kind, QrRouteKind::JastipHandover);
    EXPECT_EQ(handover.OrderId, "PJ 7&8");
    // The PIN stays text from end to end. Read as a number, 0042 would lose its zeros.
    EXPECT_EQ(handover.Pin, "0042");
}

TEST_F(QrService, ShortensAddressesByCharacters)
{
    EXPECT_EQ(PibboQrService::ShortAddress(A), "kv1m4rq7...k2p5s8");
    // Sixteen characters are left whole. From seventeen on, the first 8 and last 6 are kept around
    // three dots.
    EXPECT_EQ(PibboQrService::ShortAddress("0123456789abcdef"), "0123456789abcdef");
    EXPECT_EQ(PibboQrService::ShortAddress("0123456789abcdefg"), "01234567...bcdefg");
    // Each é takes two bytes in UTF-8. Counting bytes would keep only four of them at the front
    // instead of eight.
    EXPECT_EQ(PibboQrService::ShortAddress("ééééééééé·ééééééé"), "éééééééé...éééééé");
}

TEST_F(QrService, EncodedCodesDecodeFromCameraFrames)
{
    const std::string payload = std::string("korvane://pay?to=") + A + "&amount=2.50&token=KVN";
    const TexturePtr qr = PibboQrService::EncodeQr(payload, 512, 3);
    ASSERT_EQ(qr->Width(), 512);
    // The corner is light because a blank margin surrounds the symbol.
    EXPECT_EQ(qr->Pixels().At(0, 0), PibboQrService::LightModule);
    EXPECT_EQ(PibboQrService::TryDecodeFrame(FrameOf(qr), 512, 512), payload);

    // A frame larger than 960 on a side is read at half size; the symbol still fits.
    Bitmap wide(1920, 1080, PibboQrService::LightModule);
    // Pasted at (700, 300), the code reaches x 1211 and y 811, so it lies wholly inside the 1920
    // by 1080 frame.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            wide.At(700 + x, 300 + y) = qr->Pixels().At(x, y);
    const auto widePixels = wide.Pixels();
    EXPECT_EQ(PibboQrService::TryDecodeFrame({widePixels.begin(), widePixels.end()}, 1920, 1080), payload);

    // The buffer is longer than 63 by 200 needs, so this covers a frame that is too small, not one
    // that is short of data.
    EXPECT_EQ(PibboQrService::TryDecodeFrame(FrameOf(qr), 63, 200), std::nullopt);
    const std::vector<Color32> frame = FrameOf(qr);
    // 1,000 pixels are offered for a frame of 262,144. The shortfall has to be noticed before
    // anything is read past the end.
    EXPECT_EQ(PibboQrService::TryDecodeFrame(std::span(frame).first(1000), 512, 512), std::nullopt);
    const std::vector<Color32> blank(128 * 128, PibboQrService::LightModule);
    EXPECT_EQ(PibboQrService::TryDecodeFrame(blank, 128, 128), std::nullopt);
}

TEST_F(QrService, HardCameraPhotosAreReadWithinASecondOfAiming)
{
    struct Case
    {
        const char* Name;
        CameraShot Shot;
    };
    // Only what makes each shot hard is named. The other fields keep the defaults of CameraShot.
    const Case cases[] = {
        {"a dim, noisy room",
         {.ModulePixels = 4,
          .TiltDegrees = 20,
          .Ink = 0.15f,
          .Paper = 0.8f,
          .Exposure = 0.35f,
          .Noise = 0.03f,
          .Clutter = true}},
        {"a small code across the room", {.ModulePixels = 2.2f, .TurnDegrees = 30, .Blur = 0.6f, .Noise = 0.02f}},
        {"a phone in dark mode", {.ModulePixels = 5, .TurnDegrees = 10, .Ink = 0.9f, .Paper = 0.1f, .Clutter = true}},
        {"a lamp on a tilted page",
         {.ModulePixels = 5, .TurnDegrees = 200, .TiltDegrees = 40, .Blur = 1, .Glare = 0.6f, .Clutter = true}},
        {"a large frame, soft and grainy",
         {.Width = 1920, .Height = 1080, .ModulePixels = 7, .Blur = 2, .Ink = 0.3f, .Paper = 0.7f, .Noise = 0.04f}},
    };
    // How many decoding attempts count as one second of aiming.
    constexpr int FramesInASecond = 5;
    int index = 0;
    for (const auto& [name, shot] : cases)
    {
        const std::string payload = EverydayPayload(index++);
        const std::vector<Color32> photo = TakePhoto(payload, shot);
        std::optional<std::string> text;
        // Each attempt gets the same photo, so a later one can succeed only through something
        // TryDecodeFrame itself does differently from call to call.
        for (int frame = 0; frame < FramesInASecond && !text; ++frame)
            text = PibboQrService::TryDecodeFrame(photo, shot.Width, shot.Height);
        // An empty optional never equals a string, so a photo that was not read fails here along
        // with one that was misread.
        EXPECT_EQ(text, payload) << name;
    }
}

TEST_F(QrService, EncodingClampsSizesAndReplacesBlankPayloads)
{
    // A blank payload is replaced by the wallet link, and the size of 100 is raised to 256.
    const TexturePtr small = PibboQrService::EncodeQr(" ", 100, 0);
    EXPECT_EQ(small->Width(), 256);
    EXPECT_EQ(PibboQrService::TryDecodeFrame(FrameOf(small), 256, 256), "pibbogo://wallet");
    // The upper end of the range: 4096 is brought down to 1024.
    EXPECT_EQ(PibboQrService::EncodeQr("x", 4096, 9)->Width(), 1024);
}
} // namespace Testing
