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

struct SourceTile
{
    TileId Id;
    std::string Bytes;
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
            Files::Read(largest).value()};
}

std::vector<TileId> Quarters(TileId source)
{
    std::vector<TileId> tiles;
    for (int i = 0; i < 16; ++i)
        tiles.push_back({source.Zoom + 2, 4 * source.X + i % 4, 4 * source.Y + i / 4});
    return tiles;
}

void MeasureBuilding(Run& run, const SourceTile& source)
{
    const double floor = MedianMilliseconds(Repeats, [&] {
        for (const Tiles::Feature& feature : Tiles::DecodeVectorTile(source.Bytes))
            if (feature.IsPolygon)
                Tiles::Tessellate(feature.Paths);
    });
    const double build = MedianMilliseconds(Repeats, [&] {
        const Tiles::SourceTile features(source.Id, Tiles::DecodeVectorTile(source.Bytes));
        for (const TileId tile : Quarters(source.Id))
        {
            Tiles::TileModel model = Tiles::BuildTileModel(features, tile);
            Mesh::Create(std::move(model.Ground));
            for (Tiles::District& district : model.Districts)
                for (MeshData* mesh : {&district.Roads, &district.Buildings})
                    Mesh::Create(std::move(*mesh));
        }
    });
    run.Report("tile_floor_ms", floor);
    run.Report("tile_build_ms", build);
    run.Report("tile_build_over_floor", build / floor);
}

/// The middle of the source tile's part that has the most buildings.
GeoPoint DensestPart(const SourceTile& source)
{
    const Tiles::SourceTile features(source.Id, Tiles::DecodeVectorTile(source.Bytes));
    const TileId densest = std::ranges::max(Quarters(source.Id), {}, [&](TileId tile) {
        size_t indices = 0;
        for (const Tiles::District& district : Tiles::BuildTileModel(features, tile).Districts)
            indices += district.Buildings.Indices.size();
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
