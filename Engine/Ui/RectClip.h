#pragma once

#include "Engine/Ui/UiComponent.h"

namespace Engine
{
/// Cuts the node's descendants to its rectangle, for drawing and for hits. Its own graphic and effects stay whole.
/// With a corner radius the drawing is cut to the rounded rectangle, so that a picture fills a rounded frame without
/// its corners standing out; hits keep the plain rectangle.
class RectClip final : public UiComponent, public Cloneable<RectClip>
{
public:
    void CopyFrom(const RectClip& other, const CloneMap&) { _cornerRadius = other._cornerRadius; }
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver();

    /// In the node's own units; 0, the default, keeps square corners.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius);

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    void OnEnable() override;
    void OnDisable() override;

    float _cornerRadius = 0;
    float _handed = 0;
};
} // namespace Engine
