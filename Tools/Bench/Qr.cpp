/*
 * Measures how often and how fast QR codes are read from generated camera photos, by a plain
 * one-look scanner and by PibboQrService. Each photo goes through the plain scanner first, then
 * the service, and each result is checked against the payload that the photo was made from.
 * Tallies gather hits, wrong reads and the times of misses, which become percentages and
 * percentiles at the end.
 */
#include "Engine/Render/QrCode.h"
#include "Scripts/Device/PibboQrService.h"
#include "Tests/Support/CameraPhoto.h"
#include "Tools/Bench/Bench.h"

namespace Bench
{
using namespace ZuviQuest;

namespace
{
constexpr int Photos = 120;
constexpr std::uint32_t PhotoSeed = 20261229;
/// The scanner reads a frame every 0.2 s, so five frames are a second of aiming.
constexpr int FramesInASecond = 5;
constexpr int LargestReadSide = 960;

/// How the scanner read a frame before it took further looks: every second pixel of a large frame, both row orders,
/// one plain read each. It stays here as the floor that the scanner's rate is measured against.
class PlainScanner
{
public:
    std::optional<std::string> Read(std::span<const Color32> pixels, int width, int height)
    {
        // Either side above the limit halves both: 1280x720 is read as 640x360, while 960x540
        // stays whole. The step never exceeds 2, so a very large frame still gives more than 960
        // pixels a side.
        const int step = width > LargestReadSide || height > LargestReadSide ? 2 : 1;
        const int usedWidth = width / step;
        const int usedHeight = height / step;
        _rgba.resize(static_cast<std::size_t>(usedWidth) * usedHeight * 4);
        for (const bool upright : {true, false})
        {
            std::uint8_t* out = _rgba.data();
            for (int y = 0; y < usedHeight; ++y)
            {
                // The upright pass takes the source rows from last to first. With 360 used rows
                // and a step of 2, y = 0 reads row 718 and y = 359 reads row 0.
                const int row = (upright ? usedHeight - 1 - y : y) * step;
                for (int x = 0; x < usedWidth; ++x)
                {
                    const Color32& pixel = pixels[static_cast<std::size_t>(row) * width + x * step];
                    *out++ = pixel.R;
                    *out++ = pixel.G;
                    *out++ = pixel.B;
                    *out++ = 255;
                }
            }
            if (auto text = _reader.Read(_rgba, usedWidth, usedHeight))
                return text;
        }
        return std::nullopt;
    }

private:
    Engine::QrReader _reader{{.TryRotate = true, .TryHarder = false}};
    std::vector<std::uint8_t> _rgba;
};

struct Tally
{
    int Read = 0;
    int Wrong = 0;
    std::vector<double> MissMilliseconds;

    // Only misses keep their time; a read, right or wrong, is just counted.
    void Count(const std::optional<std::string>& text, const std::string& expected, double milliseconds)
    {
        if (!text)
            MissMilliseconds.push_back(milliseconds);
        else if (*text == expected)
            ++Read;
        else
            ++Wrong;
    }
};

double MissPercentile(const Tally& tally, double fraction)
{
    // Zero here means that nothing was missed, not that misses were quick.
    return tally.MissMilliseconds.empty() ? 0 : Percentile(tally.MissMilliseconds, fraction);
}

double Percent(int part)
{
    return 100.0 * part / Photos;
}
} // namespace

void MeasureQr(Run& run)
{
    World world;
    PlainScanner before;
    Tally plain;
    Tally oneFrame;
    int inASecond = 0;
    int wrongInASecond = 0;
    const std::vector<Testing::CameraShot> shots = Testing::EverydayShots(Photos, PhotoSeed);
    for (int i = 0; i < Photos; ++i)
    {
        const Testing::CameraShot& shot = shots[static_cast<std::size_t>(i)];
        const std::string payload = Testing::EverydayPayload(i);
        const std::vector<Color32> photo = Testing::TakePhoto(payload, shot);
        // Interleaved, so that both meet the machine in the same state.
        std::optional<std::string> text;
        double milliseconds = Milliseconds([&] { text = before.Read(photo, shot.Width, shot.Height); });
        plain.Count(text, payload, milliseconds);

        milliseconds = Milliseconds([&] { text = PibboQrService::TryDecodeFrame(photo, shot.Width, shot.Height); });
        oneFrame.Count(text, payload, milliseconds);
        // The timed read above is the first of the five, so at most four follow. Any text ends the
        // loop, even a wrong one.
        for (int frame = 1; frame < FramesInASecond && !text; ++frame)
            text = PibboQrService::TryDecodeFrame(photo, shot.Width, shot.Height);
        inASecond += text == payload;
        wrongInASecond += text && *text != payload;
    }

    run.Report("qr_photos", Photos);
    run.Report("qr_read_plain_percent", Percent(plain.Read));
    run.Report("qr_read_one_frame_percent", Percent(oneFrame.Read));
    run.Report("qr_read_in_a_second_percent", Percent(inASecond));
    // A count, not a percentage. A wrong first read by the service also ends its second of aiming,
    // so one photo can add up to 3.
    run.Report("qr_read_wrongly", plain.Wrong + oneFrame.Wrong + wrongInASecond);
    run.Report("qr_miss_plain_ms_p50", MissPercentile(plain, 0.5));
    run.Report("qr_miss_plain_ms_p90", MissPercentile(plain, 0.9));
    run.Report("qr_miss_one_frame_ms_p50", MissPercentile(oneFrame, 0.5));
    run.Report("qr_miss_one_frame_ms_p90", MissPercentile(oneFrame, 0.9));
}
} // namespace Bench
