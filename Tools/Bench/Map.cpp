#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Engine/Storage/Files.h"
#include "Engine/Tiles/Tessellator.h"
#include "Engine/Tiles/TileMap.h"
#include "Engine/Tiles/TileModel.h"
#include "Sandbox/Town/Town.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Character/CuteChibiRigBuilder.h"
#include "Scripts/Location/MapManager.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/Walking.h"
#include "Tools/Bench/Bench.h"
#include "Tools/Bench/Child.h"

#include <filesystem>

namespace Bench
{
using namespace Testing;

namespace
{
constexpr int SourceZoom = 14;
constexpr int Repeats = 15;
constexpr int WindowWidth = 432;
constexpr int WindowHeight = 960;
constexpr double WalkMeters = 1100; // across two tile borders, and short of a re-centre
constexpr double WalkMetersPerSecond = 8;
constexpr int DrawEveryFrames = 20;
constexpr int ReferenceWarmUps = 10; // Node compiles the hot functions only after some runs.
// Runs of each side by turns; past about 40 the median of their ratios steadies no further.
constexpr int ReferencePairs = 61;

struct SourceTile
{
    TileId Id;
    std::string Bytes;
    /// Where the tile lies; empty for the generated town.
    std::filesystem::path File;
};

/// The web maps' JavaScript build of a tile file, run by Node in a process that stays for every run.
class TileReference
{
public:
    explicit TileReference(const std::filesystem::path& file)
        : _node({"node", PIBBO_SOURCE_DIR "/Tools/Bench/tile-reference.mjs", file.string()})
    {
        for (int i = 0; _isRunning && i < ReferenceWarmUps; ++i)
            _isRunning = RunOnce().has_value();
    }

    /// False where Node or the script's packages are missing.
    bool IsRunning() const { return _isRunning; }

    /// Milliseconds of one decode and triangulation, as Node timed it; none once it failed.
    std::optional<double> RunOnce()
    {
        if (!_node.WriteLine("run"))
            return std::nullopt;
        const std::optional<std::string> line = _node.ReadLine();
        if (!line)
            return std::nullopt;
        return std::strtod(line->c_str(), nullptr);
    }

private:
    Child _node;
    bool _isRunning = _node.IsStarted();
};

/// The largest file of the folder, or else the town around its square.
SourceTile DensestTile(const std::string& folder)
{
    if (folder.empty())
    {
        const TileId id = Mercator::TileAt(Mercator::FromGeo(FromStart(0, 0)), SourceZoom);
        return {id, Sandbox::Town::VectorTile(id.Zoom, id.X, id.Y)};
    }
    std::filesystem::path largest;
    for (const auto& file : std::filesystem::recursive_directory_iterator(fmt::format("{}/{}", folder, SourceZoom)))
        if (file.is_regular_file() && (largest.empty() || file.file_size() > file_size(largest)))
            largest = file;
    return {{SourceZoom, std::stoi(largest.parent_path().filename()), std::stoi(largest.stem())},
            Files::Read(largest).value(),
            largest};
}

std::vector<TileId> Quarters(TileId source)
{
    std::vector<TileId> tiles;
    for (int i = 0; i < 16; ++i)
        tiles.push_back({source.Zoom + 2, 4 * source.X + i % 4, 4 * source.Y + i / 4});
    return tiles;
}

/// All sixteen zoom-16 meshes of the tile, made from its bytes.
void BuildMeshes(const SourceTile& source)
{
    const Tiles::SourceTile features(source.Id, Tiles::DecodeVectorTile(source.Bytes));
    for (const TileId tile : Quarters(source.Id))
    {
        Tiles::TileModel model = Tiles::BuildTileModel(features, tile);
        Mesh::Create(std::move(model.Ground));
        for (Tiles::District& district : model.Districts)
            for (SummedMeshData* mesh : {&district.Roads, &district.Buildings})
                Mesh::Create(std::move(*mesh));
    }
}

/// Our build against the web maps' decode and triangulation of the same file, by turns on one CPU. The machine's CPUs
/// do not all run at one speed, and one left idle while the other side works comes back slower, so the two sides share
/// one CPU and each starts as the other finishes.
void MeasureAgainstReference(Run& run, const SourceTile& source)
{
    if (source.File.empty())
    {
        run.ReportUnavailable("tile_build_over_reference", "no tile folder");
        return;
    }
    const CpuPin pin;
    TileReference reference(source.File);
    if (!reference.IsRunning())
    {
        run.ReportUnavailable("tile_build_over_reference", "Node or its packages are missing");
        return;
    }
    const std::optional<Turns> turns = TimeByTurns(
        ReferencePairs, [&] { return std::optional(Milliseconds([&] { BuildMeshes(source); })); },
        [&] { return reference.RunOnce(); });
    if (!turns)
    {
        run.ReportUnavailable("tile_build_over_reference", "the reference stopped");
        return;
    }
    run.Report("tile_reference_ms", turns->PeerMedian());
    run.Report("tile_build_over_reference", turns->RatioMedian());
}

void MeasureBuilding(Run& run, const SourceTile& source)
{
    Tiles::Polygon polygon;
    const double floor = MedianMilliseconds(Repeats, [&] {
        for (const Tiles::Feature& feature : Tiles::DecodeVectorTile(source.Bytes))
            if (feature.IsPolygon)
            {
                Tiles::CopyPaths(feature.Paths, polygon);
                Tiles::Tessellate(polygon);
            }
    });
    const double build = MedianMilliseconds(Repeats, [&] { BuildMeshes(source); });
    run.Report("tile_floor_ms", floor);
    run.Report("tile_build_ms", build);
    run.Report("tile_build_over_floor", build / floor);
    MeasureAgainstReference(run, source);
}

/// The middle of the source tile's part that has the most buildings.
GeoPoint DensestPart(const SourceTile& source)
{
    const Tiles::SourceTile features(source.Id, Tiles::DecodeVectorTile(source.Bytes));
    const TileId densest = std::ranges::max(Quarters(source.Id), {}, [&](TileId tile) {
        size_t indices = 0;
        for (const Tiles::District& district : Tiles::BuildTileModel(features, tile).Districts)
            indices += district.Buildings.Data.IndexCount();
        return indices;
    });
    return Mercator::ToGeo(Mercator::TileCenter(densest));
}

/// Records every frame of the world while it lives.
class FrameMeter : public Object
{
public:
    FrameMeter()
    {
        World::Current().OnPlatform.Subscribe(this, [this] { _frameStart = ThreadMilliseconds(); });
        World::Current().OnFrameEnd.Subscribe(this, [this] { _updates.push_back(ThreadMilliseconds() - _frameStart); });
    }

    void Draw()
    {
        _frames.push_back(Milliseconds([this] {
            _draws.push_back(Milliseconds([this] { DrawWorld(*_window); }) - 1000 * DrawStats::Current().GlSeconds);
            _window->ReadPixels();
        }));
        _drawCalls = std::max(_drawCalls, DrawStats::Current().DrawCalls);
        _triangles = std::max(_triangles, DrawStats::Current().Triangles);
    }

    void Report(Run& run) const
    {
        run.Report("map_draw_calls_max", _drawCalls);
        run.Report("map_triangles_max", _triangles);
        run.Report("map_update_ms_max", std::ranges::max(_updates));
        run.Report("map_draw_outside_gl_ms", Percentile(_draws, 0.5));
        run.Report("map_picture_ms", Percentile(_frames, 0.5));
    }

private:
    RenderTargetPtr _window = RenderTarget::Create(WindowWidth, WindowHeight);
    double _frameStart = 0;
    std::vector<double> _updates;
    std::vector<double> _draws;
    std::vector<double> _frames;
    int _drawCalls = 0;
    int _triangles = 0;
};

void LookAround(AppHarness& app, FrameMeter& meter)
{
    CameraFollow& camera = *FindFirst<CameraFollow>();
    for (int yaw = 0; yaw < 360; yaw += 15)
    {
        camera.SetTarget(&camera.Target()->SetRotation(Euler(0, static_cast<float>(yaw), 0)));
        app.Step();
        meter.Draw();
    }
    camera.EnterAerialMode();
    camera.ZoomAerial(Infinity);
    app.RunFor(2);
    meter.Draw();
    camera.ExitAerialMode();
}

void MeasureWalk(Run& run, GeoPoint start)
{
    AppHarness app({.TilesFolder = run.TilesFolder});
    app.Options.Settings.Set("location.at", fmt::format("{},{}", start.Latitude, start.Longitude));
    app.Launch();
    EnterBareWorld();
    ShowTown();
    Node& avatar = *FindFirst<CameraFollow>()->Target();
    for (auto figures = std::ssize(FindAll<CuteChibiAnimator>()); figures < 3; ++figures)
        CuteChibiRigBuilder::Build("classic-male", {}, &avatar).SetLocalPosition({figures - 1, 0, 1});

    FrameMeter meter;
    LookAround(app, meter);
    Walker().WalkTo(Travel(start, 100, WalkMeters), WalkMetersPerSecond);
    while (Walker().IsOnRoute())
    {
        app.Step(DrawEveryFrames);
        meter.Draw();
    }
    meter.Report(run);
}
} // namespace

void MeasureMap(Run& run)
{
    const SourceTile source = DensestTile(run.TilesFolder);
    MeasureBuilding(run, source);
    MeasureWalk(run, DensestPart(source));
}

GeoPoint DensestPlace(const std::string& folder)
{
    return DensestPart(DensestTile(folder));
}
} // namespace Bench
