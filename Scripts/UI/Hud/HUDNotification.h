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
class HUDNotification final : public Component
{
public:
    struct Parts
    {
        Ref<Node> Root;
        Ref<UiLabel> MessageText;
        Ref<AlphaGroup> CanvasGroup;
        float VisibleTime = 1.5f;
    };

    HUDNotification() = default;
    explicit HUDNotification(Parts parts) : _p(std::move(parts)) {}

    void Show(const std::string& message);

private:
    void OnUpdate() override;

    Parts _p;
    float _timer = 0;
};
} // namespace ZuviQuest::UI
