#pragma once

#include "Engine/Ui/Graphic.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// A vertical fade in the graphic's colour that shades a screen edge under HUD pieces: full at the top edge and clear
/// at the bottom when `Top` is set, the other way round when it is not.
class HudEdgeShade final : public Graphic, public Cloneable<HudEdgeShade>
{
public:
    explicit HudEdgeShade(bool top = false) : _top(top) {}

    bool Top() const { return _top; }
    void SetTop(bool top);

    void CopyFrom(const HudEdgeShade& original, const CloneMap&);

private:
    void BuildMesh(UiMesh& mesh, const Box2& box) override;

    bool _top;
};
} // namespace ZuviQuest::UI
