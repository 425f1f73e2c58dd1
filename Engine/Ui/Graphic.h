#pragma once

#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/UiComponent.h"
#include "Engine/Ui/UiMesh.h"

#include <optional>

namespace Engine
{
class UiSystem;

/// Something drawn in a rectangle; at most one per node. A subclass supplies the mesh, which is asked for only
/// when a picture is drawn and something has changed.
class Graphic : public UiComponent
{
public:
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color);
    void SetAlpha(float alpha);

    /// Multiplies everything drawn, effects included. A control sets it on its target graphic.
    Engine::Color Tint() const { return _tint; }
    void SetTint(Engine::Color tint);

    /// Whether the pointer stops at this rectangle, however transparent it is.
    bool IsHitTarget = true;

    /// The room the content asks for. Widths are settled first, so a height may depend on `Rect().Width()`.
    virtual LayoutSize Measure(UiAxis) const { return {}; }

    /// The mesh for this rectangle, rebuilt if it is out of date.
    const UiMesh& MeshFor(const Box2& box);
    /// A box, in local coordinates, around all that the mesh for `box` covers, known without building it; so a
    /// graphic outside its clip is never meshed. None, the default, is not known: such a graphic is always meshed.
    virtual std::optional<Box2> Reach(const Box2&) const { return std::nullopt; }
    /// Called in place of MeshFor for a graphic that lies outside its clip.
    virtual void SkipMesh(const Box2&) {}

    /// Changes whenever its mesh or its effects may have changed; no two graphics of a world share one. What is drawn
    /// of a graphic whose version, box, place, clip and tint are as before is what was drawn before.
    std::uint64_t Version() const { return _version; }
    /// Call when something drawn with it changed that it does not hold, such as its effects.
    void Redraw();

protected:
    Graphic() = default;
    explicit Graphic(Engine::Color color) : _color(color) {}

    /// Adds to an empty mesh, in local coordinates, with Color() already in the vertices.
    virtual void BuildMesh(UiMesh& mesh, const Box2& box) = 0;

    /// Call when BuildMesh would give something else. A change of size or colour needs no call.
    void MarkMeshDirty();
    /// Call when Measure would give something else; it marks the mesh too.
    void MarkContentDirty();
    /// For a subclass's CopyFrom.
    void CopyGraphic(const Graphic& original);
    /// For a subclass's TakeOver: takes what a new graphic of that colour and hit flag has, and remembers what this
    /// one had.
    void TakeOverGraphic(Engine::Color color, bool isHitTarget);
    /// For a subclass's SettleHandedOn: marks what differs from what it had; `isContentChanged` says that the
    /// subclass's own settings differ.
    void SettleGraphic(bool isContentChanged, bool isNodeChanged);

    // An override must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;

    /// It was enabled or disabled on `rect`.
    void Toggled(UiSystem& ui, UiRect& rect);
    /// Before a change of colour or tint while it is handed on: keeps what it had, to compare as it settles.
    void KeepHandedGraphic(bool isHandedOn = false);

    Engine::Color _color = Engine::Color::White;
    Engine::Color _tint = Engine::Color::White;
    Engine::Color _handedColor{1, 1, 1, 1}; ///< What it had when a rebuild handed it on, if it was kept.
    Engine::Color _handedTint{1, 1, 1, 1};
    UiMesh _mesh;
    Box2 _meshBox;
    std::uint64_t _version = 0;
    bool _isMeshDirty = true;
    bool _isShown = false;
    bool _isHandedKept = false; ///< The handed colour and tint hold what it had; otherwise it has not changed since.
    /// Its place in the last draw list, so that the next finds what it drew there though it moved.
    std::uint32_t _drawnAt = UINT32_MAX;
};
} // namespace Engine
