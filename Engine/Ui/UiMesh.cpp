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
    for (const UiVertex& corner : corners)
        AddVertex(corner);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

std::uint32_t UiMesh::AddVertex(const UiVertex& vertex)
{
    if (_runs.empty())
        SetTexture(nullptr);
    const Vec2 position = vertex.Position;
    _bounds = _vertices.empty() ? Box2{position, position}
                                : Box2{glm::min(_bounds.Min, position), glm::max(_bounds.Max, position)};
    _vertices.push_back(vertex);
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void UiMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}
} // namespace Engine
