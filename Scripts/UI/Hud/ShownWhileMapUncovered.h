#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Shows a piece of the map's chrome only while no screen covers the map: the map credit, whose last line would
/// otherwise show below a sheet that stops short of the bottom edge, and the map actions, which would otherwise lie
/// over the aerial map's markers beside its own buttons. It sits on a node that stays active, not on the piece.
class ShownWhileMapUncovered final : public Component
{
public:
    explicit ShownWhileMapUncovered(Node& piece) : _piece(&piece) {}

protected:
    void OnUpdate() override;

private:
    Ref<Node> _piece;
};
} // namespace ZuviQuest::UI
