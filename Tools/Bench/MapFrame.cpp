#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Engine/Render/Gl.h"
#include "Engine/Tiles/Mercator.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Location/WeatherService.h"
#include "Scripts/Map/LandmarkPinSpawner.h"
#include "Scripts/Map/MapScene.h"
#include "Scripts/Map/RainEffects.h"
#include "Scripts/Map/WorldPOIPin.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tools/Bench/Bench.h"

namespace Bench
{
using namespace Testing;

namespace
{
constexpr int WindowWidth = 432;
constexpr int WindowHeight = 960;
constexpr int TileZoom = 16;
constexpr double RainSettleSeconds = 3;
/// The walk starts so far west and south of a tile corner and ends so far east and north of it. It crosses the
/// row's border first and the column's some seconds later, each at a place of its own.
constexpr double StartWest = 25, StartSouth = 10, EndEast = 10, EndNorth = 25;
/// The frames that count as crossing a border: those that start within so many seconds after the avatar entered
/// another tile, which is when the map loads and builds its new tiles.
constexpr double BorderSeconds = 3;
constexpr int Pins = 1000;
constexpr int PinColumns = 32;
constexpr float PinSpacingMeters = 7;

/// Heavy rain around the avatar, made by the same effects as the live weather's. The forecast covers only the home
/// city, and real tiles may lie elsewhere.
class Downpour final : public Component
{
public:
    void OnAwake() override { _rain.emplace(GetNode()); }
    void OnUpdate() override
    {
        const Vec3 focus = Map::MapScene::FindAvatar()->Position();
        const Camera* camera = Camera::Main();
        _rain->Update(WeatherService::TierToRainStrength(RainTier::Heavy), focus,
                      camera ? camera->GetNode().Position() : focus, false);
    }

private:
    std::optional<Map::RainEffects> _rain;
};

/// The place so many metres east and north of the north-east corner of the tile that holds `place`.
GeoPoint FromCorner(GeoPoint place, double eastMeters, double northMeters)
{
    const MercatorPoint centre = Mercator::TileCenter(Mercator::TileAt(Mercator::FromGeo(place), TileZoom));
    const double half = Mercator::TileSize(TileZoom) / 2;
    const MercatorPoint corner{centre.X + half, centre.Y + half};
    const double scale = Mercator::GroundScale(corner);
    return Mercator::ToGeo({corner.X + eastMeters / scale, corner.Y + northMeters / scale});
}

TileId AvatarTile()
{
    return Mercator::TileAt(Mercator::FromGeo(Walker().Position), TileZoom);
}

/// Each frame of the world while it lives, on the wall clock: the main thread's work outside GL, and its time inside
/// GL, each counted once. GL's time is on the wall clock, so the frame's is too; this thread's CPU time would miss
/// GL's waits.
class FrameSampler : public Object
{
public:
    FrameSampler()
    {
        World::Current().OnPlatform.Subscribe(this, [this] { Start(); });
        World::Current().OnFrameEnd.Subscribe(this, [this] { Sample(); });
    }

    void Report(Run& run, std::string_view prefix) const
    {
        run.Report(fmt::format("{}_p50_ms", prefix), Percentile(_work, 0.5));
        run.Report(fmt::format("{}_p99_ms", prefix), Percentile(_work, 0.99));
        run.Report(fmt::format("{}_gl_p50_ms", prefix), Percentile(_gl, 0.5));
        run.Report(fmt::format("{}_gl_p99_ms", prefix), Percentile(_gl, 0.99));
        run.Report(fmt::format("{}_invalid_samples", prefix), _invalid);
        run.Report(fmt::format("{}_draw_calls", prefix), _drawCalls);
        run.Report(fmt::format("{}_triangles", prefix), _triangles);
    }

    int Crossings() const { return _crossings; }
    /// Over the frames just after a border.
    double BorderPercentile(double fraction) const { return Percentile(_border, fraction); }

private:
    void Start()
    {
        _start = std::chrono::steady_clock::now();
        _glAtStart = Gl::SecondsInside();
        const TileId tile = AvatarTile();
        if (_tile && *_tile != tile)
        {
            ++_crossings;
            _crossedAt = AppHarness::Current().TestClock->Monotonic();
        }
        _tile = tile;
        _isAtBorder = _crossings > 0 && AppHarness::Current().TestClock->Monotonic() - _crossedAt < BorderSeconds;
    }

    void Sample()
    {
        const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - _start;
        const double gl = 1000 * (Gl::SecondsInside() - _glAtStart);
        const double work = wall.count() - gl;
        // A sample that cannot be is counted and kept out of the figures, which it would only mislead.
        if (gl < 0 || work < 0)
        {
            ++_invalid;
            return;
        }
        _work.push_back(work);
        _gl.push_back(gl);
        if (_isAtBorder)
            _border.push_back(work);
        const DrawStats& stats = DrawStats::Current();
        _drawCalls = std::max(_drawCalls, stats.DrawCalls);
        _triangles = std::max(_triangles, stats.Triangles);
    }

    std::chrono::steady_clock::time_point _start;
    double _glAtStart = 0;
    std::optional<TileId> _tile;
    int _crossings = 0;
    double _crossedAt = 0;
    bool _isAtBorder = false;
    std::vector<double> _work;
    std::vector<double> _gl;
    std::vector<double> _border;
    int _invalid = 0;
    int _drawCalls = 0;
    int _triangles = 0;
};

/// The map's own points of interest, in a square around the walk, as a busy city's markers would stand.
void PlacePins(Node& parent, Vec3 middle)
{
    for (int i = 0; i < Pins; ++i)
    {
        const Vec3 offset{(float(i % PinColumns) - PinColumns / 2.0f) * PinSpacingMeters, 0,
                          (float(i / PinColumns) - PinColumns / 2.0f) * PinSpacingMeters};
        Node& node = parent.AddChild(fmt::format("Bench_Pin_{}", i));
        node.SetPosition(middle + offset);
        node.Add<SphereCollider>(1.5f, Vec3{0, 2.4f, 0});
        Map::WorldPOIPin& pin = node.Add<Map::WorldPOIPin>();
        pin.Title = fmt::format("Point {}", i);
    }
}

/// A walk through heavy rain across two tile borders near the densest place, drawn every frame.
void WalkInTheRain(Run& run, bool withPins)
{
    const GeoPoint densest = DensestPlace(run.TilesFolder);
    const GeoPoint start = FromCorner(densest, -StartWest, -StartSouth);
    AppHarness app({.TilesFolder = run.TilesFolder});
    app.Options.Settings.Set("location.at", fmt::format("{},{}", start.Latitude, start.Longitude));
    app.Launch();
    EnterMap();
    ShowTown();
    Node& scene = *Map::MapScene::FindAvatar()->Parent();
    scene.AddChild("Bench_Downpour").Add<Downpour>();
    if (withPins)
    {
        // Beside the map's own landmark pins, in the world: not on the walking avatar.
        const MapManager& map = *MapManager::Instance();
        PlacePins(LandmarkPinSpawner::Instance()->GetNode(),
                  map.GeoToWorldPosition(FromCorner(densest, (EndEast - StartWest) / 2, (EndNorth - StartSouth) / 2)));
    }
    const RenderTargetPtr window = RenderTarget::Create(WindowWidth, WindowHeight);
    app.Present = [&window] {
        DrawWorld(*window);
        // Without a swap the software driver would put off the drawing, and its time would fall on a later frame or
        // its threads would draw while the next frame updates.
        Gl::Finish();
    };
    app.RunFor(RainSettleSeconds);

    const FrameSampler sampler;
    WalkTo(FromCorner(densest, EndEast, EndNorth), Platform::SimulatedLocation::WalkMetersPerSecond);
    app.RunFor(BorderSeconds);
    if (sampler.Crossings() < 2)
        throw std::runtime_error(fmt::format("The walk crossed {} tile borders instead of two.", sampler.Crossings()));
    sampler.Report(run, withPins ? "map_pins_frame" : "map_frame");
    if (!withPins)
        run.Report("map_border_frame_p99_ms", sampler.BorderPercentile(0.99));
}
} // namespace

void MeasureMapFrame(Run& run)
{
    WalkInTheRain(run, false);
}

void MeasureMapPins(Run& run)
{
    WalkInTheRain(run, true);
}
} // namespace Bench
