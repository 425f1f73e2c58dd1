#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Ui/Graphic.h"

namespace Engine
{
enum class ImageMode : std::uint8_t
{
    Sliced, ///< The sprite's borders keep their size, shrinking only where they do not fit. No borders: as Simple.
    Simple,
    Filled ///< Only the left part, up to the fill amount.
};

/// A sprite tinted by the colour, or without a sprite a plain rectangle of that colour.
class UiImage final : public Graphic, public Cloneable<UiImage>
{
public:
    explicit UiImage(Engine::Color color = Engine::Color::White, SpritePtr sprite = nullptr);

    const SpritePtr& Sprite() const { return _look.Sprite; }
    void SetSprite(SpritePtr sprite);
    ImageMode Mode() const { return _look.Mode; }
    void SetMode(ImageMode mode);
    /// Fits an unsliced sprite into the rectangle without stretching it.
    void SetKeepAspect(bool keep);
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    LayoutSize Measure(UiAxis axis) const override;
    void CopyFrom(const UiImage& original, const CloneMap&);
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver(Engine::Color color = Engine::Color::White, const SpritePtr& sprite = nullptr);

    /// It draws nothing outside its rectangle.
    std::optional<Box2> Reach(const Box2& box) const override { return box; }

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    void BuildMesh(UiMesh& mesh, const Box2& box) override;
    void BuildSlices(UiMesh& mesh, const Box2& box) const;
    bool IsSliced() const { return _look.Mode == ImageMode::Sliced && !_look.Sprite->Border.IsZero(); }
    float UnitsPerPixel() const { return 100 / _look.Sprite->PixelsPerUnit; }
    Box2 SpriteUv() const;

    /// Its own settings, as a new one with that sprite has them.
    struct Look
    {
        SpritePtr Sprite;
        ImageMode Mode = ImageMode::Sliced;
        bool KeepsAspect = false;
        float FillAmount = 1;
    };
    /// Whether its settings other than the sprite are `other`'s.
    bool IsStyledAs(const Look& other) const;
    /// Before a change of a setting other than the sprite while it is handed on: keeps what it had.
    void KeepHandedStyle(bool isHandedOn = false);

    Look _look;
    Look _handed;                  ///< What it had when a rebuild handed it on, but for the sprite, if it was kept.
    bool _isStyleKept = false;     ///< `_handed` holds what it had; otherwise that has not changed since.
    bool _isSpriteChanged = false; ///< It was given another sprite while handed on.
};
} // namespace Engine
