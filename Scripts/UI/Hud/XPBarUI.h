#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Slider;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::Core
{
class PlayerProgress;
}

namespace ZuviQuest::UI
{
/// A level number, an experience text and a bar that glides toward the bound progress.
class XPBarUI final : public Component
{
public:
    Ref<Slider> slider;
    Ref<UiLabel> levelText;
    Ref<UiLabel> xpText;
    float smoothSpeed = 8; ///< Bar fractions per second.

    /// Moves to another source, or none.
    void Bind(PlayerProgress* source);
    void Refresh(int current, int required, int level);
    void OnLevelUp(int level);
    float Target() const { return _target; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void Subscribe();
    void Unsubscribe();

    Ref<PlayerProgress> _player;
    float _target = 0.62f;
};
} // namespace ZuviQuest::UI
