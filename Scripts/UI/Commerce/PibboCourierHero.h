#pragma once

#include "Engine/Ui/Pointer.h"
#include "Engine/Ui/UiRect.h"
#include "Scripts/Game.h"

#include <array>

namespace Engine
{
class UiImage;
} // namespace Engine

namespace ZuviQuest::UI
{
/// The animated courier banner of the hub's home and parcel cards: a road with dashes, a rider on a motorbike with the
/// player's creature and a shopping bag, dust puffs and a done tick, in one of five poses. The first banner of a run
/// that is allowed to plays a short intro: the rider slides in on a scrolling road, then swells twice; a tap settles
/// it at once. Unscaled time throughout.
class PibboCourierHero final : public Component, public ClickHandler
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

    static constexpr float IntroSeconds = 0.8f;
    static constexpr float BounceSeconds = 2;
    static constexpr int Bounces = 2;

    /// Fills the host with the banner in the pose; the intro plays once per run, and only when allowed.
    static PibboCourierHero& Build(UiRect& host, Pose pose, bool allowIntro);

    bool IsAnimating() const { return _animating; }
    /// Ends the animation: the rider at rest, the bag upright.
    void Settle();

private:
    void OnUpdate() override;
    void OnPointerClick(const PointerEvent&) override;

    void BuildParts(UiRect& host);
    void ApplyPose(Pose pose);
    void LayoutDashes(float offset);
    float BannerWidth() const;

    static bool& IntroPlayedThisSession();

    Ref<UiRect> _rider;
    Ref<UiRect> _bag;
    Ref<UiRect> _avatar;
    Ref<UiRect> _tick;
    std::array<Ref<UiRect>, 6> _dashes;
    std::array<Ref<UiImage>, 3> _dust;
    float _t0 = 0;
    float _width = 0;
    bool _animating = false;
};
} // namespace ZuviQuest::UI
