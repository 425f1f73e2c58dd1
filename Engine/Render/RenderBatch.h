#pragma once

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Node.h"

#include <functional>

namespace Engine
{

/// Draws a crowd of renderers from world matrices that its owner works out in one pass over its own flat state,
/// instead of each renderer from its node: a map full of markers then costs no walk over their nodes. The draw list
/// instances and merges the parts exactly as it would if each were drawn on its own.
///
/// A renderer in a batch is drawn only through it, and only while it is enabled; its node's transform is not read.
class RenderBatch : public Object
{
public:
    /// A renderer of the batch in one view, with the matrix that takes its mesh into world space.
    struct Part
    {
        Engine::Renderer* Renderer = nullptr;
        Mat4 ToWorld{1};
    };

    /// What the owner needs of a view to leave out, before any other work, what it cannot see.
    class View
    {
    public:
        explicit View(const Mat4& viewProjection);
        /// False for a centre or radius that is not a number.
        bool Sees(Vec3 center, float radius) const;

    private:
        std::array<Vec4, 6> _planes;
    };

    /// Called for each view that draws the batch's layer; appends the parts to draw in it.
    using Collector = std::function<void(const View& view, std::vector<Part>& parts)>;

    explicit RenderBatch(Collector collect, int layer = Layers::Default);
    ~RenderBatch() override;
    RenderBatch(const RenderBatch&) = delete;
    RenderBatch& operator=(const RenderBatch&) = delete;

    /// From now on `renderer` is drawn through a batch, which names it in its parts, and no longer on its own.
    static void Adopt(Renderer& renderer);
    /// Back to being drawn from its node.
    static void Release(Renderer& renderer);

    int Layer() const { return _layer; }

private:
    friend class SceneRenderer;

    Collector _collect;
    int _layer;
};

} // namespace Engine
