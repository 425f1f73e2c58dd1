#include "Engine/Render/DrawList.h"

#include "Engine/Render/Primitives.h"

namespace Engine
{
namespace
{

/// Above this many vertices, transforming a mesh on the CPU costs more than its own draw call.
constexpr size_t MaxMergedVertices = 600;

/// The most groups that a view keeps open for batched surfaces: one per look and level of detail is plenty.
constexpr size_t MaxOpenGroups = 8;

/// After everything opaque, which hides most of it.
constexpr int SkyQueue = RenderQueues::FirstSorted - 1;

std::string Defines(const Shader& shader, bool hasTexture)
{
    return fmt::format("{} {} {}", shader.IsLit ? "LIT" : "", shader.IsBlended ? "BLENDED" : "",
                       hasTexture ? "TEXTURED" : "");
}

/// The radius of the widest round cross-section that a primitive with this transform has.
float RoundRadius(const Mat4& toWorld)
{
    return 0.5f * std::max(Length(Vec3(toWorld[0])), Length(Vec3(toWorld[2])));
}

} // namespace

void DrawList::Begin(const Pose& eye, float fieldOfView)
{
    _eye = eye;
    _viewHeightPerMetre = 2 * std::tan(fieldOfView * DegToRad / 2);
    _items.clear();
    _openGroups.clear();
    _groupCount = 0;
}

void DrawList::Add(Renderer& renderer, const Bounds& bounds, const Mat4& toWorld, bool isBatched)
{
    Mesh* mesh = renderer.MeshFor(_eye);
    if (!mesh)
        return;

    Item item;
    item.Distance = Distance(bounds.Center(), _eye.Position);
    item.Mesh = &mesh->DetailFor(RoundRadius(toWorld) / std::max(item.Distance * _viewHeightPerMetre, 0.001f));
    item.Instance.ToWorld = glm::mat4x3(toWorld);
    item.Style.IsMirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    item.IsBatched = isBatched;

    const int count = std::min(item.Mesh->SubMeshCount(), static_cast<int>(renderer.Materials.size()));
    for (item.SubMesh = 0; item.SubMesh < count; ++item.SubMesh)
    {
        const auto& material = renderer.Materials[item.SubMesh];
        item.Material = material ? material.get() : &_errorMaterial;
        if (item.Mesh->SubMeshIndices(item.SubMesh).Count > 0)
            AddSurface(item, renderer.Overrides);
    }
}

void DrawList::AddSurface(Item item, const PropertyBlock& overrides)
{
    const Shader& shader = item.Material->Shader();
    auto& values = item.Instance.Values = item.Material->ValuesWith(overrides);
    float& opacity = values[EffectsVector].x;
    if (shader.HasOutline)
        opacity *= values[ColorVector].w;
    if (!(opacity > 0))
        return;

    const bool isOutlined = shader.HasOutline && values[OutlineVector].w > 0;
    const bool isFading = opacity < 1 && !shader.IsBlended;
    auto& style = item.Style;
    style.Shader = &shader;
    style.IsTwoSided = item.Material->IsTwoSided;
    style.Queue =
        isFading ? std::max(item.Material->RenderQueue, RenderQueues::Transparent) : item.Material->RenderQueue;
    style.IsBlended = shader.IsBlended || isFading;
    // A see-through surface still has to hide the inside of its own outline.
    style.WritesDepth = !style.IsBlended || isOutlined;
    if (shader.HasTexture)
        style.Texture = (overrides.MainTexture ? overrides.MainTexture : item.Material->MainTexture).get();
    // Opaque surfaces are drawn in no particular order, so the many parts of a batch need not be sorted one by one.
    const bool isGroupable = item.IsBatched && !isOutlined && style.Queue < RenderQueues::FirstSorted;
    if (isGroupable && JoinGroup(item))
        return;
    _items.push_back(item);

    if (isOutlined)
    {
        style.Pass = Pass::Outline;
        item.Mesh = &item.Mesh->OutlineHull();
        _items.push_back(item);
    }
}

bool DrawList::JoinGroup(const Item& item)
{
    const auto found = std::ranges::find_if(_openGroups, [&](size_t index) {
        const Item& open = _items[index];
        return open.Mesh == item.Mesh && open.SubMesh == item.SubMesh && open.Style == item.Style;
    });
    if (found == _openGroups.end())
    {
        if (_openGroups.size() < MaxOpenGroups)
            _openGroups.push_back(_items.size());
        return false;
    }
    Item& open = _items[*found];
    if (open.Group < 0)
    {
        open.Group = static_cast<int>(_groupCount++);
        if (_groups.size() < _groupCount)
            _groups.resize(_groupCount);
        _groups[open.Group].clear();
    }
    _groups[open.Group].push_back(item.Instance);
    return true;
}

void DrawList::AddSky(const Material& sky)
{
    _items.push_back({.Style = {.Queue = SkyQueue, .Pass = Pass::Sky, .Shader = &sky.Shader(), .WritesDepth = false},
                      .Mesh = PrimitiveMesh(Primitive::Quad).get(),
                      .Material = &sky,
                      .Instance = {.Values = sky.ValuesWith({})}});
}

void DrawList::Draw()
{
    _order.clear();
    for (auto& item : _items)
        _order.push_back(&item);
    Sort(_order.end());
    MarkForMerging();
    // Merging regroups only the unsorted queues; the sorted ones keep their order, and a crowd of see-through parts
    // is not sorted twice.
    Sort(std::ranges::partition_point(_order,
                                      [](const Item* item) { return item->Style.Queue < RenderQueues::FirstSorted; }));

    for (auto first = _order.begin(); first != _order.end();)
    {
        const auto end = std::find_if(first + 1, _order.end(), [&](auto* i) { return !SharesDrawCall(**first, *i); });
        const Run run{first, end};
        const bool isPooled = IsPooled(run);
        Use(run.front()->Style, isPooled);
        if (isPooled)
            DrawPooled(run);
        else if (run.front()->IsMerged && run.size() > 1)
            DrawMerged(run);
        else
            DrawInstanced(run);
        first = end;
    }
}

void DrawList::Sort(std::vector<Item*>::iterator end)
{
    const auto group = [](const Item* item) {
        return item->IsMerged ? static_cast<const void*>(item->Material) : static_cast<const void*>(item->Mesh);
    };
    // Compared in place: a copy of each style for every comparison would cost more than the comparison.
    std::sort(_order.begin(), end, [&](const Item* a, const Item* b) {
        if (a->Style.Queue != b->Style.Queue)
            return a->Style.Queue < b->Style.Queue;
        if (a->Style.Queue >= RenderQueues::FirstSorted)
            return std::tie(b->Distance, a) < std::tie(a->Distance, b);
        if (const auto order = a->Style <=> b->Style; order != 0)
            return order < 0;
        return std::tuple(group(a), a->SubMesh, a) < std::tuple(group(b), b->SubMesh, b);
    });
}

void DrawList::MarkForMerging()
{
    for (size_t i = 0; i < _order.size(); ++i)
    {
        Item& item = *_order[i];
        const bool isInstanced = item.Group >= 0 || (i > 0 && _order[i - 1]->Mesh == item.Mesh) ||
                                 (i + 1 < _order.size() && _order[i + 1]->Mesh == item.Mesh);
        // See-through things are drawn far to near, and a merged mesh keeps that order, so they merge as well when
        // they follow each other.
        item.IsMerged = !isInstanced && item.Style.Pass == Pass::Surface && item.Mesh->SubMeshCount() == 1 &&
                        item.Mesh->Data().VertexCount() <= MaxMergedVertices && !item.Style.IsMirrored;
    }
}

bool DrawList::SharesDrawCall(const Item& a, const Item& b)
{
    if (a.Style != b.Style || a.IsMerged != b.IsMerged)
        return false;
    return a.IsMerged ? a.Instance.Values == b.Instance.Values : a.Mesh == b.Mesh && a.SubMesh == b.SubMesh;
}

bool DrawList::IsPooled(Run run)
{
    // Batches draw crowds of the same few small meshes, which stay in the pool from frame to frame.
    return run.front()->IsMerged && run.size() > 1 && std::ranges::all_of(run, &Item::IsBatched);
}

void DrawList::Use(const Style& style, bool isPooled)
{
    Gl::Program& program = ProgramFor(style, isPooled);
    program.Use();
    if (isPooled && style.Pass == Pass::Surface)
        program.Set("uPlaces", 1);

    const bool isOutline = style.Pass == Pass::Outline;
    if (style.Texture)
        style.Texture->Bind();
    const auto hiddenSide = isOutline != style.IsMirrored ? Gl::Cull::Front : Gl::Cull::Back;
    Gl::Apply({.Blend = style.IsBlended,
               .DepthTest = true,
               .DepthWrite = style.WritesDepth,
               .Cull = style.IsTwoSided && !isOutline ? Gl::Cull::None : hiddenSide});
}

Gl::Program& DrawList::ProgramFor(const Style& style, bool isPooled)
{
    // A program is found by its sources and defines, which would be written out and looked up for every call.
    const ProgramKey key{
        .Shader = style.Shader, .Pass = style.Pass, .IsTextured = style.Texture != nullptr, .IsPooled = isPooled};
    if (const auto found = std::ranges::find(_programs, key, &std::pair<ProgramKey, Gl::Program*>::first);
        found != _programs.end())
        return *found->second;

    const Shader& shader = *style.Shader;
    Gl::Program* program = nullptr;
    if (style.Pass == Pass::Sky)
        program = &Gl::Program::Load("Sky");
    else if (style.Pass == Pass::Outline)
        program = &Gl::Program::Load("Surface", "Outline", "OUTLINE");
    else
        program =
            &Gl::Program::Load("Surface", shader.File, Defines(shader, style.Texture) + (isPooled ? " POOLED" : ""));
    _programs.emplace_back(key, program);
    return *program;
}

void DrawList::DrawInstanced(Run run)
{
    _instances.clear();
    for (const Item* item : run)
    {
        _instances.push_back(item->Instance);
        if (item->Group >= 0)
            _instances.insert(_instances.end(), _groups[item->Group].begin(), _groups[item->Group].end());
    }
    DrawInstances(*run.front()->Mesh, run.front()->SubMesh);
}

void DrawList::DrawMerged(Run run)
{
    _merged.Edit([&](MeshData& merged) {
        merged.Clear();
        for (const Item* item : run)
            merged.Append(item->Mesh->Data(), Mat4(item->Instance.ToWorld));
    });
    _instances.assign(1, {glm::mat4x3(1), run.front()->Instance.Values});
    DrawInstances(_merged, 0);
}

void DrawList::DrawPooled(Run run)
{
    // The matrices move only the pool's places; the instance carries the run's shared values.
    _pool.BeginRun();
    for (const Item* item : run)
        _pool.AddToRun(*item->Mesh, item->Instance.ToWorld);
    const int indexCount = _pool.BindRun();
    _instances.assign(1, {glm::mat4x3(1), run.front()->Instance.Values});
    DrawInstances(0, indexCount);
}

void DrawList::DrawInstances(Mesh& mesh, int subMesh)
{
    const unsigned indexType = mesh.Bind();
    const auto indices = mesh.SubMeshIndices(subMesh);
    DrawInstances(static_cast<int>(indices.First), static_cast<int>(indices.Count), indexType);
}

void DrawList::DrawInstances(int firstIndex, int indexCount, unsigned indexType)
{
    constexpr auto axis = [](int i) { return offsetof(Instance, ToWorld) + i * sizeof(Vec3); };
    constexpr auto value = [](int i) { return offsetof(Instance, Values) + i * sizeof(Vec4); };

    _instanceBuffer.Upload(GL_ARRAY_BUFFER, _instances.data(), _instances.size() * sizeof(Instance), GL_STREAM_DRAW);
    Gl::SetAttributes(sizeof(Instance), {{4, 3, axis(0)}, {5, 3, axis(1)}, {6, 3, axis(2)}, {7, 3, axis(3)}}, true);
    for (int i = 0; i < std::ssize(ShaderValues()); ++i)
        Gl::SetAttributes(sizeof(Instance), {{8 + i, 4, value(i)}}, true);
    Gl::DrawIndexed(firstIndex, indexCount, static_cast<int>(_instances.size()), indexType);
}

} // namespace Engine
