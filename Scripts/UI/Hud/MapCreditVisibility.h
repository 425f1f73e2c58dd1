#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Sits on the map credit's canvas and shows its label only while no screen covers the map: a sheet that stops short
/// of the bottom edge would otherwise leave the credit's last line showing below it.
class MapCreditVisibility final : public Component
{
public:
    explicit MapCreditVisibility(Node& label) : _label(&label) {}

protected:
    void OnUpdate() override;

private:
    Ref<Node> _label;
};
} // namespace ZuviQuest::UI
