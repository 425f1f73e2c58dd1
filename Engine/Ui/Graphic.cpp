/*
 * Tracks what has to be redone when a graphic changes. A new tint only marks it as redrawn, a new
 * colour also outdates the mesh and raises the version, and new content marks the layout dirty as
 * well. While the graphic is handed on, these notices are held back and its old colour and tint
 * are kept, until SettleGraphic compares them and sends what is still needed.
 */
#include "Engine/Ui/Graphic.h"

#include "Engine/Core/SameBits.h"
#include "Engine/Ui/UiSystem.h"

namespace Engine
{
void Graphic::SetColor(Engine::Color color)
{
    KeepHandedGraphic();
    if (std::exchange(_color, color) != color)
        MarkMeshDirty();
}

void Graphic::SetAlpha(float alpha)
{
    SetColor(_color.WithAlpha(alpha));
}

void Graphic::SetTint(Engine::Color tint)
{
    KeepHandedGraphic();
    if (std::exchange(_tint, tint) != tint && _isShown && !IsHandedOn())
        UiSystem::Get().MarkRedrawn(*this);
}

void Graphic::Redraw()
{
    if (IsHandedOn())
        return;
    _version = UiSystem::Get().NextVersion();
    if (_isShown)
        UiSystem::Get().MarkRedrawn(*this);
}

const UiMesh& Graphic::MeshFor(const Box2& box)
{
    // The mesh is built only when asked for, and again for a box that merely moved, as the corners
    // are compared.
    if (_isMeshDirty || box != _meshBox)
    {
        _mesh.Clear();
        BuildMesh(_mesh, box);
        _meshBox = box;
        _isMeshDirty = false;
    }
    return _mesh;
}

void Graphic::MarkMeshDirty()
{
    _isMeshDirty = true;
    Redraw();
}

void Graphic::MarkContentDirty()
{
    _isMeshDirty = true;
    if (IsHandedOn())
        return;
    UiSystem& ui = UiSystem::Get();
    _version = ui.NextVersion();
    // A graphic that is not shown can skip the notices, since Toggled marks its rectangle and
    // layout when it is enabled.
    if (!_isShown)
        return;
    ui.MarkRedrawn(*this);
    Rect().MarkLayoutDirty();
}

void Graphic::CopyGraphic(const Graphic& original)
{
    _color = original._color;
    IsHitTarget = original.IsHitTarget;
}

void Graphic::TakeOverGraphic(Engine::Color color, bool isHitTarget)
{
    // What it had is kept only where it was given something else, which a rebuild with the same data never does.
    _isHandedKept = false;
    // The tint is compared with white because that is what a graphic taken over starts from.
    if (!SameBits(color, _color) || !SameBits(_tint, Engine::Color::White))
    {
        KeepHandedGraphic(true);
        _color = color;
        _tint = Engine::Color::White;
    }
    IsHitTarget = isHitTarget;
}

void Graphic::KeepHandedGraphic(bool isHandedOn)
{
    // Only the values before the first change are kept, so a colour that goes from red to blue and
    // back to red settles as unchanged.
    if (!_isHandedKept && (isHandedOn || IsHandedOn()))
    {
        _handedColor = _color;
        _handedTint = _tint;
        _isHandedKept = true;
        MarkToSettle();
    }
}

void Graphic::SettleGraphic(bool isContentChanged, bool isNodeChanged)
{
    const bool isKept = std::exchange(_isHandedKept, false);
    // Content covers the colour too, as both outdate the mesh, so the colour is compared only when
    // the content stayed the same.
    if (isContentChanged || isNodeChanged)
        MarkContentDirty();
    else if (isKept && _color != _handedColor)
        MarkMeshDirty();
    if (isKept && _tint != _handedTint && _isShown)
        UiSystem::Get().MarkRedrawn(*this);
}

void Graphic::Toggled(UiSystem& ui, UiRect& rect)
{
    // The rectangle is collected again, which draws its item anew, so the graphic is not also marked as redrawn.
    _isMeshDirty = true;
    _version = ui.NextVersion();
    rect.MarkLayoutDirty();
    ui.MarkDirty(rect);
}

void Graphic::OnEnable()
{
    _isShown = true;
    UiRect& rect = Rect();
    rect.Enabled.Graphic = this;
    Toggled(UiSystem::Get(), rect);
}

void Graphic::OnDisable()
{
    UiRect& rect = Rect();
    UiSystem& ui = UiSystem::Get();
    Toggled(ui, rect);
    rect.Enabled.Graphic = nullptr;
    ui.LetGo(*this);
    _isShown = false;
}
} // namespace Engine
