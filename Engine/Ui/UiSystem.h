#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/UiDrawList.h"

namespace Engine
{
/// Lays out, orders and draws the world's canvases. One per world, made by the first UI component.
/// Each step is redone only after a change, and meshes are built only for a picture.
class UiSystem : public Object
{
public:
    /// An enabled graphic under a canvas, as it stands on the screen.
    struct Item
    {
        Ref<Engine::Graphic> Graphic;
        Box2 Box; ///< In local coordinates.
        Affine2 ToScreen;
        Box2 Clip = Box2::Everything();    ///< In virtual-screen pixels.
        UiDrawList::RoundedClip Corners{}; ///< Of the nearest clip with round corners.
        float Alpha = 1;                   ///< Of all the groups above it.
        bool BlocksInput = true;           ///< False under a group or canvas that lets the pointer through.
        int SortingOrder = 0;
        int Sequence = 0; ///< In hierarchy order.
    };

    static UiSystem& Get();

    UiSystem();

    /// Back to front, after bringing layout up to date. Valid until the next change to the UI.
    const std::vector<Item>& Items();
    /// What Draw draws, brought up to date. Needs no GL.
    UiDrawList& DrawList();
    /// The enabled canvases, in the order in which they were enabled.
    const std::vector<Ref<Canvas>>& Canvases() const { return _canvases; }

    /// Something moved, appeared, went or looks different. The built-in setters call it.
    void MarkDirty() { _areItemsDirty = _isDrawListDirty = true; }

private:
    friend class Canvas;

    void Layout();
    void Collect(UiRect& rect, Item state);
    void AddToDrawList(const Item& item);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Item> _items;
    UiDrawList _drawList;
    Vec2 _screenSize{};
    bool _areItemsDirty = true;
    bool _isDrawListDirty = true;
};
} // namespace Engine
