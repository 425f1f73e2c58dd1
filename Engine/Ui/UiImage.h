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
    UiImage() = default;
    explicit UiImage(Engine::Color color, SpritePtr sprite = nullptr);

    const SpritePtr& Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);
    ImageMode Mode() const { return _mode; }
    void SetMode(ImageMode mode);
    /// Fits an unsliced sprite into the rectangle without stretching it.
    void SetKeepAspect(bool keep);
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    LayoutSize Measure(UiAxis axis) const override;
    void CopyFrom(const UiImage& original, const CloneMap&);
    /// Takes a new one's settings; see Component::CanBeHandedOn.
    void TakeOver(UiImage&& fresh);

    /// It draws nothing outside its rectangle.
    std::optional<Box2> Reach(const Box2& box) const override { return box; }

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    void BuildMesh(UiMesh& mesh, const Box2& box) override;
    void BuildSlices(UiMesh& mesh, const Box2& box) const;
    bool IsSliced() const { return _mode == ImageMode::Sliced && !_sprite->Border.IsZero(); }
    float UnitsPerPixel() const { return 100 / _sprite->PixelsPerUnit; }
    Box2 SpriteUv() const;

    SpritePtr _sprite;
    ImageMode _mode = ImageMode::Sliced;
    bool _keepsAspect = false;
    float _fillAmount = 1;
    /// What it had when a rebuild handed it on.
    struct Handed
    {
        SpritePtr Sprite;
        ImageMode Mode = ImageMode::Sliced;
        bool KeepsAspect = false;
        float FillAmount = 1;
    };
    Handed _handed;
};
} // namespace Engine
