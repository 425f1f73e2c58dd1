#include "Platform/Desktop/DesktopCamera.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Time.h"
#include "Platform/Desktop/DesktopHost.h"
#include "Platform/Desktop/DesktopShell.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace Engine;

namespace Platform
{
namespace
{
/// Upright, as a phone held in the hand films.
constexpr int SceneWidth = 720;
constexpr int SceneHeight = 1280;
constexpr int PlaceholderSide = 16;
constexpr int MaxPictureSide = 1920;

std::optional<Bitmap> ReadPicture(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto picture = file ? Bitmap::Decode(bytes.str()) : std::nullopt;
    if (!picture)
        Log::Warning("[DesktopCamera] {} is not a picture that the camera can show.", path);
    return picture;
}

/// Phones deliver at most about this size, so a huge photo is brought down to it.
Bitmap WithinCameraSize(Bitmap picture)
{
    const int longest = std::max(picture.Width(), picture.Height());
    if (longest <= MaxPictureSide)
        return picture;
    const float scale = static_cast<float>(MaxPictureSide) / static_cast<float>(longest);
    return picture.Scaled(std::max(1, static_cast<int>(picture.Width() * scale)),
                          std::max(1, static_cast<int>(picture.Height() * scale)));
}

class DesktopCameraFeed final : public CameraFeed
{
public:
    explicit DesktopCameraFeed(std::shared_ptr<DesktopCamera::Film> film) : _film(std::move(film)) {}

    void Play() override
    {
        _isPlaying = true;
        _startFrame = Time::FrameCount();
    }
    void Stop() override { _isPlaying = false; }
    bool IsPlaying() const override { return _isPlaying; }

    int Width() const override { return HasFirstFrame() ? _film->Picture.Width() : PlaceholderSide; }
    int Height() const override { return HasFirstFrame() ? _film->Picture.Height() : PlaceholderSide; }
    bool DidUpdateThisFrame() const override { return HasFirstFrame(); }
    int RotationAngle() const override { return 0; }
    bool IsVerticallyMirrored() const override { return false; }

    std::vector<Color32> ReadPixels() const override
    {
        const auto pixels = _film->Picture.Pixels();
        return {pixels.begin(), pixels.end()};
    }
    TexturePtr Texture() const override { return _film->Texture; }

private:
    bool HasFirstFrame() const { return _isPlaying && Time::FrameCount() > _startFrame; }

    std::shared_ptr<DesktopCamera::Film> _film;
    bool _isPlaying = false;
    std::int64_t _startFrame = 0;
};
} // namespace

DesktopCamera::DesktopCamera() : _film(std::make_shared<Film>())
{
    _film->Texture = Texture::Create(Bitmap(1, 1), {.Name = "DesktopCameraFeed"});
    if (const std::string file = Settings::Text("camera.file"); !file.empty())
        if (auto picture = ReadPicture(file))
            SetPicture(std::move(*picture));
    if (auto* shell = DesktopShell::Existing())
        shell->DescribeKeys("Drop a picture", "The camera films it");
    if (auto* host = FindService<DesktopHost>())
        host->OnFileDropped.Subscribe(this, [this](const std::string& path) {
            if (auto picture = ReadPicture(path))
                SetPicture(std::move(*picture));
        });
}

DesktopCamera::Film& DesktopCamera::Filmed() const
{
    // Painted only when something films, since the app's start has better use for the time.
    if (_film->Picture.IsEmpty())
    {
        _film->Picture = GeneratedScene(SceneWidth, SceneHeight);
        _film->Texture->SetPixels(_film->Picture);
    }
    return *_film;
}

const Bitmap& DesktopCamera::Picture() const
{
    return Filmed().Picture;
}

void DesktopCamera::SetPicture(Bitmap picture)
{
    _film->Picture = WithinCameraSize(std::move(picture));
    _film->Texture->SetPixels(_film->Picture);
}

std::vector<CameraDevice> DesktopCamera::Devices()
{
    std::vector<CameraDevice> devices{{"Simulated back camera", false}, {"Simulated front camera", true}};
    devices.resize(static_cast<std::size_t>(std::clamp(CameraCount, 0, 2)));
    return devices;
}

void DesktopCamera::RequestPermission(std::function<void()> granted, std::function<void()> denied)
{
    if (Answer != PermissionAnswer::Ask)
    {
        (Answer == PermissionAnswer::Grant ? granted : denied)();
        return;
    }
    DesktopShell::Instance()->Show(
        {"Camera permission (simulated)",
         "Allow PibboGo to take pictures and record video?",
         {{"Allow", Guarded([this, granted] { Answer = PermissionAnswer::Grant, granted(); })},
          {"Don't allow", Guarded([this, denied] { Answer = PermissionAnswer::Deny, denied(); })}}});
}

std::unique_ptr<CameraFeed> DesktopCamera::Open(const CameraDevice& device, int, int, int)
{
    Log::Message("[DesktopCamera] {} films the desktop's picture.", device.Name);
    Filmed();
    return std::make_unique<DesktopCameraFeed>(_film);
}

Bitmap DesktopCamera::GeneratedScene(int width, int height)
{
    const auto h = static_cast<float>(height);
    const auto w = static_cast<float>(width);
    const float housesAcross = width > height ? 5.0f : 3.0f;
    return Bitmap::Generate(width, height, [&](int x, int y) {
        const float u = static_cast<float>(x) / w;
        const float v = static_cast<float>(y) / h; // 0 at the bottom
        const float horizon = 0.42f;
        if (v < horizon * 0.55f) // the road, with a dashed centre line
        {
            const bool dash = std::abs(v - horizon * 0.28f) < 0.012f && std::fmod(u * 8.0f, 1.0f) < 0.5f;
            return dash ? Color(0.96f, 0.93f, 0.74f, 1) : Color(0.36f, 0.38f, 0.42f, 1);
        }
        if (v < horizon * 0.62f) // the kerb
            return Color(0.82f, 0.80f, 0.76f, 1);
        if (v < horizon) // pavement and garden
            return Color(0.55f, 0.74f, 0.46f, 1);
        // Houses stand on the horizon, trees between them, under a sky that pales downwards.
        const float house = std::fmod(u * housesAcross, 1.0f);
        const int index = static_cast<int>(u * housesAcross);
        const float roofTop = horizon + 0.26f + 0.05f * static_cast<float>(index % 3);
        if (house > 0.12f && house < 0.78f && v < roofTop)
        {
            const bool window =
                std::fmod(house * 6.0f, 1.0f) > 0.35f && std::fmod(v * 22.0f, 1.0f) > 0.5f && v < roofTop - 0.04f;
            if (window)
                return Color(0.98f, 0.92f, 0.62f, 1);
            static constexpr Color Walls[] = {
                {0.98f, 0.72f, 0.62f, 1}, {0.62f, 0.80f, 0.94f, 1}, {0.98f, 0.86f, 0.56f, 1}};
            return Walls[index % 3];
        }
        const float treeX = (house - 0.9f) * housesAcross;
        const float treeY = (v - horizon - 0.12f) * 4.0f;
        if (treeX * treeX + treeY * treeY < 0.16f)
            return Color(0.30f, 0.60f, 0.36f, 1);
        return Lerp(Color(0.72f, 0.88f, 0.98f, 1), Color(0.36f, 0.62f, 0.92f, 1), (v - horizon) / (1 - horizon));
    });
}
} // namespace Platform
