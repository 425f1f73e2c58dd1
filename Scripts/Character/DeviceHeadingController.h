#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// Smooths the compass heading once more, for an avatar that stands still.
class DeviceHeadingController final : public Component
{
public:
    /// Degrees clockwise from north. It keeps its last value when the compass falls silent.
    float CurrentHeading() const { return _filteredHeading; }
    bool HasHeading() const { return _hasHeading; }

    /// Turns `target` one frame's worth toward the heading.
    void ApplyIdleRotation(Node* target) const;

private:
    int ExecutionOrder() const override { return 50; }
    void OnUpdate() override;

    float _filteredHeading = 0;
    bool _hasHeading = false;
};
} // namespace ZuviQuest::Character
