#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
/// The built-in floating robed monster with 5 health points.
class FloatingMonsterPresentation : public Component
{
public:
    int Health() const { return _health; }
    bool IsAlive() const;
    /// The anchor manager pauses it whenever the target presentation is disabled.
    void SetPresentationPaused(bool paused);
    void ReceiveHit();

private:
    int _health = 5;
};
} // namespace ZuviQuest::ARRaid::Phase0
