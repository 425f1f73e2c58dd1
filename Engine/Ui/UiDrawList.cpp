#include "Engine/Ui/UiDrawList.h"

#include "Engine/Render/Gl.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Texture.h"

#include <algorithm>
#include <bit>
#include <fmt/format.h>

namespace Engine
{
namespace
{
/// A software renderer samples every texture of a batch for every pixel. So a batch gets the smallest shader that
/// serves, and ends before its needless samples add up to this many screens.
constexpr float MostWastedScreens = 1;
/// Roughly how much of a sliced image is left without its interior.
constexpr float BorderShare = 0.25f;

std::array<std::uint8_t, 4> Bytes(Color color)
{
    return {ChannelToByte(color.R), ChannelToByte(color.G), ChannelToByte(color.B), ChannelToByte(color.A)};
}

int SamplerCount(int textureCount)
{
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(textureCount)));
}

Box2 BoxAround(std::span<const Vec2> points)
{
    Box2 box{points[0], points[0]};
    for (const Vec2& point : points)
        box = {glm::min(box.Min, point), glm::max(box.Max, point)};
    return box;
}

/// Whether the two triangles of a four-cornered mesh tile the box around its corners, meeting on a diagonal.
bool TilesItsBox(std::span<const Vec2> corners, std::span<const std::uint32_t> indices)
{
    const Box2 box = BoxAround(corners);
    const auto isCorner = [&box](Vec2 p) {
        return (p.x == box.Min.x || p.x == box.Max.x) && (p.y == box.Min.y || p.y == box.Max.y);
    };
    if (!std::ranges::all_of(corners, isCorner))
        return false;
    const auto inFirst = [&indices](std::uint32_t corner) { return std::ranges::count(indices.first(3), corner) == 1; };
    const auto inSecond = [&indices](std::uint32_t corner) { return std::ranges::count(indices.last(3), corner) == 1; };
    std::vector<Vec2> shared;
    for (std::uint32_t corner = 0; corner < 4; ++corner)
    {
        if (!inFirst(corner) && !inSecond(corner))
            return false;
        if (inFirst(corner) && inSecond(corner))
            shared.push_back(corners[corner]);
    }
    return shared.size() == 2 && shared[0].x != shared[1].x && shared[0].y != shared[1].y;
}

/// How many of the mesh's indices a copy draws.
std::size_t DrawnIndices(const UiMesh& mesh, const UiDrawList::Options& options)
{
    return std::min<std::size_t>(mesh.Indices().size(), options.SkipInterior ? mesh.InteriorStart() : UINT32_MAX);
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
            program = &Gl::Program::Load("Ui", "Ui", fmt::format("SAMPLERS_{}", SamplerCount(textureCount)));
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
    // Vertices that no segment holds any more are drawn by no index, so they may stay until they would take more room
    // than a third of the buffer; then the list starts afresh at its first vertex, and copies what it keeps. A list
    // that was not made from kept segments, such as one that holds a single mesh at a time, is likely not to be again.
    _isKeptInPlace = std::exchange(_isMadeOfKept, false) && (_vertices.size() - _heldVertices) * 2 <= _heldVertices;
    _areIndicesInPlace = _isKeptInPlace;
    if (!_isKeptInPlace)
    {
        std::swap(_vertices, _kept.Vertices);
        std::swap(_indices, _kept.Indices);
    }
    // Emptied, the buffer still holds the indices, which a kept segment takes back where it finds them in its place.
    _keptIndexCount = (_areIndicesInPlace ? _indices : _kept.Indices).size();
    std::swap(_segments, _kept.Segments);
    Empty();
}

void UiDrawList::Drop()
{
    // What would be kept in place moves aside, with all else that the buffers hold, where AddKept copies it from.
    if (std::exchange(_isKeptInPlace, false))
        std::swap(_vertices, _kept.Vertices);
    if (_areIndicesInPlace)
        LeaveIndicesInPlace();
    Empty();
}

void UiDrawList::Empty()
{
    if (!_isKeptInPlace)
        _vertices.clear();
    _heldVertices = 0;
    _indices.clear();
    _segments.clear();
    _batches.clear();
    ++_clears;
    _isUploaded = false;
}

void UiDrawList::LeaveIndicesInPlace()
{
    // Those written so far go to the other buffer, and the list goes on there; this one keeps the rest in their places
    // for AddKept. Grown without being written, it holds them still.
    const std::size_t written = _indices.size();
    _kept.Indices.resize(written);
    std::ranges::copy(_indices, _kept.Indices.begin());
    std::swap(_indices, _kept.Indices);
    _kept.Indices.resize(_keptIndexCount);
    _areIndicesInPlace = false;
}

std::uint32_t UiDrawList::AddKept(std::uint32_t first, std::uint32_t end)
{
    const auto kept = std::span(_kept.Segments).subspan(first, end - first);
    if (kept.empty())
        return VertexCount();
    if (_isKeptInPlace)
        return AddSegments(kept, nullptr, nullptr, kept.front().FirstVertex, kept);
    return AddSegments(kept, _kept.Vertices.data(), nullptr, VertexCount(), {});
}

std::uint32_t UiDrawList::AddInPlaceOf(std::uint32_t first, std::uint32_t end, const UiDrawList& other)
{
    if (other._segments.empty())
        return VertexCount();
    const auto kept = std::span(_kept.Segments).subspan(first, end - first);
    // Only the vertices need the same room: indices of another count are written elsewhere.
    const auto isLike = [](const Segment& segment, const Segment& written) {
        return segment.Texture == written.Texture && segment.VertexCount == written.VertexCount;
    };
    const std::uint32_t* indices = other._indices.data();
    if (_isKeptInPlace && std::ranges::equal(kept, other._segments, isLike))
        return AddSegments(other._segments, other._vertices.data(), indices, kept.front().FirstVertex, kept);
    return AddSegments(other._segments, other._vertices.data(), indices, VertexCount(), {});
}

std::uint32_t UiDrawList::AddSegments(std::span<const Segment> segments, const Vertex* vertices,
                                      const std::uint32_t* indices, std::uint32_t firstVertex,
                                      std::span<const Segment> places)
{
    _isUploaded = false;
    _isMadeOfKept = true;
    // An Add's indices may reach any of its vertices, and its segments move together, by the same distance.
    const std::uint32_t moved = firstVertex - segments.front().FirstVertex;
    for (std::size_t i = 0; i < segments.size(); ++i)
    {
        const Segment& each = segments[i];
        Segment& segment = _segments.emplace_back(each);
        segment.Slot = SlotFor(each.Texture, each.Area);
        segment.FirstVertex = each.FirstVertex + moved;
        segment.FirstIndex = static_cast<std::uint32_t>(_indices.size());
        _heldVertices += each.VertexCount;
        if (vertices)
        {
            // Assigned rather than inserted, so that the vertices are copied as one block of memory.
            if (segment.FirstVertex + each.VertexCount > _vertices.size())
                _vertices.resize(segment.FirstVertex + each.VertexCount);
            std::copy_n(vertices + each.FirstVertex, each.VertexCount, _vertices.begin() + segment.FirstVertex);
        }
        if (segment.Slot != each.Slot)
            for (Vertex& vertex : std::span(_vertices).subspan(segment.FirstVertex, each.VertexCount))
                vertex.TextureSlot = static_cast<float>(segment.Slot);
        // Indices written anywhere but in the place that they take over may overwrite those that a later segment keeps.
        const bool isInItsPlace =
            !places.empty() && places[i].FirstIndex == segment.FirstIndex && places[i].IndexCount == each.IndexCount;
        if (_areIndicesInPlace && segment.FirstIndex < _keptIndexCount && !isInItsPlace)
            LeaveIndicesInPlace();
        _indices.resize(segment.FirstIndex + each.IndexCount);
        // A kept segment whose indices lie in their place already, in a buffer grown without being written, has them.
        if (indices || !_areIndicesInPlace || !isInItsPlace)
        {
            const std::uint32_t* from =
                (indices ? indices : (_areIndicesInPlace ? _indices : _kept.Indices).data()) + each.FirstIndex;
            std::transform(from, from + each.IndexCount, _indices.begin() + segment.FirstIndex,
                           [moved](std::uint32_t index) { return index + moved; });
        }
        CloseBatch();
    }
    return firstVertex;
}

bool UiDrawList::Overwrite(std::uint32_t first, std::uint32_t end, const UiDrawList& other)
{
    const auto segments = std::span(_segments).subspan(first, end - first);
    const auto isLike = [](const Segment& segment, const Segment& written) {
        return segment.Texture == written.Texture && segment.VertexCount == written.VertexCount &&
               segment.IndexCount == written.IndexCount;
    };
    if (!std::ranges::equal(segments, other._segments, isLike))
        return false;
    _isUploaded = false;
    for (std::size_t i = 0; i < segments.size(); ++i)
    {
        Segment& segment = segments[i];
        const Segment& written = other._segments[i];
        segment.Area = written.Area;
        std::ranges::copy(std::span(other._vertices).subspan(written.FirstVertex, written.VertexCount),
                          _vertices.begin() + segment.FirstVertex);
        for (Vertex& vertex : std::span(_vertices).subspan(segment.FirstVertex, segment.VertexCount))
            vertex.TextureSlot = static_cast<float>(segment.Slot);
        // The segments of one Add lie together in both lists, so all their indices move by the same distance.
        const std::uint32_t moved = segments.front().FirstVertex - other._segments.front().FirstVertex;
        std::ranges::transform(std::span(other._indices).subspan(written.FirstIndex, written.IndexCount),
                               _indices.begin() + segment.FirstIndex,
                               [moved](std::uint32_t index) { return index + moved; });
    }
    return true;
}

void UiDrawList::CloseBatch()
{
    _batches.back().IndexCount = static_cast<std::uint32_t>(_indices.size()) - _batches.back().FirstIndex;
}

void UiDrawList::Shift(std::uint32_t first, std::uint32_t count, Vec2 by, const Box2& clip, const RoundedClip& corners)
{
    // The batches keep their textures and indices: only where the vertices are and what cuts them changes.
    for (Vertex& vertex : std::span(_vertices).subspan(first, count))
    {
        vertex.Position = Vec2(vertex.Position) + by;
        vertex.Clip = {clip.Min, clip.Max};
        vertex.Corners = {corners.Box.Min, corners.Box.Max};
        vertex.CornerRadius = corners.Radius;
    }
    _isUploaded = false;
}

bool UiDrawList::HidesScreen(const UiMesh& mesh, const Options& options)
{
    const auto vertices = mesh.Vertices();
    if (vertices.size() != 4 || mesh.Indices().size() != 6 || mesh.Runs().size() != 1 || options.Silhouette ||
        options.SkipInterior || options.Tint.A < 1)
        return false;
    const auto& texture = mesh.Runs()[0].Texture;
    const auto isOpaque = [&texture](const UiVertex& vertex) {
        return vertex.Color.A >= 1 && (vertex.Shading == UiShading::Solid ||
                                       (vertex.Shading == UiShading::Image && texture && texture->IsOpaque()));
    };
    if (!std::ranges::all_of(vertices, isOpaque))
        return false;

    std::array<Vec2, 4> corners;
    std::ranges::transform(vertices, corners.begin(),
                           [&options](const UiVertex& vertex) { return options.ToScreen.Point(vertex.Position); });
    const Box2 screen{{0, 0}, Screen::Size()};
    const Box2 covered = BoxAround(corners).Intersection(options.Clip);
    return TilesItsBox(corners, mesh.Indices()) && covered.Min.x <= screen.Min.x && covered.Min.y <= screen.Min.y &&
           covered.Max.x >= screen.Max.x && covered.Max.y >= screen.Max.y;
}

void UiDrawList::AddCopies(const UiMesh& mesh, std::span<const Options> copies)
{
    if (mesh.IsEmpty())
        return;
    const Vec2 screen = Screen::Size();
    _shown.clear();
    for (const Options& copy : copies)
    {
        const Box2 shown = copy.ToScreen.Bounds(mesh.Bounds()).Intersection(copy.Clip);
        if (shown.IsEmpty())
            continue;
        // Nothing beneath it would show, and a software renderer would still shade every pixel of it.
        if (copy.DropsWhatItHides && HidesScreen(mesh, copy))
        {
            Drop();
            _shown.clear();
        }
        const Vec2 share = shown.Size() / screen;
        const bool isBorderOnly = DrawnIndices(mesh, copy) < mesh.Indices().size();
        _shown.push_back({&copy, share.x * share.y * (isBorderOnly ? BorderShare : 1)});
    }
    if (_shown.empty())
        return;
    _isUploaded = false;
    if (_areIndicesInPlace && _indices.size() < _keptIndexCount)
        LeaveIndicesInPlace();
    if (mesh.Runs().size() == 1)
        return AddOneRun(mesh, _shown);
    for (const Shown& shown : _shown)
        AddRuns(mesh, *shown.Copy, shown.Area);
}

void UiDrawList::AddRuns(const UiMesh& mesh, const Options& options, float area)
{
    const auto runs = mesh.Runs();
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const std::size_t drawnIndices = DrawnIndices(mesh, options);
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        const bool isLast = i + 1 == runs.size();
        const std::size_t endVertex = isLast ? mesh.Vertices().size() : runs[i + 1].FirstVertex;
        const std::size_t endIndex =
            isLast ? drawnIndices : std::min<std::size_t>(drawnIndices, runs[i + 1].FirstIndex);
        const int slot = SlotFor(runs[i].Texture, area);
        const auto vertices = mesh.Vertices().first(endVertex).subspan(runs[i].FirstVertex);
        _segments.push_back({.Texture = runs[i].Texture,
                             .Area = area,
                             .Slot = slot,
                             .FirstVertex = static_cast<std::uint32_t>(_vertices.size()),
                             .VertexCount = static_cast<std::uint32_t>(vertices.size()),
                             .FirstIndex = static_cast<std::uint32_t>(_indices.size())});
        AddVertices(vertices, mesh.IsOneColour(), slot, options);
        AddIndices(mesh, runs[i].FirstIndex, std::max<std::size_t>(endIndex, runs[i].FirstIndex), base);
        _segments.back().IndexCount = static_cast<std::uint32_t>(_indices.size()) - _segments.back().FirstIndex;
        CloseBatch();
    }
}

void UiDrawList::AddOneRun(const UiMesh& mesh, std::span<const Shown> copies)
{
    // The copies share one texture, so one segment takes each that lands in the same batch and slot as the one before:
    // the batches are those that a segment for each copy would make, and most meshes need one segment for all.
    const UiMesh::Run& run = mesh.Runs()[0];
    const auto vertices = mesh.Vertices().subspan(run.FirstVertex);
    bool isOpen = false;
    for (const Shown& copy : copies)
    {
        const std::size_t batches = _batches.size();
        const int slot = SlotFor(run.Texture, copy.Area);
        if (!isOpen || _batches.size() != batches || _segments.back().Slot != slot)
            _segments.push_back({.Texture = run.Texture,
                                 .Slot = slot,
                                 .FirstVertex = static_cast<std::uint32_t>(_vertices.size()),
                                 .FirstIndex = static_cast<std::uint32_t>(_indices.size())});
        isOpen = true;
        // Indices count from the mesh's first vertex, which begins its one run.
        const auto base = static_cast<std::uint32_t>(_vertices.size()) - run.FirstVertex;
        AddVertices(vertices, mesh.IsOneColour(), slot, *copy.Copy);
        AddIndices(mesh, run.FirstIndex, std::max<std::size_t>(DrawnIndices(mesh, *copy.Copy), run.FirstIndex), base);
        Segment& segment = _segments.back();
        segment.Area += copy.Area;
        segment.VertexCount = static_cast<std::uint32_t>(_vertices.size()) - segment.FirstVertex;
        segment.IndexCount = static_cast<std::uint32_t>(_indices.size()) - segment.FirstIndex;
        CloseBatch();
    }
}

void UiDrawList::AddIndices(const UiMesh& mesh, std::size_t first, std::size_t end, std::uint32_t base)
{
    const auto indices = mesh.Indices().subspan(first, end - first);
    const std::size_t at = _indices.size();
    _indices.resize(at + indices.size());
    std::ranges::transform(indices, _indices.begin() + static_cast<std::ptrdiff_t>(at),
                           [base](std::uint32_t index) { return base + index; });
}

int UiDrawList::SlotFor(const std::shared_ptr<Texture>& texture, float area)
{
    if (_batches.empty())
        _batches.emplace_back();
    Batch& batch = _batches.back();
    const auto bound = std::span(batch.Textures).first(batch.TextureCount);
    const int slot = texture ? static_cast<int>(std::ranges::find(bound, texture) - bound.begin()) : 0;
    const int textureCount = std::max(batch.TextureCount, texture ? slot + 1 : 0);
    const float waste = (batch.Area + area) * static_cast<float>(SamplerCount(textureCount) - 1);
    if (textureCount > TexturesPerBatch || waste > MostWastedScreens)
    {
        _batches.push_back({.FirstIndex = static_cast<std::uint32_t>(_indices.size())});
        return SlotFor(texture, area);
    }
    if (slot == batch.TextureCount)
        batch.Textures[slot] = texture;
    batch.TextureCount = textureCount;
    batch.Area += area;
    return slot;
}

void UiDrawList::AddVertices(std::span<const UiVertex> vertices, bool isOneColour, int slot, const Options& options)
{
    // Grown once for the whole mesh, and then written in place.
    const std::size_t first = _vertices.size();
    _vertices.resize(first + vertices.size());
    _heldVertices += static_cast<std::uint32_t>(vertices.size());
    Vertex* next = _vertices.data() + first;
    // Read once: the vertices written below might, as far as the compiler knows, be where the options lie.
    const Affine2 toScreen = options.ToScreen;
    Vertex written{.Clip = {options.Clip.Min, options.Clip.Max},
                   .TextureSlot = static_cast<float>(slot),
                   .Corners = {options.Corners.Box.Min, options.Corners.Box.Max},
                   .CornerRadius = options.Corners.Radius};
    const auto write = [&](const UiVertex& vertex) {
        written.Position = toScreen.Point(vertex.Position);
        written.Uv = vertex.Uv;
        written.Shading = static_cast<float>(vertex.Shading);
        written.Weight = vertex.Weight;
        written.Outline = vertex.Outline;
        *next++ = written;
    };
    if (isOneColour)
    {
        if (!vertices.empty())
            SetColours(written, ColoursOf(vertices.front(), options));
        for (const UiVertex& vertex : vertices)
            write(vertex);
        return;
    }
    // A mesh's vertices mostly share their colours, so each new pair of them is worked out once.
    const UiVertex* coloured = nullptr;
    for (const UiVertex& vertex : vertices)
    {
        if (!coloured || !vertex.IsColouredAs(*coloured))
        {
            coloured = &vertex;
            SetColours(written, ColoursOf(vertex, options));
        }
        write(vertex);
    }
}

UiDrawList::Colours UiDrawList::ColoursOf(const UiVertex& vertex, const Options& options)
{
    Color color = vertex.Color;
    Color outline = vertex.OutlineColor.WithAlpha(vertex.OutlineColor.A * color.A);
    if (options.Silhouette)
    {
        color = options.Silhouette->WithAlpha(options.Silhouette->A * color.A);
        outline = options.Silhouette->WithAlpha(options.Silhouette->A * outline.A);
    }
    return {Bytes(color * options.Tint), Bytes(outline * options.Tint)};
}

void UiDrawList::Upload()
{
    _gpu->Geometry.SetVertices<Vertex>(_vertices, {{0, 4, offsetof(Vertex, Position)},
                                                   {1, 4, offsetof(Vertex, Color), GL_UNSIGNED_BYTE},
                                                   {2, 4, offsetof(Vertex, OutlineColor), GL_UNSIGNED_BYTE},
                                                   {3, 4, offsetof(Vertex, Clip)},
                                                   {4, 4, offsetof(Vertex, Shading)},
                                                   {5, 4, offsetof(Vertex, Corners)},
                                                   {6, 1, offsetof(Vertex, CornerRadius)}});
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
