#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
/// A switch for a test or demonstration scene: on waking, before anything else, it sets whether rides run against the
/// server (`ServerMode`, true as in a loopback test scene) or as local demonstrations.
class PibboRideLiveSwitch final : public Component
{
public:
    explicit PibboRideLiveSwitch(bool serverMode = true) : ServerMode(serverMode) {}

    bool ServerMode;

    int ExecutionOrder() const override { return -1000; }

private:
    void OnAwake() override;
};
} // namespace ZuviQuest::Core
