#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/Color32.h"

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{
namespace Gl
{
class Geometry;
}
class MeshPool;

/// Plain members without defaults, so that arrays of vertices are made, copied and grown as blocks of bytes. Made from
/// a position, a vertex faces up, with no texture and a white tint; `Vertex{}`, as a vector makes room, is all zeros.
struct Vertex
{
    Float3 Position;
    Float3 Normal;
    Float2 Uv;
    /// Every shader multiplies the material's colour by it.
    Color32 Tint;

    constexpr Vertex() = default;
    constexpr Vertex(Float3 position, Float3 normal = Axis::Up, Float2 uv = {}, Color32 tint = Color::White)
        : Position(position), Normal(normal), Uv(uv), Tint(tint)
    {}
};
static_assert(std::is_trivial_v<Vertex> && sizeof(Vertex) == 36);

/// A vertex of flat ground: it faces up and has no texture, so it holds less than half of a `Vertex`.
struct FlatVertex
{
    Float3 Position;
    Color32 Tint;
};
static_assert(std::is_trivial_v<FlatVertex> && sizeof(FlatVertex) == 16);

/// A deformation that a `MeshRenderer` mixes in by weight.
struct BlendShape
{
    std::string Name;
    /// One per vertex, at full weight.
    std::vector<Vec3> Offsets;
};

/// Writes the two triangles of a quad, whose corners run clockwise, over six indices.
inline void WriteQuad(uint32_t* indices, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    indices[0] = a;
    indices[1] = b;
    indices[2] = c;
    indices[3] = a;
    indices[4] = c;
    indices[5] = d;
}

/// Triangles as plain arrays, to be built on any thread. A triangle's front is the side from which it runs clockwise.
struct MeshData
{
    std::string Name;
    std::vector<Vertex> Vertices;
    /// In place of `Vertices`, for ground that faces up and has no texture: a mesh holds one kind or the other. They
    /// are drawn, merged and pooled as `Vertex{position, Axis::Up, {}, tint}`; blend shapes and `RecalculateNormals`
    /// know only `Vertices`.
    std::vector<FlatVertex> FlatVertices;
    std::vector<uint32_t> Indices;
    /// In place of `Indices`, for a mesh of at most `MaxShortIndexVertices` vertices: a mesh holds one kind or the
    /// other. They are drawn as they are; merging, pooling and everything else that reads indices widens them.
    std::vector<uint16_t> ShortIndices;
    /// Where in the indices the second, third... sub-mesh begins. Each sub-mesh is drawn with its own material.
    std::vector<uint32_t> SubMeshStarts;
    std::vector<BlendShape> BlendShapes;

    static constexpr size_t MaxShortIndexVertices = size_t(UINT16_MAX) + 1;

    bool IsFlat() const { return !FlatVertices.empty(); }
    bool HasShortIndices() const { return !ShortIndices.empty(); }
    size_t VertexCount() const { return Vertices.size() + FlatVertices.size(); }
    size_t IndexCount() const { return Indices.size() + ShortIndices.size(); }
    /// The vertices of either kind as `Vertex`es.
    std::vector<Vertex> FullVertices() const;
    /// The indices of either kind as 32-bit ones.
    std::vector<uint32_t> FullIndices() const;
    /// A copy whose arrays are exactly as long as they need to be, with 16-bit indices when the vertices are few
    /// enough.
    MeshData CompactCopy() const;
    /// Replaces the indices with these, in 16 bits when the vertices, as they are now, are few enough.
    void SetIndices(std::span<const uint32_t> indices);

    /// Returns the new vertex's index.
    uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c)
    {
        uint32_t* corners = AddIndices(3);
        corners[0] = a;
        corners[1] = b;
        corners[2] = c;
    }
    /// Corners in clockwise order.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { WriteQuad(AddIndices(6), a, b, c, d); }
    /// Room for `count` more indices at the end, to be written in place.
    uint32_t* AddIndices(size_t count)
    {
        const size_t at = Indices.size();
        Indices.resize(at + count);
        return Indices.data() + at;
    }
    /// Adds another mesh's triangles, transformed, to the last sub-mesh.
    void Append(const MeshData& other, const Mat4& transform);
    /// Gives each vertex the area-weighted normal of the triangles that use it.
    void RecalculateNormals();
    /// Empties the arrays and keeps their memory.
    void Clear();
};

/// What the maker of a mesh learnt of its arrays as it wrote them, so that the mesh need not walk them again.
struct MeshSummary
{
    /// The box around the vertices, as `BoundsOf` finds it.
    Engine::Bounds Bounds;
    /// The largest index, 0 when there are none.
    uint32_t LargestIndex = 0;

    /// Walks the arrays.
    static MeshSummary Of(const MeshData& data);
};

/// A mesh's arrays with their summary, to be made into a `Mesh` without walking them again.
struct SummedMeshData
{
    MeshData Data;
    MeshSummary Summary;
};

/// The box around the vertices' positions; empty at the origin when there are none.
Bounds BoundsOf(std::span<const Vertex> vertices);
Bounds BoundsOf(std::span<const FlatVertex> vertices);
/// 0 when there are none.
uint32_t LargestOf(std::span<const uint32_t> indices);
uint32_t LargestOf(std::span<const uint16_t> indices);

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

/// Triangles that renderers share. It may be made on any thread, and reaches the GPU when it is first drawn.
class Mesh
{
public:
    /// Throws when an index or a blend shape does not fit the vertices.
    static MeshPtr Create(MeshData data);
    /// Trusts the summary in place of walking the arrays; a debug build checks it, and throws when it is wrong.
    static MeshPtr Create(SummedMeshData data);

    explicit Mesh(MeshData data = {});
    Mesh(MeshData data, const MeshSummary& summary);
    ~Mesh();

    const std::string& Name() const { return _data.Name; }
    /// A run of a mesh's indices, of whichever kind it holds.
    struct IndexRange
    {
        size_t First = 0;
        size_t Count = 0;
    };

    const MeshData& Data() const { return _data; }
    const Engine::Bounds& Bounds() const { return _bounds; }
    int SubMeshCount() const { return static_cast<int>(_data.SubMeshStarts.size()) + 1; }
    IndexRange SubMeshIndices(int subMesh) const;

    /// Changes the triangles in place: `edit` is called with the `MeshData`.
    template <class Editor>
    void Edit(Editor edit)
    {
        edit(_data);
        OnChanged();
    }

    /// Names a simpler mesh to draw while this one's radius covers less than `viewShare` of the view's height.
    void SetCoarser(MeshPtr coarser, float viewShare);
    Mesh& DetailFor(float viewShare);

    /// The closed skin that outlines inflate. A vertex moves along its normal and, by the sign of its tint's red, green
    /// and blue about one half, along the mesh's axes, which keeps the width even around sharp edges at any scale.
    /// Unless one is set it is this mesh with its seams welded.
    Mesh& OutlineHull();
    void SetOutlineHull(MeshPtr hull) { _outlineHull = std::move(hull); }

    /// Engine use, while drawing: uploads what changed and binds the vertex array. Returns the type of its indices,
    /// `GL_UNSIGNED_SHORT` or `GL_UNSIGNED_INT`, to draw them with.
    unsigned Bind();

private:
    friend class MeshPool;

    void OnChanged() { OnChanged(MeshSummary::Of(_data)); }
    void OnChanged(const MeshSummary& summary);
    void Upload();

    MeshData _data;
    Engine::Bounds _bounds;
    MeshPtr _coarser;
    float _coarserViewShare = 0;
    MeshPtr _outlineHull;
    std::unique_ptr<Gl::Geometry> _geometry;
    bool _isUploaded = false;
    /// Counts the changes, so that a pool sees one.
    uint32_t _revision = 0;
    MeshPool* _pool = nullptr;
    int _poolPlace = -1;
};

} // namespace Engine
