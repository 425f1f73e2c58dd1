#include "Engine/Ui/UiDrawList.h"

#include "Engine/Render/Gl.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture.h"

#include <algorithm>

namespace Engine
{
namespace
{
std::array<std::uint8_t, 4> Bytes(Color color)
{
    return {ChannelToByte(color.R), ChannelToByte(color.G), ChannelToByte(color.B), ChannelToByte(color.A)};
}

/// A software renderer samples every bound texture for every pixel, so a batch gets the smallest shader that serves.
Gl::Program& ProgramFor(int textureCount)
{
    const char* defines = textureCount <= 1   ? ""
                          : textureCount <= 2 ? "TWO_TEXTURES"
                          : textureCount <= 4 ? "TWO_TEXTURES FOUR_TEXTURES"
                                              : "TWO_TEXTURES FOUR_TEXTURES EIGHT_TEXTURES";
    return Gl::Program::Load("Ui", "Ui", defines);
}
} // namespace

struct UiDrawList::Gpu
{
    Gl::Geometry Geometry;
    std::array<Gl::Program*, TexturesPerBatch + 1> Programs{}; ///< By texture count.

    Gl::Program& Use(int textureCount)
    {
        Gl::Program*& program = Programs[textureCount];
        if (!program)
        {
            program = &ProgramFor(textureCount);
            program->Use();
            for (int unit = 0; unit < TexturesPerBatch; ++unit)
                program->Set("uTexture" + std::to_string(unit), unit);
        }
        program->Use();
        return *program;
    }
};

UiDrawList::UiDrawList() = default;
UiDrawList::~UiDrawList() = default;

void UiDrawList::Clear()
{
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _isUploaded = false;
}

void UiDrawList::Add(const UiMesh& mesh, const Options& options)
{
    if (mesh.IsEmpty() || options.ToScreen.Bounds(mesh.Bounds()).Intersection(options.Clip).IsEmpty())
        return;
    _isUploaded = false;
    const auto runs = mesh.Runs();
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const std::size_t drawnIndices =
        std::min<std::size_t>(mesh.Indices().size(), options.SkipInterior ? mesh.InteriorStart() : UINT32_MAX);
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        const bool isLast = i + 1 == runs.size();
        const std::size_t endVertex = isLast ? mesh.Vertices().size() : runs[i + 1].FirstVertex;
        const std::size_t endIndex =
            isLast ? drawnIndices : std::min<std::size_t>(drawnIndices, runs[i + 1].FirstIndex);
        const int slot = SlotFor(runs[i].Texture);
        AddVertices(mesh.Vertices().first(endVertex).subspan(runs[i].FirstVertex), slot, options);
        for (std::size_t index = runs[i].FirstIndex; index < endIndex; ++index)
            _indices.push_back(base + mesh.Indices()[index]);
        _batches.back().IndexCount = static_cast<std::uint32_t>(_indices.size()) - _batches.back().FirstIndex;
    }
}

int UiDrawList::SlotFor(const std::shared_ptr<Texture>& texture)
{
    if (_batches.empty())
        _batches.emplace_back();
    if (!texture)
        return 0;
    for (int slot = 0; slot < _batches.back().TextureCount; ++slot)
        if (_batches.back().Textures[slot] == texture)
            return slot;
    if (_batches.back().TextureCount == TexturesPerBatch)
        _batches.push_back({.FirstIndex = static_cast<std::uint32_t>(_indices.size())});
    Batch& batch = _batches.back();
    batch.Textures[batch.TextureCount] = texture;
    return batch.TextureCount++;
}

void UiDrawList::AddVertices(std::span<const UiVertex> vertices, int slot, const Options& options)
{
    for (const UiVertex& vertex : vertices)
    {
        Color color = vertex.Color;
        Color outline = vertex.OutlineColor.WithAlpha(vertex.OutlineColor.A * color.A);
        if (options.Silhouette)
        {
            color = options.Silhouette->WithAlpha(options.Silhouette->A * color.A);
            outline = options.Silhouette->WithAlpha(options.Silhouette->A * outline.A);
        }
        _vertices.push_back({options.ToScreen.Point(vertex.Position), vertex.Uv, Bytes(color * options.Tint),
                             Bytes(outline * options.Tint), options.Clip, static_cast<float>(vertex.Shading),
                             static_cast<float>(slot), vertex.Weight, vertex.Outline});
    }
}

void UiDrawList::Upload()
{
    _gpu->Geometry.SetVertices<Vertex>(_vertices, {{0, 4, offsetof(Vertex, Position)},
                                                   {1, 4, offsetof(Vertex, Color), GL_UNSIGNED_BYTE},
                                                   {2, 4, offsetof(Vertex, OutlineColor), GL_UNSIGNED_BYTE},
                                                   {3, 4, offsetof(Vertex, Clip)},
                                                   {4, 4, offsetof(Vertex, Shading)}});
    _gpu->Geometry.SetIndices(_indices);
    _isUploaded = true;
}

void UiDrawList::Draw()
{
    if (_indices.empty())
        return;
    const Gl::Timed timed;
    if (!_gpu)
        _gpu = std::make_unique<Gpu>();
    if (!_isUploaded)
        Upload();
    _gpu->Geometry.Bind();
    Gl::Apply({.Blend = true});
    for (const Batch& batch : _batches)
    {
        _gpu->Use(batch.TextureCount).Set("uScreenSize", Screen::Size());
        for (int unit = 0; unit < batch.TextureCount; ++unit)
            batch.Textures[unit]->Bind(unit);
        Gl::DrawIndexed(static_cast<int>(batch.FirstIndex), static_cast<int>(batch.IndexCount));
    }
}
} // namespace Engine
