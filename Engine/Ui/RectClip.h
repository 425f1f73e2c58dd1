#pragma once

#include "Engine/Ui/UiComponent.h"

namespace Engine
{
/// Cuts the node's descendants to its rectangle, for drawing and for hits. Its own graphic and effects stay whole.
class RectClip final : public UiComponent, public Cloneable<RectClip>
{
public:
    void CopyFrom(const RectClip&, const CloneMap&) {}

private:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Engine
