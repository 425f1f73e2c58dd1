#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
class DistanceHUD;
class HUDNotification;

/// What the scene sets.
struct ZuviQuestHUDFields
{
    Ref<DistanceHUD> distanceHUD;
    Ref<HUDNotification> notification;
};

/// An older scene widget that gathers the progression widgets, the distance widget and the notification.
class ZuviQuestHUD final : public Component, private ZuviQuestHUDFields
{
public:
    ZuviQuestHUD() = default;
    using Fields = ZuviQuestHUDFields;
    explicit ZuviQuestHUD(Fields fields) : ZuviQuestHUDFields(std::move(fields)) {}

    /// Adds experience and says so; nothing for 0 or less.
    void ShowXP(int amount);
    void ShowQuest(const std::string& category, const std::string& title, const std::string& description, int current,
                   int target, int xpReward, int coinReward);
    void UpdateDistance(const std::string& targetName, float meters);

private:
    void OnAwake() override;
};
} // namespace ZuviQuest::UI
