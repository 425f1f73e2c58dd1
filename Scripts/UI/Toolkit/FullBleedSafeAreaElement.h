#pragma once

#include "Scripts/UI/Toolkit/ScreenShape.h"

namespace ZuviQuest::UI
{
/// Stretches a rectangle whose parent covers exactly the safe area back out over the whole screen.
class FullBleedSafeAreaElement final : public Component
{
public:
    void Apply();

private:
    void OnEnable() override { Apply(); }
    void OnUpdate() override;

    ScreenShape _lastShape;
};
} // namespace ZuviQuest::UI
