#include "Engine/Ui/UiMesh.h"

namespace Engine
{
void UiMesh::Clear()
{
    _vertices.clear();
    _indices.clear();
    _runs.clear();
    _interiorStart = UINT32_MAX;
    _bounds = {};
}

void UiMesh::Reserve(std::size_t vertices, std::size_t indices)
{
    _vertices.reserve(_vertices.size() + vertices);
    _indices.reserve(_indices.size() + indices);
}

void UiMesh::SetTexture(const std::shared_ptr<Texture>& texture)
{
    if (_runs.empty() || _runs.back().Texture != texture)
        _runs.push_back(
            {texture, static_cast<std::uint32_t>(_vertices.size()), static_cast<std::uint32_t>(_indices.size())});
}

void UiMesh::AddQuad(const Box2& box, const Box2& uv, const UiVertex& style)
{
    const auto corner = [&](Vec2 fraction) {
        UiVertex vertex = style;
        vertex.Position = box.At(fraction);
        vertex.Uv = uv.At(fraction);
        return vertex;
    };
    AddQuad({corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

void UiMesh::AddQuad(const std::array<UiVertex, 4>& corners)
{
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    BeginVertices();
    for (const UiVertex& corner : corners)
    {
        Include(corner.Position, &corner == corners.data() && first == 0);
        _vertices.push_back(corner);
    }
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3})
        _indices.push_back(first + corner);
}

std::uint32_t UiMesh::AddVertex(const UiVertex& vertex)
{
    BeginVertices();
    Include(vertex.Position, _vertices.empty());
    _vertices.push_back(vertex);
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    for (const std::uint32_t index : {a, b, c})
        _indices.push_back(index);
}

void UiMesh::BeginVertices()
{
    if (_runs.empty())
        SetTexture(nullptr);
}

void UiMesh::Include(Vec2 position, bool isFirst)
{
    _bounds =
        isFirst ? Box2{position, position} : Box2{glm::min(_bounds.Min, position), glm::max(_bounds.Max, position)};
}
} // namespace Engine
