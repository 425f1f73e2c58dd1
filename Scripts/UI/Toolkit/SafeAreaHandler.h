#pragma once

#include "Scripts/UI/Toolkit/ScreenShape.h"

namespace ZuviQuest::UI
{
/// Keeps a rectangle whose parent covers the screen inside the safe area, on both axes and whatever lies above it.
class SafeAreaHandler final : public Component
{
public:
    void ApplySafeArea();

private:
    void OnAwake() override { ApplySafeArea(); }
    void OnUpdate() override;

    ScreenShape _lastShape;
};
} // namespace ZuviQuest::UI
