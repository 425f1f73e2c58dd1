#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Ui/UiComponent.h"

#include <span>

namespace Engine
{
/// Draws copies of the node's graphic behind it, in one colour. Effects apply in the order they were added, each to
/// the result of those before: a shadow added after an outline is the shadow of the outlined shape.
class GraphicEffect : public UiComponent
{
public:
    static constexpr Engine::Color DefaultColor{0, 0, 0, 0.5f};
    static constexpr Vec2 DefaultOffset{1, -1};

    explicit GraphicEffect(Engine::Color color = DefaultColor, Vec2 offset = DefaultOffset)
        : _color(color), _offset(offset)
    {}

    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color);
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    void Set(Engine::Color color, Vec2 offset);

    /// One copy is drawn at the offset times each of these.
    virtual std::span<const Vec2> Directions() const = 0;

    void CopyFrom(const GraphicEffect& original, const CloneMap&) { Set(original._color, original._offset); }
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver(Engine::Color color = DefaultColor, Vec2 offset = DefaultOffset);

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    void OnEnable() override;
    void OnDisable() override;
    void Redraw();
    /// Before a change while it is handed on: keeps what it had, to compare as it settles.
    void KeepHanded(bool isHandedOn = false);
    /// The enabled effects of the node, or the offset of one, changed: their reach is worked out again.
    static void Gathered(UiRect& rect);
    /// How far its copies reach past what they copy, along each axis.
    Vec2 Reach() const;
    /// The effects of the rectangle's node now reach `reach` together.
    static void Reaches(UiRect& rect, Vec2 reach);

    Engine::Color _color;
    Vec2 _offset;
    Engine::Color _handedColor{0, 0, 0, 0}; ///< What it had when a rebuild handed it on, if it was kept.
    Vec2 _handedOffset{0, 0};
    bool _isHandedKept = false; ///< The two above hold what it had; otherwise it has not changed since.
};

/// One copy, at the offset.
class Shadow final : public GraphicEffect, public Cloneable<Shadow>
{
public:
    using GraphicEffect::GraphicEffect;
    std::span<const Vec2> Directions() const override;
};

/// Four copies, at (±x, ±y).
class Outline final : public GraphicEffect, public Cloneable<Outline>
{
public:
    using GraphicEffect::GraphicEffect;
    std::span<const Vec2> Directions() const override;
};
} // namespace Engine
