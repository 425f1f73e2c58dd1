#include "Engine/Ui/UiSystem.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Effects.h"
#include "Engine/Ui/LayoutQueue.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/RectClip.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float InvisibleAlpha = 0.002f;
/// From this alpha on, what lies behind a graphic can hardly be made out.
constexpr float CoveringAlpha = 0.97f;

/// Adds the mesh with all of `effects` applied: the last one copies the result of the others.
/// `alpha` is that of the graphic itself.
void AddWithEffects(UiDrawList& list, const UiMesh& mesh, std::span<const Ref<GraphicEffect>> effects,
                    const UiDrawList::Options& options, float alpha)
{
    if (effects.empty())
    {
        list.Add(mesh, options);
        return;
    }
    const GraphicEffect& effect = *effects.back();
    const auto earlier = effects.first(effects.size() - 1);
    for (const Vec2& direction : effect.Directions())
    {
        UiDrawList::Options copy = options;
        copy.ToScreen.Origin = options.ToScreen.Point(effect.Offset() * direction);
        copy.Silhouette = options.Silhouette ? options.Silhouette->WithAlpha(options.Silhouette->A * effect.Color().A)
                                             : effect.Color();
        // Under an all but opaque graphic a single whole copy looks the same as four.
        copy.SkipInterior = alpha >= 1 || (alpha >= CoveringAlpha && &direction != effect.Directions().data());
        if (copy.Silhouette->A > InvisibleAlpha)
            AddWithEffects(list, mesh, earlier, copy, alpha);
    }
    AddWithEffects(list, mesh, earlier, options, alpha);
}

/// Where the graphic's copies can reach, in local coordinates: each effect shifts all before it once more.
Box2 GrownByEffects(Box2 box, std::span<const Ref<GraphicEffect>> effects)
{
    for (const Ref<GraphicEffect>& effect : effects)
    {
        Vec2 reach{0, 0};
        for (const Vec2& direction : effect->Directions())
            reach = glm::max(reach, glm::abs(effect->Offset() * direction));
        box = {box.Min - reach, box.Max + reach};
    }
    return box;
}

/// Whether nothing of the graphic can show inside `clip`, so that its mesh need not be built.
bool IsOutside(const UiSystem::Item& item, const Box2& clip)
{
    Graphic& graphic = *item.Graphic;
    const std::optional<Box2> reach = graphic.Reach(item.Box);
    return reach &&
           item.ToScreen.Bounds(GrownByEffects(*reach, graphic.Rect().Enabled.Effects)).Intersection(clip).IsEmpty();
}
} // namespace

UiSystem& UiSystem::Get()
{
    return Static<UiSystem>();
}

UiSystem::UiSystem()
{
    World& world = World::Current();
    world.OnLayout.Subscribe(this, [this] { Layout(); });
    world.OnDrawOverlay.Subscribe(this, [this] { DrawList().Draw(); });
    PointerRouter::Get();
}

const std::vector<UiSystem::Item>& UiSystem::Items()
{
    Layout();
    if (!std::exchange(_areItemsDirty, false))
        return _items;
    _items.clear();
    for (const Ref<Canvas>& canvas : _canvases)
        if (UiRect& rect = canvas->Rect(); !rect.ParentRect())
            Collect(rect, {.Box = rect.LocalBox(), .ToScreen = rect.ToScreen()});
    std::ranges::sort(_items, {}, [](const Item& item) { return std::pair(item.SortingOrder, item.Sequence); });
    return _items;
}

UiDrawList& UiSystem::DrawList()
{
    Layout();
    if (!_isDrawListDirty)
        return _drawList;
    _isDrawListDirty = false;
    _drawList.Clear();
    for (const Item& item : Items())
        AddToDrawList(item);
    return _drawList;
}

void UiSystem::Layout()
{
    if (const Vec2 size = Screen::Size(); std::exchange(_screenSize, size) != size)
    {
        MarkDirty();
        for (const Ref<Canvas>& canvas : _canvases)
            canvas->Rect().Resized();
    }
    LayoutQueue::Get().Flush();
}

void UiSystem::Collect(UiRect& rect, Item state)
{
    const UiRect::Parts& parts = rect.Enabled;
    if (const Canvas* canvas = parts.Canvas.Get())
    {
        state.BlocksInput &= canvas->TakesInput();
        if (const std::optional<int> order = canvas->SortingOrder())
        {
            state.SortingOrder = *order;
            state.Clip = Box2::Everything();
            state.Corners = {};
        }
    }
    if (const AlphaGroup* group = parts.Alpha.Get())
    {
        state.Alpha *= group->Alpha();
        state.BlocksInput &= group->BlocksInput();
    }
    if (parts.Graphic)
    {
        state.Sequence = static_cast<int>(_items.size());
        _items.emplace_back(state).Graphic = parts.Graphic;
    }
    if (const RectClip* clip = parts.Clip.Get())
    {
        const Box2 box = state.ToScreen.Bounds(state.Box);
        state.Clip = state.Clip.Intersection(box);
        if (clip->CornerRadius() > 0)
            state.Corners = {box, clip->CornerRadius() * Length(state.ToScreen.X)};
    }

    rect.ForEachActiveChild([&](UiRect& child) {
        if (child._isHiddenByCanvas)
            return;
        Item childState = state;
        childState.Box = child.BoxOfSize(child.SizeIn(state.Box.Size()));
        childState.ToScreen = state.ToScreen * child.ToParent(state.Box);
        Collect(child, std::move(childState));
    });
}

void UiSystem::AddToDrawList(const Item& item)
{
    Graphic& graphic = *item.Graphic;
    const Color tint = graphic.Tint().WithAlpha(graphic.Tint().A * item.Alpha);
    const float alpha = tint.A * graphic.Color().A;
    const Box2 clip = item.Clip.Intersection({{0, 0}, _screenSize});
    if (alpha <= InvisibleAlpha || clip.IsEmpty())
        return;
    if (IsOutside(item, clip))
    {
        graphic.SkipMesh(item.Box);
        return;
    }
    AddWithEffects(_drawList, graphic.MeshFor(item.Box), graphic.Rect().Enabled.Effects,
                   {.ToScreen = item.ToScreen, .Clip = clip, .Corners = item.Corners, .Tint = tint}, alpha);
}
} // namespace Engine
