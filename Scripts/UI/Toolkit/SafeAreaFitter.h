#pragma once

#include "Scripts/UI/Toolkit/ScreenShape.h"

namespace ZuviQuest::UI
{
/// Keeps a rectangle whose parent covers the screen inside the safe area, on the axes that it is told to.
/// Below a rectangle that is fitted already, it only fills its parent.
class SafeAreaFitter final : public Component
{
public:
    explicit SafeAreaFitter(bool conformX = true, bool conformY = true) : _conformX(conformX), _conformY(conformY) {}

    void ApplySafeArea();

private:
    void OnAwake() override { ApplySafeArea(); }
    void OnUpdate() override;

    bool _conformX;
    bool _conformY;
    ScreenShape _lastShape;
};
} // namespace ZuviQuest::UI
