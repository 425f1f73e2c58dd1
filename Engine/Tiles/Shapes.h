#pragma once

#include "Engine/Tiles/MapStyle.h"
#include "Engine/Tiles/MeshBuilder.h"
#include "Engine/Tiles/TileModel.h"

/// Turns outlines in metres into triangles.
namespace Engine::Tiles
{
// The ground and the roads are made of flat vertices, the buildings of whole ones.

/// An area of the ground.
void AddArea(FlatMeshBuilder& mesh, const Polygon& polygon, const Paint& paint);
/// A flat roof, among a building's walls.
void AddRoof(WholeMeshBuilder& mesh, const Polygon& polygon, const Paint& paint);

/// Which ends of a line are its true ends, and so rounded, rather than cuts.
struct RoundEnds
{
    bool First = false;
    bool Last = false;
};

/// A band along a line, mitred at gentle bends and round at sharp ones.
void AddBand(FlatMeshBuilder& mesh, std::span<const Vec2> line, float width, const Paint& paint, RoundEnds ends);

/// Writes over `along` how far each point of a line lies from its start, measured along it.
void MeasureAlong(std::span<const Vec2> line, std::vector<float>& along);

/// Those dashes of a line whose middles lie in the box. Both ends stay bare, since lines end at junctions. `along` is
/// the line as `MeasureAlong` measured it, so that the pieces of one line share the measuring.
void AddDashes(FlatMeshBuilder& mesh, const Path& line, std::span<const float> along, const Box& box,
               const Paint& paint);

/// A building between two heights. `footprint` is the box around the outline's outer ring, as it is given; `source` is
/// the edge of the data: a building that crosses it is drawn in halves, which join without a wall. The outline is
/// nudged in place.
void AddBuilding(WholeMeshBuilder& mesh, Polygon& outline, const Box& footprint, float minHeight, float height,
                 const Box& source);
} // namespace Engine::Tiles
