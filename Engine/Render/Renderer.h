#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Scene/Component.h"

namespace Engine
{

class RenderBatch;

/// Something that cameras draw while it is enabled on an active node of a layer they see.
class Renderer : public Component
{
public:
    ~Renderer() override;

    /// The first material, or null.
    MaterialPtr SharedMaterial() const { return Materials.empty() ? nullptr : Materials.front(); }
    /// Replaces the first material.
    void SetMaterial(MaterialPtr material);
    /// One of the materials, to change without touching other renderers: the first call replaces it with a copy.
    Material& OwnMaterial(int index = 0);

    /// The box around what is drawn, in world space.
    virtual Engine::Bounds Bounds() const = 0;
    /// The same box in the renderer's own space, for a batch that draws it from a matrix of its own. Empty unless
    /// the kind of renderer can be batched.
    virtual Engine::Bounds LocalBounds() const { return {}; }

    /// One per sub-mesh. A sub-mesh beyond the list is not drawn, and one with a null material is drawn as an error.
    std::vector<MaterialPtr> Materials;
    /// Values that replace the materials' own, for this renderer alone.
    PropertyBlock Overrides;
    /// Only remembered: nothing casts real shadows.
    bool CastsShadows = true;
    bool ReceivesShadows = true;

protected:
    explicit Renderer(MaterialPtr material);

    /// The triangles to draw for a camera at `eye`, or null, and their way into world space.
    virtual Mesh* MeshFor(const Pose& eye) = 0;
    virtual Mat4 ToWorld() const { return Mat4(1); }

private:
    friend class DrawList;
    friend class RenderBatch;
    friend class SceneRenderer;

    void OnEnable() final;
    void OnDisable() final;

    std::vector<MaterialPtr> _ownMaterials;
    size_t _listIndex = 0;
    /// Between OnEnable and OnDisable.
    bool _isShown = false;
    /// The batch that draws it, which then lists it as `_batchMember`; it is not listed on its own.
    RenderBatch* _batch = nullptr;
    std::uint32_t _batchMember = 0;
};

} // namespace Engine
