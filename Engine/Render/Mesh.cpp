/*
 * Keeps triangle meshes in memory, checks that their arrays fit and uploads them to GL when they
 * are bound. MeshData has two vertex layouts, full and flat, and two index widths, with
 * conversions between them; a mesh may use only one of each. OnChanged is where new data takes
 * effect: it validates, takes the bounds, drops the outline hull made from the old data and marks
 * the GL copy stale, so that the next Bind uploads.
 */
#include "Engine/Render/Mesh.h"

#include <cstring>

#include "Engine/Render/Gl.h"
#include "Engine/Render/MeshPool.h"

#include <map>

namespace Engine
{
namespace
{

constexpr Color32 NoAxisPush{128, 128, 128};

/// Unlike `Normalized` it accepts the very short normals of very small triangles.
Vec3 DirectionOrUp(Vec3 v)
{
    // Triangles without area sum to a zero normal, which has no direction to divide out; it
    // becomes up. A NaN length fails the test as well and gives up.
    const float length = glm::length(v);
    return length > 0 ? v / length : Axis::Up;
}

/// A maximum taken in the indices' own type, which runs many of them in one instruction.
template <class Index>
uint32_t LargestIn(std::span<const Index> indices)
{
    // No indices give 0, the same as a lone index 0, so Validate looks at the count as well.
    Index largest = 0;
    for (const Index index : indices)
        largest = std::max(largest, index);
    return largest;
}

/// Of the indices, the largest alone decides whether they fit.
void Validate(const MeshData& data, uint32_t largest)
{
    // With 4 vertices the largest index may be 3. The starts may repeat, which makes an empty
    // submesh, but must not fall or pass the end of the indices. Each blend shape needs one offset
    // for each vertex.
    const size_t count = data.VertexCount();
    const bool fits =
        (data.Vertices.empty() || data.FlatVertices.empty()) && (data.Indices.empty() || data.ShortIndices.empty()) &&
        data.IndexCount() % 3 == 0 && (data.IndexCount() == 0 || largest < count) &&
        std::ranges::is_sorted(data.SubMeshStarts) &&
        (data.SubMeshStarts.empty() || data.SubMeshStarts.back() <= data.IndexCount()) &&
        std::ranges::all_of(data.BlendShapes, [&](const auto& shape) { return shape.Offsets.size() == count; });
    if (!fits)
        throw std::invalid_argument(fmt::format("The arrays of the mesh \"{}\" do not fit each other.", data.Name));
}

/// Four floats that one instruction compares at once.
using Lanes = float __attribute__((ext_vector_type(4)));

/// A vertex's position, and the float after it, which is of no account.
template <class AnyVertex>
Lanes LanesOf(const AnyVertex& vertex)
{
    // The load takes 16 bytes from a position of 12. The vertex must have room for the rest, or
    // reading the last one would run past the array.
    static_assert(offsetof(AnyVertex, Position) + sizeof(Lanes) <= sizeof(AnyVertex));
    Lanes lanes;
    std::memcpy(&lanes, &vertex.Position, sizeof lanes);
    return lanes;
}

template <class AnyVertex>
Bounds BoundsIn(std::span<const AnyVertex> vertices)
{
    if (vertices.empty())
        return {};
    // Two vertices a step, each into bounds of its own, so that one comparison need not wait for the one before. The
    // comparisons are those of glm::min and glm::max.
    Lanes evenMin = LanesOf(vertices[0]);
    Lanes evenMax = evenMin;
    Lanes oddMin = evenMin;
    Lanes oddMax = evenMin;
    const auto take = [](Lanes& min, Lanes& max, Lanes point) {
        // A NaN compares false and leaves the bound as it was, unless it is in the first vertex,
        // which seeds all the bounds.
        min = point < min ? point : min;
        max = max < point ? point : max;
    };
    // Vertex 0 is already in the bounds. Of 6 vertices, the loop takes 1 with 2 and 3 with 4, and
    // the step after it takes 5.
    size_t i = 1;
    for (; i + 1 < vertices.size(); i += 2)
    {
        take(evenMin, evenMax, LanesOf(vertices[i]));
        take(oddMin, oddMax, LanesOf(vertices[i + 1]));
    }
    if (i < vertices.size())
        take(evenMin, evenMax, LanesOf(vertices[i]));
    const Lanes min = oddMin < evenMin ? oddMin : evenMin;
    const Lanes max = evenMax < oddMax ? oddMax : evenMax;
    return {{min.x, min.y, min.z}, {max.x, max.y, max.z}};
}

// Gives all vertices at one position the same normal, the sum of theirs, so that a hull pushed out
// along them does not split at hard edges. A cube's corner with normals along x, y and z gets (1,
// 1, 1), which is not normalized. Positions must match exactly. Vertices are not merged, so the
// indices and submesh starts still hold.
MeshData WeldedHull(const MeshData& data)
{
    const auto place = [](const Vertex& v) { return std::tuple(v.Position.x, v.Position.y, v.Position.z); };
    MeshData hull{.Vertices = data.FullVertices(), .Indices = data.FullIndices(), .SubMeshStarts = data.SubMeshStarts};
    std::map<std::tuple<float, float, float>, Vec3> normals;
    for (const auto& vertex : hull.Vertices)
        normals[place(vertex)] += Vec3(vertex.Normal);

    for (auto& vertex : hull.Vertices)
    {
        vertex.Normal = normals[place(vertex)];
        // Replaces the mesh's own tint, which therefore does not reach the hull.
        vertex.Tint = NoAxisPush;
    }
    return hull;
}

} // namespace

Bounds BoundsOf(std::span<const Vertex> vertices)
{
    return BoundsIn(vertices);
}

Bounds BoundsOf(std::span<const FlatVertex> vertices)
{
    return BoundsIn(vertices);
}

uint32_t LargestOf(std::span<const uint32_t> indices)
{
    return LargestIn(indices);
}

uint32_t LargestOf(std::span<const uint16_t> indices)
{
    return LargestIn(indices);
}

MeshSummary MeshSummary::Of(const MeshData& data)
{
    // Valid data fills only one of the index arrays, and the empty one gives 0, so the larger
    // result is the right one.
    return {.Bounds = data.IsFlat() ? BoundsOf(data.FlatVertices) : BoundsOf(data.Vertices),
            .LargestIndex = std::max(LargestOf(data.Indices), LargestOf(data.ShortIndices))};
}

std::vector<Vertex> MeshData::FullVertices() const
{
    if (!IsFlat())
        return Vertices;
    std::vector<Vertex> full(FlatVertices.size());
    // The normal and texture coordinates must equal those that Bind sets for flat vertices, or a
    // mesh would look different once expanded.
    for (size_t i = 0; i < full.size(); ++i)
        full[i] = {FlatVertices[i].Position, Axis::Up, {}, FlatVertices[i].Tint};
    return full;
}

std::vector<uint32_t> MeshData::FullIndices() const
{
    if (!HasShortIndices())
        return Indices;
    return {ShortIndices.begin(), ShortIndices.end()};
}

MeshData MeshData::CompactCopy() const
{
    MeshData copy{.Name = Name,
                  .Vertices = Vertices,
                  .FlatVertices = FlatVertices,
                  .SubMeshStarts = SubMeshStarts,
                  .BlendShapes = BlendShapes};
    // Needs the vertices copied above, whose count decides the width: wide indices are narrowed if
    // they can be. If the source is short already, this adds nothing and the next line brings its
    // indices.
    copy.SetIndices(Indices);
    copy.ShortIndices.insert(copy.ShortIndices.end(), ShortIndices.begin(), ShortIndices.end());
    return copy;
}

// Fill in the vertices first: their count, not the largest index, chooses the width, and vertices
// added later do not change it.
void MeshData::SetIndices(std::span<const uint32_t> indices)
{
    Indices.clear();
    ShortIndices.clear();
    if (VertexCount() > MaxShortIndexVertices)
    {
        Indices.assign(indices.begin(), indices.end());
        return;
    }
    // Narrowed as they are copied into new room, which is then written once rather than cleared first.
    ShortIndices.assign(indices.begin(), indices.end());
}

uint32_t MeshData::AddVertex(const Vertex& vertex)
{
    Vertices.push_back(vertex);
    return static_cast<uint32_t>(Vertices.size() - 1);
}

// Adds the other mesh as full vertices and wide indices, whatever its own layout. The data
// appended to should therefore hold no flat vertices or short indices, since Validate refuses a
// mixture. Submesh starts and blend shapes are not carried over.
void MeshData::Append(const MeshData& other, const Mat4& transform)
{
    const Vec3 x(transform[0]), y(transform[1]), z(transform[2]), origin(transform[3]);
    const glm::mat3 linear(x, y, z);
    // Turns normals correctly under uneven scale, and without dividing by a determinant that may
    // be 0. Scaling x by 2 gives the diagonal (1, 2, 2), so the normal (1, 1, 0) becomes (1, 2, 0)
    // before it is normalized.
    const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    const auto first = static_cast<uint32_t>(Vertices.size());
    // Neighbouring vertices mostly share their normal (a glyph's quad, a wall's face), and turning one costs a square
    // root: a normal equal to the one before, bit for bit, takes the same result.
    Vec3 from(0);
    Vec3 turned = DirectionOrUp(cofactors * from);
    const std::vector<Vertex> full = other.IsFlat() ? other.FullVertices() : std::vector<Vertex>();
    // Full vertices are read in place; only flat ones cost a temporary copy.
    const std::vector<Vertex>& vertices = other.IsFlat() ? full : other.Vertices;
    Vertices.resize(first + vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const Vertex& v = vertices[i];
        if (std::memcmp(&v.Normal, &from, sizeof from) != 0)
        {
            from = v.Normal;
            turned = DirectionOrUp(cofactors * from);
        }
        Vertices[first + i] = {linear * Vec3(v.Position) + origin, turned, v.Uv, v.Tint};
    }
    const size_t firstIndex = Indices.size();
    Indices.resize(firstIndex + other.IndexCount());
    // Indices count from the other mesh's first vertex: after 4 vertices, its 0, 1, 2 become 4, 5,
    // 6.
    const auto shifted = [first](uint32_t index) { return first + index; };
    std::ranges::transform(other.Indices, Indices.begin() + std::ptrdiff_t(firstIndex), shifted);
    std::ranges::transform(other.ShortIndices, Indices.begin() + std::ptrdiff_t(firstIndex), shifted);
}

void MeshData::RecalculateNormals()
{
    for (auto& vertex : Vertices)
        vertex.Normal = {};
    for (size_t i = 0; i + 2 < Indices.size(); i += 3)
    {
        auto &a = Vertices.at(Indices[i]), &b = Vertices.at(Indices[i + 1]), &c = Vertices.at(Indices[i + 2]);
        // Left at its full length, twice the triangle's area, so larger triangles weigh more in a
        // shared corner. Legs of 2 and 3 at a right angle add a normal of length 6.
        const Vec3 normal = glm::cross(Vec3(b.Position) - Vec3(a.Position), Vec3(c.Position) - Vec3(a.Position));
        for (auto* corner : {&a, &b, &c})
            corner->Normal += normal;
    }
    for (auto& vertex : Vertices)
        vertex.Normal = DirectionOrUp(vertex.Normal);
}

// Keeps the name and the arrays' capacity, so filling in a similar amount again need not allocate.
void MeshData::Clear()
{
    Vertices.clear();
    FlatVertices.clear();
    Indices.clear();
    ShortIndices.clear();
    SubMeshStarts.clear();
    BlendShapes.clear();
}

MeshPtr Mesh::Create(MeshData data)
{
    return std::make_shared<Mesh>(std::move(data));
}

MeshPtr Mesh::Create(SummedMeshData data)
{
    return std::make_shared<Mesh>(std::move(data.Data), data.Summary);
}

Mesh::Mesh(MeshData data) : _data(std::move(data))
{
    OnChanged();
}

// Spares the walk over the arrays, so the summary must come from exactly this data. Builds without
// NDEBUG walk them anyway and throw on a difference.
Mesh::Mesh(MeshData data, const MeshSummary& summary) : _data(std::move(data))
{
#ifndef NDEBUG
    const MeshSummary walked = MeshSummary::Of(_data);
    // Bit for bit, as the same walk finds the same box.
    if (std::memcmp(&walked.Bounds, &summary.Bounds, sizeof summary.Bounds) != 0 ||
        walked.LargestIndex != summary.LargestIndex)
        throw std::invalid_argument(
            fmt::format("The summary of the mesh \"{}\" is not that of its arrays.", _data.Name));
#endif
    OnChanged(summary);
}

Mesh::~Mesh()
{
    if (_pool)
        _pool->Leave(*this);
}

Mesh::IndexRange Mesh::SubMeshIndices(int subMesh) const
{
    // The starts leave out the first submesh, which begins at 0. With starts 6 and 18 and 30
    // indices, the three submeshes are 0 to 6, 6 to 18 and 18 to 30, the end not included.
    const size_t first = subMesh == 0 ? 0 : _data.SubMeshStarts.at(subMesh - 1);
    const size_t end = subMesh + 1 < SubMeshCount() ? _data.SubMeshStarts[subMesh] : _data.IndexCount();
    return {first, end - first};
}

void Mesh::SetCoarser(MeshPtr coarser, float viewShare)
{
    _coarser = std::move(coarser);
    _coarserViewShare = viewShare;
}

Mesh& Mesh::DetailFor(float viewShare)
{
    // Walks down the chain while the share is below each limit. With limits of 0.3 and then 0.1, a
    // share of 0.2 gives the second mesh and 0.05 the third; exactly 0.3 stays with the first.
    return _coarser && viewShare < _coarserViewShare ? _coarser->DetailFor(viewShare) : *this;
}

Mesh& Mesh::OutlineHull()
{
    // Built on first request and kept until OnChanged drops it, so a reference to the hull must
    // not be held across a change.
    if (!_outlineHull)
        _outlineHull = Create(WeldedHull(_data));
    return *_outlineHull;
}

// Leaves the geometry bound on either path, and returns the index type that DrawIndexed needs for
// it.
unsigned Mesh::Bind()
{
    if (_isUploaded)
        _geometry->Bind();
    else
        Upload();
    if (_data.IsFlat())
    {
        // The normal and the texture coordinates that flat vertices leave out come from the context, for every vertex.
        const Gl::Timed timed;
        // These values belong to the context, not to the vertex array, so they are set at each
        // bind rather than once at upload.
        glVertexAttrib3f(1, Axis::Up.x, Axis::Up.y, Axis::Up.z);
        glVertexAttrib2f(2, 0, 0);
    }
    return _data.HasShortIndices() ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
}

void Mesh::Upload()
{
    // A mesh that has changed once is likely to change every frame.
    const GLenum usage = _geometry ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Must follow the choice of usage, which takes an existing geometry as the sign of an earlier
    // upload.
    if (!_geometry)
        _geometry = std::make_unique<Gl::Geometry>();
    if (_data.IsFlat())
    {
        _geometry->SetVertices<FlatVertex>(
            _data.FlatVertices,
            {{0, 3, offsetof(FlatVertex, Position)}, {3, 4, offsetof(FlatVertex, Tint), GL_UNSIGNED_BYTE}}, usage);
        const Gl::Timed timed;
        // If the mesh held full vertices before, the vertex array still has these two enabled, and
        // they would read the new buffer by the old layout.
        glDisableVertexAttribArray(1);
        glDisableVertexAttribArray(2);
    }
    else
        _geometry->SetVertices<Vertex>(_data.Vertices,
                                       {{0, 3, offsetof(Vertex, Position)},
                                        {1, 3, offsetof(Vertex, Normal)},
                                        {2, 2, offsetof(Vertex, Uv)},
                                        {3, 4, offsetof(Vertex, Tint), GL_UNSIGNED_BYTE}},
                                       usage);
    if (_data.HasShortIndices())
        _geometry->SetIndices(_data.ShortIndices, usage);
    else
        _geometry->SetIndices(_data.Indices, usage);
    _isUploaded = true;
}

void Mesh::OnChanged(const MeshSummary& summary)
{
    // Throws before the bounds, the hull or the revision are touched.
    Validate(_data, summary.LargestIndex);
    _bounds = summary.Bounds;
    _outlineHull = nullptr;
    _isUploaded = false;
    ++_revision;
}

} // namespace Engine
