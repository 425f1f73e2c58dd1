#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class UiLabel;
}

namespace ZuviQuest::UI
{
/// An older scene widget: the name of a target and how far it is.
class DistanceHUD final : public Component
{
public:
    struct Parts
    {
        Ref<UiLabel> DistanceText;
        Ref<UiLabel> TargetText;
    };

    DistanceHUD() = default;
    explicit DistanceHUD(Parts parts) : _p(std::move(parts)) {}

    void SetTarget(const std::string& targetName, float meters);
    /// "1.0 km" from 1000 m up, else whole metres rounded half to even; negative counts as 0.
    void SetDistance(float meters);
    static std::string FormatDistance(float meters);

private:
    Parts _p;
};
} // namespace ZuviQuest::UI
