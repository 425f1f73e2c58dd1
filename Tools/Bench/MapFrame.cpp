#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Scripts/Location/WeatherService.h"
#include "Scripts/Map/MapScene.h"
#include "Scripts/Map/RainEffects.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tools/Bench/Bench.h"

#include <cstdlib>

namespace Bench
{
using namespace Testing;

namespace
{
constexpr int WindowWidth = 432;
constexpr int WindowHeight = 960;
constexpr double RainSettleSeconds = 3;
constexpr double WalkMeters = 150;
constexpr double WalkMetersPerSecond = 1.4;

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

/// The main thread's work in each frame of the world while it lives, less its time inside GL calls, and the most
/// that one drawn frame asked of GL.
class FrameSampler : public Object
{
public:
    FrameSampler()
    {
        World::Current().OnPlatform.Subscribe(this, [this] { _frameStart = std::chrono::steady_clock::now(); });
        World::Current().OnFrameEnd.Subscribe(this, [this] { Sample(); });
    }

    void Report(Run& run) const
    {
        run.Report("map_frame_p50_ms", Percentile(_frames, 0.5));
        run.Report("map_frame_p99_ms", Percentile(_frames, 0.99));
        run.Report("map_draw_calls", _drawCalls);
        run.Report("map_triangles", _triangles);
    }

private:
    void Sample()
    {
        const DrawStats& stats = DrawStats::Current();
        // GL's own time is on the wall clock, so the frame's is too; this thread's CPU time would miss GL's waits.
        const std::chrono::duration<double, std::milli> frame = std::chrono::steady_clock::now() - _frameStart;
        _frames.push_back(frame.count() - 1000 * stats.GlSeconds);
        _drawCalls = std::max(_drawCalls, stats.DrawCalls);
        _triangles = std::max(_triangles, stats.Triangles);
    }

    std::chrono::steady_clock::time_point _frameStart;
    std::vector<double> _frames;
    int _drawCalls = 0;
    int _triangles = 0;
};
} // namespace

void MeasureMapFrame(Run& run)
{
    // The software rasteriser's threads would draw while the next frame updates, and take this thread's time; without
    // them it draws inside the GL calls, whose time is left out.
    setenv("LP_NUM_THREADS", "0", 0);
    const GeoPoint start = DensestPlace(run.TilesFolder);
    AppHarness app({.TilesFolder = run.TilesFolder});
    app.Options.Settings.Set("location.at", fmt::format("{},{}", start.Latitude, start.Longitude));
    app.Launch();
    EnterMap();
    ShowTown();
    Map::MapScene::FindAvatar()->Parent()->AddChild("Bench_Downpour").Add<Downpour>();
    const RenderTargetPtr window = RenderTarget::Create(WindowWidth, WindowHeight);
    app.Present = [&window] { DrawWorld(*window); };
    app.RunFor(RainSettleSeconds);

    const FrameSampler sampler;
    WalkTo(Travel(start, 100, WalkMeters), WalkMetersPerSecond);
    sampler.Report(run);
}
} // namespace Bench
