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
/// The batch keeps its renderers in a packed list of members, which they keep up to date themselves: being enabled,
/// disabled or destroyed marks a member shown or hidden at once, so that drawing reads no renderer that it skips. A
/// renderer in a batch is drawn only through it, and only while it is enabled on an active node; its node's transform
/// is not read.
class RenderBatch : public Object
{
public:
    /// A renderer's place in the batch, good from `Add` until `Remove`, even after the renderer has gone.
    using Member = std::uint32_t;

    /// A member of the batch in one view, with the matrix that takes its mesh into world space. A number that names
    /// no member draws nothing.
    struct Part
    {
        RenderBatch::Member Member = 0;
        Mat4 ToWorld{1};
        /// Set by an owner that knows the part to lie wholly in the view, such as inside a sphere that the view holds
        /// whole: its bounds then meet no test of their own.
        bool IsWhollySeen = false;
    };

    /// How much of a sphere a view sees.
    enum class Sight : unsigned char
    {
        None,
        Part,
        Whole
    };

    /// What the owner needs of a view to leave out, before any other work, what it cannot see.
    class View
    {
    public:
        explicit View(const Mat4& viewProjection);
        /// None for a centre or radius that is not a number.
        Sight SightOf(Vec3 center, float radius) const;

    private:
        std::array<Vec4, 6> _planes;
    };

    /// Called for each view that draws the batch's layer; appends the parts to draw in it. Parts of hidden members
    /// are left out after it.
    using Collector = std::function<void(const View& view, std::vector<Part>& parts)>;

    explicit RenderBatch(Collector collect, int layer = Layers::Default);
    /// Its renderers that are still there go back to being drawn from their nodes.
    ~RenderBatch() override;
    RenderBatch(const RenderBatch&) = delete;
    RenderBatch& operator=(const RenderBatch&) = delete;

    /// From now on `renderer` is drawn through this batch, which names it in its parts, and no longer on its own. A
    /// renderer has one place in one batch at most; adding it again, here or elsewhere, throws.
    Member Add(Renderer& renderer);
    /// Frees the place; throws for one that is not taken. A renderer that is still there goes back to being drawn from
    /// its node.
    void Remove(Member member);
    /// Whether the member's renderer is there, enabled and on an active node: whether its parts are drawn.
    bool IsShown(Member member) const { return _members.at(member).IsShown; }

    int Layer() const { return _layer; }

private:
    friend class Renderer;
    friend class SceneRenderer;

    struct Entry
    {
        Engine::Renderer* Renderer = nullptr;
        bool IsShown = false;
        /// Between `Add` and `Remove`.
        bool IsTaken = false;
    };

    /// Told by the renderer, whose place is `member`.
    void Show(Member member, bool isShown) { _members[member].IsShown = isShown; }
    void Forget(Member member) { _members[member] = {.IsTaken = true}; }
    /// The member's renderer, or null where it is hidden, gone or not a member.
    Renderer* Shown(Member member) const
    {
        return member < _members.size() && _members[member].IsShown ? _members[member].Renderer : nullptr;
    }

    Collector _collect;
    int _layer;
    std::vector<Entry> _members;
    std::vector<Member> _free;
};

} // namespace Engine
