#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
class DistanceHUD;
class HUDNotification;

/// An older scene widget that gathers the progression widgets, the distance widget and the notification.
class ZuviQuestHUD final : public Component
{
public:
    struct Parts
    {
        Ref<DistanceHUD> DistanceHud;
        Ref<HUDNotification> Notification;
    };

    ZuviQuestHUD() = default;
    explicit ZuviQuestHUD(Parts parts) : _p(std::move(parts)) {}

    /// Adds experience and says so; nothing for 0 or less.
    void ShowXP(int amount);
    void ShowQuest(const std::string& category, const std::string& title, const std::string& description, int current,
                   int target, int xpReward, int coinReward);
    void UpdateDistance(const std::string& targetName, float meters);

private:
    void OnAwake() override;

    Parts _p;
};
} // namespace ZuviQuest::UI
