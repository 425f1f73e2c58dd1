#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class AlphaGroup;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// An older scene widget: shows a message for `visibleTime` seconds of game time, then hides it.
/// What the scene sets.
struct HUDNotificationFields
{
    Ref<Node> root;
    Ref<UiLabel> messageText;
    Ref<AlphaGroup> canvasGroup;
    float visibleTime = 1.5f;
};

class HUDNotification final : public Component, private HUDNotificationFields
{
public:
    HUDNotification() = default;
    using Fields = HUDNotificationFields;
    explicit HUDNotification(Fields fields) : HUDNotificationFields(std::move(fields)) {}

    void Show(const std::string& message);

private:
    void OnUpdate() override;

    float timer = 0;
};
} // namespace ZuviQuest::UI
