#include "Engine/Ui/Effects.h"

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
    _color = color;
    _offset = offset;
    Redraw();
}

void GraphicEffect::OnEnable()
{
    std::vector<Ref<GraphicEffect>>& effects = Rect().Enabled.Effects;
    // The node's last component, as one just added is, comes after every other effect; it is already there when an
    // earlier one, switched on with the node, gathered it. Any other is gathered with the rest anew, so that an
    // effect switched off and on keeps its place in the order.
    if (GetNode().Components().back().get() == this)
    {
        // Room for two at once: a plush widget has an outline and a lip.
        if (effects.empty())
            effects.reserve(2);
        if (std::ranges::find(effects, this) == effects.end())
            effects.emplace_back(this);
    }
    else
    {
        effects.clear();
        for (GraphicEffect* effect : GetNode().GetAll<GraphicEffect>())
            if (effect->IsEnabled())
                effects.emplace_back(effect);
    }
    Redraw();
}

void GraphicEffect::OnDisable()
{
    std::erase(Rect().Enabled.Effects, this);
    Redraw();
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
