/*
 * Collects a graphic's triangles in flat vertex and index arrays, and splits them into runs
 * wherever the texture changes. The bounds and the one-colour flag are brought up to date as
 * vertices arrive, so reading them later needs no pass over the mesh. A texture has to be set
 * before the vertices that sample it, and indices count from the start of the whole mesh, not of a
 * run.
 */
#include "Engine/Ui/UiMesh.h"

namespace Engine
{
void UiMesh::Clear()
{
    _vertices.clear();
    _indices.clear();
    _runs.clear();
    // No index reaches this value, so nothing counts as interior until BeginInterior is called.
    _interiorStart = UINT32_MAX;
    _bounds = {};
    _isOneColour = true;
}

void UiMesh::Reserve(std::size_t vertices, std::size_t indices)
{
    // The arguments count what is still to come, while the vector wants a total: with 8 vertices
    // present, asking for 4 reserves 12.
    _vertices.reserve(_vertices.size() + vertices);
    _indices.reserve(_indices.size() + indices);
}

void UiMesh::SetTexture(const std::shared_ptr<Texture>& texture)
{
    // Only the last run is compared, so textures A, B, A make three runs, while setting A twice in
    // a row makes one.
    if (_runs.empty() || _runs[_runs.size() - 1].Texture != texture)
        _runs.emplace_back(texture, static_cast<std::uint32_t>(_vertices.size()),
                           static_cast<std::uint32_t>(_indices.size()));
}

void UiMesh::AddQuad(const Box2& box, const Box2& uv, const UiVertex& style)
{
    // Read once: the vertices written below might, as far as the compiler knows, be where these lie.
    const Box2 place = box;
    const Box2 texels = uv;
    const UiVertex common = style;
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    UiVertex* corner = GrowVertices(4);
    Box2 bounds = _bounds;
    // Around the quad from the bottom left, each corner at its fractions of the box.
    for (const Vec2& fraction : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
    {
        const Vec2 position = place.At(fraction);
        *corner = common;
        corner->Position = position;
        corner->Uv = texels.At(fraction);
        bounds = Grown(bounds, position, first == 0 && fraction == Vec2(0, 0));
        ++corner;
    }
    _bounds = bounds;
    // One call does for all four corners, since they share the colours of `common`.
    NoteColours(common);
    AddQuadIndices(first);
}

void UiMesh::AddQuad(const std::array<UiVertex, 4>& corners)
{
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    std::ranges::copy(corners, GrowVertices(4));
    for (const UiVertex& corner : corners)
    {
        _bounds = Grown(_bounds, corner.Position, &corner == corners.data() && first == 0);
        NoteColours(corner);
    }
    AddQuadIndices(first);
}

std::uint32_t UiMesh::AddVertex(const UiVertex& vertex)
{
    return AddVertices({&vertex, 1});
}

std::uint32_t UiMesh::AddVertices(std::span<const UiVertex> vertices)
{
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    // The span must not point into this mesh, because growing may move the array it would read
    // from.
    std::ranges::copy(vertices, GrowVertices(vertices.size()));
    Box2 bounds = _bounds;
    for (const UiVertex& vertex : vertices)
    {
        bounds = Grown(bounds, vertex.Position, first == 0 && &vertex == vertices.data());
        NoteColours(vertex);
    }
    _bounds = bounds;
    return first;
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    std::uint32_t* index = GrowIndices(3);
    index[0] = a;
    index[1] = b;
    index[2] = c;
}

void UiMesh::AddQuadIndices(std::uint32_t first)
{
    std::uint32_t* index = GrowIndices(6);
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way; with
    // `first` at 4 the indices are 4, 5, 6 and 4, 6, 7.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
        *index++ = first + corner;
}

UiVertex* UiMesh::GrowVertices(std::size_t count)
{
    // Vertices added before any texture was set still need a run to belong to, so an untextured
    // one is opened.
    if (_runs.empty())
        SetTexture(nullptr);
    const std::size_t first = _vertices.size();
    _vertices.resize(first + count);
    return _vertices.data() + first;
}

std::uint32_t* UiMesh::GrowIndices(std::size_t count)
{
    const std::size_t first = _indices.size();
    _indices.resize(first + count);
    return _indices.data() + first;
}

void UiMesh::NoteColours(const UiVertex& vertex)
{
    // The vertex must already be in the array, as the first one is compared with itself. Once
    // false, the flag stays so until Clear.
    _isOneColour = _isOneColour && vertex.IsColouredAs(_vertices.front());
}

Box2 UiMesh::Grown(const Box2& bounds, Vec2 position, bool isFirst)
{
    // The first vertex replaces the bounds, so their reset value is never merged in as if it were
    // a point.
    return isFirst ? Box2{position, position} : Box2{glm::min(bounds.Min, position), glm::max(bounds.Max, position)};
}
} // namespace Engine
