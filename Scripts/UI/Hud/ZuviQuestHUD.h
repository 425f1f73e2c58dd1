#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
class CurrencySystem;
class PlayerProgress;
} // namespace ZuviQuest::Core

namespace ZuviQuest::UI
{
class CurrencyHUD;
class DistanceHUD;
class HUDNotification;
class QuestHUD;
class XPBarUI;

/// What the scene sets, under its editor headings.
struct ZuviQuestHUDFields
{
    // Core References: the first in the scene when not set.
    Ref<PlayerProgress> playerProgress;
    Ref<CurrencySystem> currencySystem;
    // HUD Modules
    Ref<XPBarUI> xpBar;
    Ref<CurrencyHUD> currencyHUD;
    Ref<QuestHUD> questHUD;
    Ref<DistanceHUD> distanceHUD;
    // Optional Notifications
    Ref<HUDNotification> notification;
};

/// An older scene widget that binds the progression widgets to their sources and passes quests, distances and
/// experience on to them.
class ZuviQuestHUD final : public Component, private ZuviQuestHUDFields
{
public:
    ZuviQuestHUD() = default;
    using Fields = ZuviQuestHUDFields;
    explicit ZuviQuestHUD(Fields fields) : ZuviQuestHUDFields(std::move(fields)) {}

    /// Adds experience and says so; nothing for 0 or less, or without a progress source.
    void ShowXP(int amount);
    void ShowQuest(const std::string& category, const std::string& title, const std::string& description, int current,
                   int target, int xpReward, int coinReward);
    void UpdateDistance(const std::string& targetName, float meters);

private:
    void OnAwake() override;
};
} // namespace ZuviQuest::UI
