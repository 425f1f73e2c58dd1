#include "Tests/Support/CameraPhoto.h"

#include "Engine/Render/QrCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace Testing
{
namespace
{
constexpr int QuietModules = 4;
/// The matrix is drawn this large once, then sampled like the printed page.
constexpr int MatrixPixels = 1200;
constexpr int SamplesPerSide = 2;
constexpr float FocalShare = 1.1f; // of the frame's width, like a phone's main camera
constexpr float PaperMarginModules = 2;

struct Image
{
    int Width;
    int Height;
    std::vector<float> Values; // one grey level per pixel, 0..1, top row first

    float& At(int x, int y) { return Values[static_cast<std::size_t>(y) * Width + x]; }
};

/// The printed code in its own plane: u and v run 0..1 over the symbol with its quiet zone, and the paper reaches
/// a little further. Outside the paper there is nothing.
struct PrintedCode
{
    Engine::QrMatrix Matrix;
    float Modules;    // across the symbol with its quiet zone
    float PaperReach; // how far the paper lies past 0..1, as a share of the symbol

    static PrintedCode Of(std::string_view text)
    {
        PrintedCode code{Engine::EncodeQr(text, MatrixPixels, QuietModules), 0, 0};
        // The finder pattern's first row is 7 modules long; from it, the number of modules.
        int first = 0;
        while (first < MatrixPixels && !code.Matrix.At(first, first))
            ++first;
        int run = 0;
        while (first + run < MatrixPixels && code.Matrix.At(first + run, first))
            ++run;
        code.Modules = 7.0f * MatrixPixels / float(std::max(run, 1));
        code.PaperReach = PaperMarginModules / code.Modules;
        return code;
    }

    /// Brightness of the page at (u, v): 0 for ink, 1 for paper, negative off the paper.
    float At(float u, float v) const
    {
        if (u < -PaperReach || v < -PaperReach || u > 1 + PaperReach || v > 1 + PaperReach)
            return -1;
        if (u < 0 || v < 0 || u >= 1 || v >= 1)
            return 1;
        const int x = std::min(int(u * MatrixPixels), MatrixPixels - 1);
        const int y = std::min(int(v * MatrixPixels), MatrixPixels - 1);
        return Matrix.At(x, y) ? 0.0f : 1.0f;
    }
};

/// A table, shelves, boxes and print around the paper.
void PaintScene(Image& image, const CameraShot& shot, std::mt19937& chance)
{
    std::uniform_real_distribution<float> share(0, 1);
    const float table = 0.35f + 0.4f * share(chance);
    std::ranges::fill(image.Values, table);
    if (!shot.Clutter)
        return;
    const int boxes = 30 + int(chance() % 40);
    for (int i = 0; i < boxes; ++i)
    {
        const int w = 8 + int(chance() % std::uint32_t(image.Width / 4));
        const int h = 8 + int(chance() % std::uint32_t(image.Height / 4));
        const int x0 = int(chance() % std::uint32_t(image.Width));
        const int y0 = int(chance() % std::uint32_t(image.Height));
        const float level = share(chance);
        // Small dark boxes stand in for print and bar-like edges, which the reader must not take for a code.
        const bool print = w < 40 && h < 40;
        for (int y = y0; y < std::min(image.Height, y0 + h); ++y)
            for (int x = x0; x < std::min(image.Width, x0 + w); ++x)
                image.At(x, y) = print && ((x / 3 + y / 5) % 2 == 0) ? 0.1f : level;
    }
}

/// Where the camera's ray through a pixel meets the tilted, turned page, in the page's own units.
class Camera
{
public:
    Camera(const CameraShot& shot, float modules)
        : _focal(FocalShare * float(shot.Width)), _cx(shot.CentreX * float(shot.Width)),
          _cy(shot.CentreY * float(shot.Height)), _side(shot.ModulePixels * modules),
          _turn(shot.TurnDegrees * std::numbers::pi_v<float> / 180),
          _tilt(shot.TiltDegrees * std::numbers::pi_v<float> / 180)
    {}

    /// Page coordinates (u, v) of the point seen at pixel (x, y); false when the ray misses the page's plane.
    bool Page(float x, float y, float& u, float& v) const
    {
        // The page's centre lies on the optical axis at the focal distance, so that a module there is ModulePixels.
        const float dx = x - _cx;
        const float dy = y - _cy;
        // Turn the view back, then meet the plane leaning by the tilt about the horizontal axis.
        const float rx = std::cos(_turn) * dx + std::sin(_turn) * dy;
        const float ry = -std::sin(_turn) * dx + std::cos(_turn) * dy;
        const float normalY = std::sin(_tilt);
        const float normalZ = std::cos(_tilt);
        const float along = ry * normalY + _focal * normalZ;
        if (along <= 1e-3f)
            return false;
        const float t = _focal * normalZ / along;
        const float hitX = rx * t;
        const float hitY = ry * t;
        const float hitZ = _focal * t - _focal;
        const float planeY = hitY * normalZ - hitZ * normalY;
        u = hitX / _side + 0.5f;
        v = planeY / _side + 0.5f;
        return true;
    }

private:
    float _focal, _cx, _cy, _side, _turn, _tilt;
};

void PaintCode(Image& image, const PrintedCode& code, const CameraShot& shot)
{
    const Camera camera(shot, code.Modules);
    constexpr float Step = 1.0f / SamplesPerSide;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
        {
            float sum = 0;
            int onPaper = 0;
            for (int sy = 0; sy < SamplesPerSide; ++sy)
                for (int sx = 0; sx < SamplesPerSide; ++sx)
                {
                    float u = 0;
                    float v = 0;
                    if (!camera.Page(float(x) + (float(sx) + 0.5f) * Step, float(y) + (float(sy) + 0.5f) * Step, u, v))
                        continue;
                    const float page = code.At(u, v);
                    if (page < 0)
                        continue;
                    sum += shot.Ink + page * (shot.Paper - shot.Ink);
                    ++onPaper;
                }
            if (onPaper > 0)
            {
                const float share = float(onPaper) / (SamplesPerSide * SamplesPerSide);
                image.At(x, y) = image.At(x, y) * (1 - share) + sum / float(onPaper) * share;
            }
        }
}

void BlurAlong(Image& image, float sigma, bool rows)
{
    const int reach = int(std::ceil(3 * sigma));
    std::vector<float> weights(static_cast<std::size_t>(2 * reach + 1));
    for (int i = -reach; i <= reach; ++i)
        weights[static_cast<std::size_t>(i + reach)] = std::exp(-float(i * i) / (2 * sigma * sigma));
    float total = 0;
    for (const float w : weights)
        total += w;
    const Image source = image;
    const int length = rows ? image.Width : image.Height;
    const int lines = rows ? image.Height : image.Width;
    for (int line = 0; line < lines; ++line)
        for (int at = 0; at < length; ++at)
        {
            float sum = 0;
            for (int i = -reach; i <= reach; ++i)
            {
                const int from = std::clamp(at + i, 0, length - 1);
                const float value = rows ? source.Values[static_cast<std::size_t>(line) * image.Width + from]
                                         : source.Values[static_cast<std::size_t>(from) * image.Width + line];
                sum += value * weights[static_cast<std::size_t>(i + reach)];
            }
            (rows ? image.At(at, line) : image.At(line, at)) = sum / total;
        }
}

/// Uneven light across the frame, a lamp's reflection on the code, and the sensor's noise.
void Expose(Image& image, const CameraShot& shot, std::mt19937& chance)
{
    // A dim sensor is turned up, and its noise with it.
    std::normal_distribution<float> noise(0, std::max(shot.Noise, 1e-6f) / std::max(shot.Exposure, 0.2f));
    std::uniform_real_distribution<float> share(0, 1);
    const float glareX = (shot.CentreX + (share(chance) - 0.5f) * 0.1f) * float(image.Width);
    const float glareY = (shot.CentreY + (share(chance) - 0.5f) * 0.1f) * float(image.Height);
    const float glareRadius = shot.ModulePixels * (4 + 6 * share(chance));
    const float slope = 0.3f * (share(chance) - 0.5f);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
        {
            const float falloff = 1 + slope * (float(x) / float(image.Width) - 0.5f);
            const float dx = float(x) - glareX;
            const float dy = float(y) - glareY;
            const float glare = shot.Glare * std::exp(-(dx * dx + dy * dy) / (2 * glareRadius * glareRadius));
            float& value = image.At(x, y);
            value = value * shot.Exposure * falloff + glare + (shot.Noise > 0 ? noise(chance) : 0.0f);
        }
}

Engine::Color32 Colour(float value, float warmth)
{
    const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // A sensor's colour is rarely neutral: indoor light is warm.
    return {byte(value * (1 + warmth)), byte(value), byte(value * (1 - warmth)), 255};
}
} // namespace

std::vector<Engine::Color32> TakePhoto(std::string_view text, const CameraShot& shot)
{
    std::mt19937 chance(shot.Seed);
    Image image{shot.Width, shot.Height, std::vector<float>(static_cast<std::size_t>(shot.Width) * shot.Height)};
    PaintScene(image, shot, chance);
    PaintCode(image, PrintedCode::Of(text), shot);
    if (shot.Blur > 0)
    {
        BlurAlong(image, shot.Blur, true);
        BlurAlong(image, shot.Blur, false);
    }
    Expose(image, shot, chance);

    const float warmth = 0.08f * std::uniform_real_distribution<float>(0, 1)(chance);
    std::vector<Engine::Color32> frame(image.Values.size());
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x)
            frame[static_cast<std::size_t>(shot.Height - 1 - y) * shot.Width + x] = Colour(image.At(x, y), warmth);
    return frame;
}

std::vector<CameraShot> EverydayShots(int count, std::uint32_t seed)
{
    std::mt19937 chance(seed);
    std::uniform_real_distribution<float> share(0, 1);
    const auto between = [&](float low, float high) { return low + (high - low) * share(chance); };
    constexpr std::array<std::array<int, 2>, 3> Frames{{{960, 540}, {1280, 720}, {1920, 1080}}};
    std::vector<CameraShot> shots;
    for (int i = 0; i < count; ++i)
    {
        const auto& frame = Frames[static_cast<std::size_t>(i) % Frames.size()];
        CameraShot shot{.Width = frame[0], .Height = frame[1], .Seed = static_cast<std::uint32_t>(chance())};
        // A frame wider than 960 is read at half size, so its modules count half.
        const float scale = frame[0] > 960 ? 2.0f : 1.0f;
        shot.ModulePixels = scale * between(1.6f, 7);
        shot.CentreX = between(0.35f, 0.65f);
        shot.CentreY = between(0.35f, 0.65f);
        shot.TurnDegrees = between(0, 360);
        shot.TiltDegrees = between(0, 50);
        shot.Blur = scale * between(0, 1.6f);
        const float contrast = between(0.2f, 0.85f);
        shot.Paper = between(0.6f, 0.95f);
        shot.Ink = std::max(0.02f, shot.Paper - contrast);
        if (share(chance) < 0.1f)
            std::swap(shot.Ink, shot.Paper); // a phone's screen in dark mode
        shot.Exposure = between(0.3f, 1);
        shot.Glare = share(chance) < 0.3f ? between(0.2f, 0.8f) : 0;
        shot.Noise = between(0, 0.05f);
        shot.Clutter = share(chance) < 0.6f;
        shots.push_back(shot);
    }
    return shots;
}

std::string EverydayPayload(int index)
{
    constexpr std::array<const char*, 4> Addresses{"kv1m4rq7z2t8w5x0c3v6b9n1h4j7k2p5s8", "kv1wq8e7r6t5y4u3i2o1pa9sd8f7",
                                                   "kv1x9c8v7b6n5m4l3k2j1h0g9f8d7s6a5",
                                                   "kv1p0o9i8u7y6t5r4e3w2q1a2s3d4"};
    const std::string address = Addresses[static_cast<std::size_t>(index) % Addresses.size()];
    switch (index % 4)
    {
    case 0: return "korvane://pay?to=" + address + "&amount=" + std::to_string(5 + index % 90) + ".50&token=KUSD";
    case 1: return "pibbogo://friend?addr=" + address + "&name=Explorer%20" + std::to_string(index);
    case 2:
        return "pibbogo://ride/pickup?order=ride-" + std::to_string(1000 + index) +
               "&pin=" + std::to_string(1000 + (index * 7919) % 9000);
    default: return address;
    }
}
} // namespace Testing
