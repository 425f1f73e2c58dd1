#include "Engine/Ui/Effects.h"

#include "Engine/Core/SameBits.h"
#include "Engine/Ui/UiSystem.h"

#include <algorithm>

namespace Engine
{
void GraphicEffect::SetColor(Engine::Color color)
{
    Set(color, _offset);
}

void GraphicEffect::SetOffset(Vec2 offset)
{
    Set(_color, offset);
}

void GraphicEffect::Set(Engine::Color color, Vec2 offset)
{
    if (color == _color && offset == _offset)
        return;
    KeepHanded();
    const bool isMoved = offset != _offset;
    _color = color;
    _offset = offset;
    if (isMoved && IsEnabled())
        Gathered(Rect());
    Redraw();
}

void GraphicEffect::TakeOver(Engine::Color color, Vec2 offset)
{
    // What it had is kept only where it was given something else.
    _isHandedKept = false;
    if (!SameBits(color, _color) || !SameBits(offset, _offset))
    {
        KeepHanded(true);
        _color = color;
        _offset = offset;
    }
}

void GraphicEffect::KeepHanded(bool isHandedOn)
{
    if (!_isHandedKept && (isHandedOn || IsHandedOn()))
    {
        _handedColor = _color;
        _handedOffset = _offset;
        _isHandedKept = true;
        MarkToSettle();
    }
}

void GraphicEffect::SettleHandedOn(bool isNodeChanged)
{
    const bool isKept = std::exchange(_isHandedKept, false);
    if (!isKept && !isNodeChanged)
        return;
    const bool isMoved = isKept && _offset != _handedOffset;
    if (isMoved || isNodeChanged)
        Gathered(Rect());
    if ((isKept && _color != _handedColor) || isMoved || isNodeChanged)
        Redraw();
}

void GraphicEffect::OnEnable()
{
    UiRect& rect = Rect();
    auto& effects = rect.Enabled.Effects;
    // The node's last component, as one just added is, comes after every other effect; it is already there when an
    // earlier one, switched on with the node, gathered it. Any other is gathered with the rest anew, so that an
    // effect switched off and on keeps its place in the order.
    if (GetNode().Components().back().get() == this)
    {
        if (std::ranges::find(effects, this) == effects.end())
        {
            effects.emplace_back(this);
            Reaches(rect, rect.Enabled.EffectReach + Reach());
        }
    }
    else
    {
        effects.clear();
        for (GraphicEffect* effect : GetNode().GetAll<GraphicEffect>())
            if (effect->IsEnabled())
                effects.emplace_back(effect);
        Gathered(rect);
    }
    Redraw();
}

void GraphicEffect::OnDisable()
{
    UiRect& rect = Rect();
    auto& effects = rect.Enabled.Effects;
    if (const auto place = std::ranges::find(effects, this); place != effects.end())
        effects.erase(place);
    // A node that goes takes its rectangle with it, which is never drawn again.
    if (GetNode().IsAlive())
        Gathered(rect);
    Redraw();
}

void GraphicEffect::Gathered(UiRect& rect)
{
    // Each effect shifts all before it once more, so their reaches add up.
    Vec2 reach{0, 0};
    for (const KeptRef<GraphicEffect>& effect : rect.Enabled.Effects)
        reach += effect->Reach();
    Reaches(rect, reach);
}

void GraphicEffect::Reaches(UiRect& rect, Vec2 reach)
{
    // Drawing keeps the reach with the graphic's item, which is collected again to take the new one.
    if (std::exchange(rect.Enabled.EffectReach, reach) != reach)
        UiSystem::Get().MarkDirty(rect);
}

Vec2 GraphicEffect::Reach() const
{
    Vec2 reach{0, 0};
    for (const Vec2& direction : Directions())
        reach = glm::max(reach, glm::abs(_offset * direction));
    return reach;
}

void GraphicEffect::Redraw()
{
    if (Graphic* graphic = Rect().Enabled.Graphic.Get())
        graphic->Redraw();
}

std::span<const Vec2> Shadow::Directions() const
{
    static constexpr Vec2 directions[] = {{1, 1}};
    return directions;
}

std::span<const Vec2> Outline::Directions() const
{
    static constexpr Vec2 directions[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    return directions;
}
} // namespace Engine
