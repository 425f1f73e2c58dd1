#pragma once

#include "Engine/Ui/UiRect.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The animated courier banner of the hub's home and parcel cards.
class PibboCourierHero final : public Component
{
public:
    enum class Pose
    {
        Ready = 0,
        Waiting = 1,
        Riding = 2,
        Holding = 3,
        Delivered = 4
    };

    /// Fills the host with the banner in the pose; the intro plays once per run, and only when allowed.
    static PibboCourierHero& Build(UiRect& host, Pose pose, bool allowIntro);
};
} // namespace ZuviQuest::UI
