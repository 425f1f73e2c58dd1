/*
 * Simulates a phone's cameras by serving one still picture as every frame. The camera and its
 * feeds share one Film, so a picture set later also reaches feeds that are already open. The
 * picture comes from a setting or a file dropped on the window; failing both, Filmed paints a
 * street the first time one is needed. For that street StreetView turns metres into painter
 * positions, and the shapes are painted from back to front, since later ones cover earlier ones.
 */
#include "Platform/Desktop/DesktopCamera.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Painter.h"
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

// Gives nothing, and logs it, both when the file cannot be opened and when its bytes do not
// decode. The callers then keep the picture they have.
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
    // One factor for both sides keeps the proportions: 3840 by 2160 gives 0.5 and so 1920 by 1080.
    // The lower bound of 1 keeps a very thin picture from losing a side altogether.
    const float scale = static_cast<float>(MaxPictureSide) / static_cast<float>(longest);
    return picture.Scaled(std::max(1, static_cast<int>(picture.Width() * scale)),
                          std::max(1, static_cast<int>(picture.Height() * scale)));
}

class DesktopCameraFeed final : public CameraFeed
{
public:
    // Sharing the film keeps the picture and texture alive for a feed that outlasts its camera.
    explicit DesktopCameraFeed(std::shared_ptr<DesktopCamera::Film> film) : _film(std::move(film)) {}

    void Play() override
    {
        _isPlaying = true;
        // Playing again, even without a stop in between, starts the wait for the first frame anew.
        _startFrame = Time::FrameCount();
    }
    void Stop() override { _isPlaying = false; }
    bool IsPlaying() const override { return _isPlaying; }

    int Width() const override { return HasFirstFrame() ? _film->Picture.Width() : PlaceholderSide; }
    int Height() const override { return HasFirstFrame() ? _film->Picture.Height() : PlaceholderSide; }
    // The picture stands still, but each frame after the first counts as new, so code that waits
    // for updates keeps running.
    bool DidUpdateThisFrame() const override { return HasFirstFrame(); }
    int RotationAngle() const override { return 0; }
    bool IsVerticallyMirrored() const override { return false; }

    std::vector<Color32> ReadPixels() const override
    {
        // A copy, so a later SetPicture does not change what the caller holds.
        const auto pixels = _film->Picture.Pixels();
        return {pixels.begin(), pixels.end()};
    }
    TexturePtr Texture() const override { return _film->Texture; }

private:
    // Strictly later than the start: after Play in frame 100 the feed still reports the
    // placeholder size in frame 100, and the picture's size from 101 on.
    bool HasFirstFrame() const { return _isPlaying && Time::FrameCount() > _startFrame; }

    std::shared_ptr<DesktopCamera::Film> _film;
    bool _isPlaying = false;
    std::int64_t _startFrame = 0;
};

constexpr Color SkyTop{0.36f, 0.62f, 0.94f, 1};
constexpr Color SkyLow{0.86f, 0.93f, 1.00f, 1};
constexpr Color SunGlow{1.00f, 0.97f, 0.84f, 0.12f};
constexpr Color Asphalt{0.34f, 0.36f, 0.40f, 1};
constexpr Color LaneMark{0.98f, 0.94f, 0.76f, 1};
constexpr Color Pavement{0.80f, 0.77f, 0.72f, 1};
constexpr Color Kerb{0.92f, 0.90f, 0.86f, 1};
constexpr Color Glass{0.56f, 0.74f, 0.90f, 1};
constexpr Color Leaf{0.28f, 0.58f, 0.34f, 1};
constexpr Color Trunk{0.44f, 0.32f, 0.24f, 1};
constexpr Color Walls[] = {{0.98f, 0.74f, 0.62f, 1},
                           {0.98f, 0.90f, 0.66f, 1},
                           {0.72f, 0.84f, 0.96f, 1},
                           {0.90f, 0.80f, 0.96f, 1},
                           {0.78f, 0.92f, 0.80f, 1}};
/// Metres: the road's half width, where the house fronts stand, how deep each house is.
constexpr float RoadHalf = 4;
constexpr float FacadeX = 7.5f;
constexpr float HouseDepth = 9;

/// A street seen from the middle of its road, at eye height, looking along it: metres across (x), up (y) and ahead
/// (z) to the painter's positions.
struct StreetView
{
    float Middle = 0;
    // Heights run from 0 at the top of the picture to 1 at its bottom.
    float Horizon = 0.5f;
    float Focal = 0.75f;
    float EyeHeight = 1.6f;
    float EyeX = -2.6f; ///< In the left lane.

    // Perspective by dividing by the distance, so z must be above 0. Ground 6 m ahead lies at 0.5
    // + 0.75 * 1.6 / 6 = 0.7, and 12 m ahead at 0.6, nearer to the horizon. A point at eye height
    // lands on the horizon at any distance.
    Vec2 At(float x, float y, float z) const
    {
        return {Middle + Focal * (x - EyeX) / z, Horizon + Focal * (EyeHeight - y) / z};
    }
    Vec2 Ground(float x, float z) const { return At(x, 0, z); }
    /// Far things fade into the sky's pale colour.
    Color Hazed(Color colour, float z) const { return Lerp(colour, SkyLow, std::min(z / 140, 0.6f)); }
};

/// The sun stands to the right, so the fronts on the left, which face right, are lit and those on the right shaded.
void House(Painter& painter, const StreetView& view, float side, int index)
{
    // House 0 reaches from 1 to 8.8 m and house 1 begins at 10, which leaves a gap of 1.2 m.
    // Starting at 1 keeps the distance above 0 for the view's division.
    const float z0 = 1 + float(index) * HouseDepth, z1 = z0 + HouseDepth - 1.2f;
    // On the left the heights repeat as 7, 10.5, 14 and 17.5 m. The right side is two steps ahead,
    // so houses facing each other differ.
    const float height = 7 + 3.5f * float((index * 5 + (side > 0 ? 2 : 0)) % 4);
    const float x = side * FacadeX;
    const float light = side < 0 ? 1.0f : 0.78f;
    // Steps of two through five colours use all of them before one repeats, and the offset of one
    // gives opposite houses different walls.
    const Color wall = Walls[(index * 2 + (side > 0 ? 1 : 0)) % std::size(Walls)] * light;
    painter.Quad(view.At(x, height, z1), view.At(x, height, z0), view.At(x, 0, z0), view.At(x, 0, z1),
                 view.Hazed(wall.WithAlpha(1), z0));
    // The roof's edge and a band of windows on each floor.
    painter.Quad(view.At(x, height + 0.6f, z1), view.At(x, height + 0.6f, z0), view.At(x, height, z0),
                 view.At(x, height, z1), view.Hazed((wall * 0.7f).WithAlpha(1), z0));
    // The limit keeps a window's top below the roof: a house of 7 m gets rows at 1.2 and 4.2 m,
    // but none at 7.2.
    for (float floor = 1.2f; floor < height - 1.5f; floor += 3)
        for (float across = z0 + 1; across < z1 - 1.2f; across += 2.4f)
            painter.Quad(view.At(x, floor + 1.5f, across + 1.3f), view.At(x, floor + 1.5f, across),
                         view.At(x, floor, across), view.At(x, floor, across + 1.3f),
                         view.Hazed((Glass * light).WithAlpha(1), across));
}

void Tree(Painter& painter, const StreetView& view, float x, float z)
{
    const Vec2 foot = view.Ground(x, z), crown = view.At(x, 4.2f, z);
    // What one metre measures at this distance, 0.1 at 7.5 m, so trunk and crown shrink along with
    // the street.
    const float size = view.Focal / z;
    painter.Box(foot.x - 0.12f * size, crown.y, foot.x + 0.12f * size, foot.y, view.Hazed(Trunk, z));
    painter.Ellipse(crown.x, crown.y, 1.6f * size, 1.4f * size, view.Hazed(Leaf, z));
    painter.Ellipse(crown.x + 0.4f * size, crown.y - 0.4f * size, 0.8f * size, 0.7f * size,
                    view.Hazed(Leaf * 1.25f, z).WithAlpha(1));
}
} // namespace

DesktopCamera::DesktopCamera() : _film(std::make_shared<Film>())
{
    // The texture must exist before SetPicture, which may run in the next lines and writes into
    // it. Feeds hand out this same texture, so it is refilled and never replaced.
    _film->Texture = Texture::Create(Bitmap(1, 1), {.Name = "DesktopCameraFeed"});
    if (const std::string file = Settings::Text("camera.file"); !file.empty())
        if (auto picture = ReadPicture(file))
            SetPicture(std::move(*picture));
    if (auto* shell = DesktopShell::Existing())
        shell->DescribeKeys("Drop a picture", "The camera films it");
    // Without a desktop host there are simply no drops to follow.
    if (auto* host = FindService<DesktopHost>())
        host->OnFileDropped.Subscribe(this, [this](const std::string& path) {
            if (auto picture = ReadPicture(path))
                SetPicture(std::move(*picture));
        });
}

// Although const, it may fill the shared film. Whatever needs the picture has to come through here
// first; after a SetPicture nothing is painted.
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
    // Bitmap and texture change together, so that ReadPixels and the preview show the same
    // picture.
    _film->Texture->SetPixels(_film->Picture);
}

std::vector<CameraDevice> DesktopCamera::Devices()
{
    std::vector<CameraDevice> devices{{"Simulated back camera", false}, {"Simulated front camera", true}};
    // The back camera comes first, so a count of 1 leaves that one. Counts outside 0 to 2 are
    // brought to the nearer end.
    devices.resize(static_cast<std::size_t>(std::clamp(CameraCount, 0, 2)));
    return devices;
}

void DesktopCamera::RequestPermission(std::function<void()> granted, std::function<void()> denied)
{
    // With the answer already settled, the callback runs before this method returns, so the caller
    // must be ready for it.
    if (Answer != PermissionAnswer::Ask)
    {
        (Answer == PermissionAnswer::Grant ? granted : denied)();
        return;
    }
    // Each button stores the answer before it calls back, so HasPermission is already right inside
    // the callback and the next request shows no card.
    DesktopShell::Instance()->Show(
        {"Camera permission (simulated)",
         "Allow PibboGo to take pictures and record video?",
         {{"Allow", Guarded([this, granted] { Answer = PermissionAnswer::Grant, granted(); })},
          {"Don't allow", Guarded([this, denied] { Answer = PermissionAnswer::Deny, denied(); })}}});
}

std::unique_ptr<CameraFeed> DesktopCamera::Open(const CameraDevice& device, int, int, int)
{
    Log::Message("[DesktopCamera] {} films the desktop's picture.", device.Name);
    // The feed reads the film directly and never paints it, so the picture must be there before
    // the feed is made. The requested size and rate have no effect.
    Filmed();
    return std::make_unique<DesktopCameraFeed>(_film);
}

Bitmap DesktopCamera::GeneratedScene(int width, int height)
{
    Painter painter(width, height);
    const StreetView view{.Middle = painter.Width() / 2};
    painter.Gradient(0, view.Horizon, SkyTop, SkyLow);
    // The discs shrink from a radius of 0.192 to 0.012 and lie over each other, so the centre
    // gathers sixteen thin layers and the rim only one.
    for (int ring = 16; ring > 0; --ring) // the sun's glow, brightest in its middle
        painter.Circle(painter.Width() * 0.8f, 0.12f, 0.012f * float(ring), SunGlow);
    painter.Gradient(view.Horizon, 1, Color(0.62f, 0.66f, 0.66f, 1), Color(0.50f, 0.52f, 0.54f, 1));

    // The near edge must stay above 0 for the division. At 0.5 m the ground falls at 2.9, well
    // below the picture, so the road runs off its bottom edge; at 240 m it ends at 0.505, just
    // under the horizon.
    const float far = 240, near = 0.5f;
    painter.Quad(view.Ground(-RoadHalf, far), view.Ground(RoadHalf, far), view.Ground(RoadHalf, near),
                 view.Ground(-RoadHalf, near), Asphalt);
    // Dashes of 2.5 m, one every 6 m.
    for (float z = 2; z < far; z += 6) // the dashed centre line
        painter.Quad(view.Ground(-0.12f, z + 2.5f), view.Ground(0.12f, z + 2.5f), view.Ground(0.12f, z),
                     view.Ground(-0.12f, z), view.Hazed(LaneMark, z));
    for (const float side : {-1.0f, 1.0f})
    {
        painter.Quad(view.Ground(side * RoadHalf, far), view.Ground(side * FacadeX, far),
                     view.Ground(side * FacadeX, near), view.Ground(side * RoadHalf, near), Pavement);
        // Painted after the pavement, because it covers the pavement's inner 25 cm.
        painter.Quad(view.Ground(side * RoadHalf, far), view.Ground(side * (RoadHalf + 0.25f), far),
                     view.Ground(side * (RoadHalf + 0.25f), near), view.Ground(side * RoadHalf, near), Kerb);
    }
    // The far houses first, so that the near ones stand in front.
    for (int index = int(far / HouseDepth); index >= 0; --index)
        for (const float side : {-1.0f, 1.0f})
            House(painter, view, side, index);
    // Trees stand 5.2 m from the middle, in front of the house fronts at 7.5 m, so they come after
    // all houses, again from far to near. Those on the right stand 4.5 m further on, which avoids
    // matching pairs.
    for (float z = 60; z > 10; z -= 9)
        for (const float side : {-1.0f, 1.0f})
            Tree(painter, view, side * (RoadHalf + 1.2f), z + (side > 0 ? 4.5f : 0));
    return painter.Take();
}
} // namespace Platform
