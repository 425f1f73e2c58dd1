#include "Engine/Render/Mesh.h"

#include "Engine/Render/Gl.h"

#include <map>

namespace Engine
{
namespace
{

constexpr Color32 NoAxisPush{128, 128, 128};

/// Unlike `Normalized` it accepts the very short normals of very small triangles.
Vec3 DirectionOrUp(Vec3 v)
{
    const float length = glm::length(v);
    return length > 0 ? v / length : Axis::Up;
}

void Validate(const MeshData& data)
{
    const size_t count = data.Vertices.size();
    const bool fits =
        data.Indices.size() % 3 == 0 && std::ranges::all_of(data.Indices, [&](auto i) { return i < count; }) &&
        std::ranges::is_sorted(data.SubMeshStarts) &&
        (data.SubMeshStarts.empty() || data.SubMeshStarts.back() <= data.Indices.size()) &&
        std::ranges::all_of(data.BlendShapes, [&](const auto& shape) { return shape.Offsets.size() == count; });
    if (!fits)
        throw std::invalid_argument(fmt::format("The arrays of the mesh \"{}\" do not fit each other.", data.Name));
}

Bounds BoundsOf(std::span<const Vertex> vertices)
{
    if (vertices.empty())
        return {};
    Bounds bounds{vertices[0].Position, vertices[0].Position};
    for (const auto& vertex : vertices)
    {
        bounds.Min = glm::min(bounds.Min, vertex.Position);
        bounds.Max = glm::max(bounds.Max, vertex.Position);
    }
    return bounds;
}

MeshData WeldedHull(const MeshData& data)
{
    const auto place = [](const Vertex& v) { return std::tuple(v.Position.x, v.Position.y, v.Position.z); };
    std::map<std::tuple<float, float, float>, Vec3> normals;
    for (const auto& vertex : data.Vertices)
        normals[place(vertex)] += vertex.Normal;

    MeshData hull{.Vertices = data.Vertices, .Indices = data.Indices, .SubMeshStarts = data.SubMeshStarts};
    for (auto& vertex : hull.Vertices)
    {
        vertex.Normal = normals[place(vertex)];
        vertex.Tint = NoAxisPush;
    }
    return hull;
}

} // namespace

uint32_t MeshData::AddVertex(const Vertex& vertex)
{
    Vertices.push_back(vertex);
    return static_cast<uint32_t>(Vertices.size() - 1);
}

void MeshData::Append(const MeshData& other, const Mat4& transform)
{
    const Vec3 x(transform[0]), y(transform[1]), z(transform[2]), origin(transform[3]);
    const glm::mat3 linear(x, y, z);
    const glm::mat3 cofactors(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    const auto first = static_cast<uint32_t>(Vertices.size());
    for (const auto& v : other.Vertices)
        Vertices.push_back({linear * v.Position + origin, DirectionOrUp(cofactors * v.Normal), v.Uv, v.Tint});
    for (const uint32_t index : other.Indices)
        Indices.push_back(first + index);
}

void MeshData::RecalculateNormals()
{
    for (auto& vertex : Vertices)
        vertex.Normal = {};
    for (size_t i = 0; i + 2 < Indices.size(); i += 3)
    {
        auto &a = Vertices.at(Indices[i]), &b = Vertices.at(Indices[i + 1]), &c = Vertices.at(Indices[i + 2]);
        const Vec3 normal = glm::cross(b.Position - a.Position, c.Position - a.Position);
        for (auto* corner : {&a, &b, &c})
            corner->Normal += normal;
    }
    for (auto& vertex : Vertices)
        vertex.Normal = DirectionOrUp(vertex.Normal);
}

void MeshData::Clear()
{
    Vertices.clear();
    Indices.clear();
    SubMeshStarts.clear();
    BlendShapes.clear();
}

MeshPtr Mesh::Create(MeshData data)
{
    return std::make_shared<Mesh>(std::move(data));
}

Mesh::Mesh(MeshData data) : _data(std::move(data))
{
    OnChanged();
}

Mesh::~Mesh() = default;

std::span<const uint32_t> Mesh::SubMeshIndices(int subMesh) const
{
    const size_t first = subMesh == 0 ? 0 : _data.SubMeshStarts.at(subMesh - 1);
    const size_t end = subMesh + 1 < SubMeshCount() ? _data.SubMeshStarts[subMesh] : _data.Indices.size();
    return std::span(_data.Indices).subspan(first, end - first);
}

void Mesh::SetCoarser(MeshPtr coarser, float viewShare)
{
    _coarser = std::move(coarser);
    _coarserViewShare = viewShare;
}

Mesh& Mesh::DetailFor(float viewShare)
{
    return _coarser && viewShare < _coarserViewShare ? _coarser->DetailFor(viewShare) : *this;
}

Mesh& Mesh::OutlineHull()
{
    if (!_outlineHull)
        _outlineHull = Create(WeldedHull(_data));
    return *_outlineHull;
}

void Mesh::Bind()
{
    if (_isUploaded)
        return _geometry->Bind();

    // A mesh that has changed once is likely to change every frame.
    const GLenum usage = _geometry ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    if (!_geometry)
        _geometry = std::make_unique<Gl::Geometry>();
    _geometry->SetVertices<Vertex>(_data.Vertices,
                                   {{0, 3, offsetof(Vertex, Position)},
                                    {1, 3, offsetof(Vertex, Normal)},
                                    {2, 2, offsetof(Vertex, Uv)},
                                    {3, 4, offsetof(Vertex, Tint), GL_UNSIGNED_BYTE}},
                                   usage);
    _geometry->SetIndices(_data.Indices, usage);
    _isUploaded = true;
}

void Mesh::OnChanged()
{
    Validate(_data);
    _bounds = BoundsOf(_data.Vertices);
    _outlineHull = nullptr;
    _isUploaded = false;
}

} // namespace Engine
