#pragma once

#include "Engine/Render/Gl.h"
#include "Engine/Render/MeshPool.h"
#include "Engine/Render/Renderer.h"

namespace Engine
{

/// What one camera sees, ordered and gathered into few draw calls. Private to the render module.
///
/// Things that share a mesh and a shader are instanced, whatever their materials. Small things that share only a
/// material, such as single buildings, are merged into one mesh; see-through ones only while they follow each other
/// in the far-to-near order. Where all of such a run come from batches, their meshes are drawn from a pool with a
/// matrix each instead, in the same order and the same one call. Opaque parts of batches that would be instances of one
/// call are listed as one item, which spares sorting each.
class DrawList
{
public:
    void Begin(const Pose& eye, float fieldOfView);
    void Add(Renderer& renderer, const Bounds& bounds) { Add(renderer, bounds, renderer.ToWorld(), false); }
    /// A batch's renderer, drawn with `toWorld` in place of its own.
    void AddBatched(Renderer& renderer, const Bounds& bounds, const Mat4& toWorld)
    {
        Add(renderer, bounds, toWorld, true);
    }
    void AddSky(const Material& sky);
    void Draw();

private:
    enum class Pass : unsigned char
    {
        Surface,
        Outline,
        Sky
    };

    /// The layout of Assets/Shaders/Instance.glsl.
    struct Instance
    {
        glm::mat4x3 ToWorld;
        ShaderValues Values;
    };

    /// Everything that must be equal within a draw call, but for the mesh.
    struct Style
    {
        int Queue = 0;
        DrawList::Pass Pass = Pass::Surface;
        const Engine::Shader* Shader = nullptr;
        Engine::Texture* Texture = nullptr;
        bool IsBlended = false;
        bool WritesDepth = true;
        bool IsTwoSided = false;
        bool IsMirrored = false;

        auto operator<=>(const Style&) const = default;
    };

    struct Item
    {
        DrawList::Style Style;
        Engine::Mesh* Mesh = nullptr;
        int SubMesh = 0;
        const Engine::Material* Material = nullptr;
        float Distance = 0;
        bool IsMerged = false;
        bool IsBatched = false;
        /// The further instances that the item stands for, in `_groups`, or -1.
        int Group = -1;
        DrawList::Instance Instance;
    };

    using Run = std::span<const Item* const>;

    void Add(Renderer& renderer, const Bounds& bounds, const Mat4& toWorld, bool isBatched);
    void AddSurface(Item item, const PropertyBlock& overrides);
    /// Adds a batch's opaque surface as a further instance of an earlier item that it would be drawn with; false when
    /// there is none, and the item is to be listed as the first of a new group.
    bool JoinGroup(const Item& item);
    /// Sorts `_order` up to `end`.
    void Sort(std::vector<Item*>::iterator end);
    void MarkForMerging();
    static bool SharesDrawCall(const Item& a, const Item& b);
    static bool IsPooled(Run run);
    /// What picks the program of a draw call.
    struct ProgramKey
    {
        const Engine::Shader* Shader = nullptr;
        DrawList::Pass Pass = Pass::Surface;
        bool IsTextured = false;
        bool IsPooled = false;

        bool operator==(const ProgramKey&) const = default;
    };

    void Use(const Style& style, bool isPooled = false);
    Gl::Program& ProgramFor(const Style& style, bool isPooled);
    void DrawInstanced(Run run);
    void DrawMerged(Run run);
    void DrawPooled(Run run);
    /// The instances, with the bound vertex array.
    /// `indexType` is that of the bound indices.
    void DrawInstances(int firstIndex, int indexCount, unsigned indexType = GL_UNSIGNED_INT);
    void DrawInstances(Mesh& mesh, int subMesh);

    Pose _eye;
    float _viewHeightPerMetre = 1;
    std::vector<Item> _items;
    /// The items that batched surfaces of this view may join, by their place in `_items`.
    std::vector<size_t> _openGroups;
    std::vector<std::vector<Instance>> _groups;
    size_t _groupCount = 0;
    std::vector<Item*> _order;
    std::vector<Instance> _instances;
    Gl::Buffer _instanceBuffer;
    Mesh _merged;
    MeshPool _pool;
    Material _errorMaterial{Shader::Error()};
    /// The programs that the list has drawn with, which live for ever.
    std::vector<std::pair<ProgramKey, Gl::Program*>> _programs;
};

} // namespace Engine
