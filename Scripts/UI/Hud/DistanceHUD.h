#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class UiLabel;
}

namespace ZuviQuest::UI
{
/// An older scene widget: the name of a target and how far it is.
/// What the scene sets.
struct DistanceHUDFields
{
    Ref<UiLabel> distanceText;
    Ref<UiLabel> targetText;
};

class DistanceHUD final : public Component, private DistanceHUDFields
{
public:
    DistanceHUD() = default;
    using Fields = DistanceHUDFields;
    explicit DistanceHUD(Fields fields) : DistanceHUDFields(std::move(fields)) {}

    void SetTarget(const std::string& targetName, float meters);
    /// "1.0 km" from 1000 m up, else whole metres rounded half to even; negative counts as 0.
    void SetDistance(float meters);
    static std::string FormatDistance(float meters);

private:
};
} // namespace ZuviQuest::UI
