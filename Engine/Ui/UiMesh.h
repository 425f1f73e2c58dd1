#pragma once

#include "Engine/Core/BareVector.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/InlineVector.h"
#include "Engine/Ui/Geometry.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{
class Texture;

enum class UiShading : std::uint8_t
{
    Solid, ///< The vertex colour.
    Image, ///< The vertex colour times the texture.
    Glyph  ///< The texture's one channel is a distance field: 0.5 on the contour, more inside.
};

/// Plain members, so that a mesh's vertices are copied and grown as blocks of bytes.
struct UiVertex
{
    Float2 Position{};
    Float2 Uv{};
    Engine::Color Color{1, 1, 1, 1};
    UiShading Shading = UiShading::Solid;
    // Glyphs only, in units of the distance field: the face ends at 0.5 - Weight, its outline at 0.5 - Weight -
    // Outline.
    float Weight = 0;
    float Outline = 0;
    Engine::Color OutlineColor{0, 0, 0, 1}; ///< Its alpha is multiplied by that of Color.

    /// Whether both colours are those of `other`, bit for bit: quicker than comparing the channels, and wherever it
    /// says yes they turn into the same bytes.
    bool IsColouredAs(const UiVertex& other) const
    {
        return std::memcmp(&Color, &other.Color, sizeof(Color)) == 0 &&
               std::memcmp(&OutlineColor, &other.OutlineColor, sizeof(OutlineColor)) == 0;
    }
};
static_assert(IsPlain<UiVertex>);

/// The triangles of one graphic in its own coordinates. Plain memory: building one needs no GL.
class UiMesh
{
public:
    /// Consecutive triangles that share a texture, which is null if they are all solid.
    struct Run
    {
        std::shared_ptr<Engine::Texture> Texture;
        std::uint32_t FirstVertex = 0;
        std::uint32_t FirstIndex = 0;
    };

    /// Empties the mesh and keeps its memory.
    void Clear();
    /// Room for so many more vertices and indices, so that a new mesh is written without growing step by step.
    void Reserve(std::size_t vertices, std::size_t indices);
    /// What is added from here on samples this texture.
    void SetTexture(const std::shared_ptr<Texture>& texture);

    /// A box that shows `uv`; everything else is taken from `style`.
    void AddQuad(const Box2& box, const Box2& uv, const UiVertex& style);
    void AddQuad(const Box2& box, Color color) { AddQuad(box, {}, {.Color = color}); }
    /// Corners in order around the quad.
    void AddQuad(const std::array<UiVertex, 4>& corners);
    /// Returns the index for AddTriangle. A triangle's vertices must be added under one texture.
    std::uint32_t AddVertex(const UiVertex& vertex);
    /// Adds them in order, as so many calls of AddVertex would, and returns the index of the first.
    std::uint32_t AddVertices(std::span<const UiVertex> vertices);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    /// Says that the triangles added from here on lie deep inside an opaque shape. Shadows and outlines leave
    /// them out, which saves most of a card's overdraw.
    void BeginInterior() { _interiorStart = static_cast<std::uint32_t>(_indices.size()); }

    bool IsEmpty() const { return _indices.empty(); }
    std::span<const UiVertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    std::span<const Run> Runs() const { return _runs; }
    std::uint32_t InteriorStart() const { return _interiorStart; }
    /// Whether all its vertices have the same colour and outline colour, bit for bit.
    bool IsOneColour() const { return _isOneColour; }
    const Box2& Bounds() const { return _bounds; }

private:
    /// Opens the first run where none is open yet, and makes room for `count` more vertices, which the caller writes.
    UiVertex* GrowVertices(std::size_t count);
    /// Room for `count` more indices, which the caller writes.
    std::uint32_t* GrowIndices(std::size_t count);
    /// The two triangles of the quad whose corners, in order around it, begin at `first`.
    void AddQuadIndices(std::uint32_t first);
    /// Notes the colours of a vertex just added.
    void NoteColours(const UiVertex& vertex);
    /// The bounds grown to the position, or begun there with the mesh's first vertex.
    static Box2 Grown(const Box2& bounds, Vec2 position, bool isFirst);

    BareVector<UiVertex> _vertices;
    BareVector<std::uint32_t> _indices;
    /// Most meshes have a single run, which then needs no memory of its own.
    InlineVector<Run, 1> _runs;
    std::uint32_t _interiorStart = UINT32_MAX;
    Box2 _bounds;
    bool _isOneColour = true;
};
} // namespace Engine
