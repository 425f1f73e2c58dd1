/*
 * Builds a small scene of road, rider and tick inside a host rect and animates it by hand. Build
 * makes the parts, poses them, then either starts the intro or calls Settle. While _animating is
 * set, OnUpdate works from the time since _t0: first the slide, then the bounces, then Settle.
 * Bag, avatar and dust are children of the rider, so moving or scaling the rider carries them
 * along.
 */
#include "Scripts/UI/Commerce/PibboCourierHero.h"

#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>
#include <numbers>

namespace ZuviQuest::UI
{
namespace
{
constexpr Color RoadColor{0.62f, 0.66f, 0.72f, 1};
constexpr Color DustColor{1, 1, 1, 0.85f};
// Equal to DustColor's alpha, so that the first puff starts its fade from the look it was built
// with; change both together.
constexpr float DustAlpha = 0.85f;
constexpr Vec2 DashSize{56, 8};
constexpr Vec2 RiderSize{260, 210};
constexpr Vec2 RiderRest{0, 12};
constexpr float MinBannerWidth = 600;
constexpr float IntroLead = 160;       ///< How far beyond the left edge the rider starts.
constexpr float RoadScrollSpeed = 420; ///< Canvas units per second.
constexpr float SwellSeconds = 0.6f;   ///< Of each bounce period.
constexpr float SwellAmount = 0.04f;
constexpr float BagTiltDegrees = 4;
constexpr float DustFadeRate = 0.8f; ///< Per second.
constexpr float DustStagger = 0.33f;
constexpr Vec2 AvatarRest{-6, 92};
constexpr Vec2 BagRest{-92, 96};

constexpr auto MotorIcon = "PibboGo/Phase4/Icon_PibboRideMotor";
constexpr auto BagIcon = "PibboGo/Phase4/Icon_PibboJastipBag";
constexpr auto AvatarIcon = "PibboGo/Avatars/Avatar_PIBBO";

struct Intro
{
    bool Played = false;
};

UiRect& BottomIcon(Ui::NodeArg parent, std::string name, const char* path, Vec2 size, Vec2 pivot = Anchor::Bottom)
{
    UiImage& image =
        Ui::Image(parent, std::move(name), {.sprite = PibboAssets::LoadSprite(path), .keepAspect = true, .hit = false},
                  Ui::At(Anchor::Bottom, {0, 0}, size, pivot));
    return Ui::RectOf(image);
}
} // namespace

bool& PibboCourierHero::IntroPlayedThisSession()
{
    return Static<Intro>().Played;
}

PibboCourierHero& PibboCourierHero::Build(UiRect& host, Pose pose, bool allowIntro)
{
    Node& node = host.GetNode();
    // The parts are built with hit = false, so a clear image on the host itself takes the tap that
    // settles the intro.
    if (!node.Get<UiImage>())
        node.Add<UiImage>(Color{1, 1, 1, 0});
    auto& hero = node.Add<PibboCourierHero>();
    hero.BuildParts(host);
    hero.ApplyPose(pose);
    hero._width = hero.BannerWidth();
    hero.LayoutDashes(0);
    if (allowIntro && !IntroPlayedThisSession())
    {
        // Marked at the start, not at the end, so a banner rebuilt in mid-intro comes up at rest.
        IntroPlayedThisSession() = true;
        hero._animating = true;
        hero._t0 = Time::Unscaled();
        // x counts from the banner's centre: at a width of 1000 the rider starts at -500 - 160 =
        // -660, and its half width of 130 keeps it wholly outside.
        hero._rider->SetPosition({-hero._width / 2 - IntroLead, RiderRest.y});
    }
    else
        hero.Settle();
    return hero;
}

void PibboCourierHero::BuildParts(UiRect& host)
{
    UiImage& road = Panel(host, "RoadBackground", {.color = RoadColor, .radius = 18, .hit = false},
                          Ui::Span({0, 0.12f}, {1, 0.3f}));
    for (std::size_t i = 0; i < _dashes.size(); ++i)
    {
        UiImage& dash =
            Ui::Image(road, "Dash" + std::to_string(i), {.hit = false}, Ui::At(Anchor::Left, {0, 0}, DashSize));
        _dashes[i] = &Ui::RectOf(dash);
    }
    Node& rider = Ui::Box(host, "Rider", Ui::At(Anchor::Bottom, RiderRest, RiderSize, Anchor::Bottom));
    _rider = &Ui::RectOf(rider);
    for (std::size_t i = 0; i < _dust.size(); ++i)
    {
        const float f = static_cast<float>(i);
        _dust[i] = &Panel(rider, "Dust" + std::to_string(i), {.color = DustColor, .radius = 14, .hit = false},
                          Ui::At({0, 0.18f}, {-18 - 34 * f, 0}, Vec2(28 - 6 * f)));
    }
    BottomIcon(rider, "Motor", MotorIcon, {220, 160});
    _avatar = &BottomIcon(rider, "Pibbo", AvatarIcon, {118, 118});
    // The pivot sits a fifth of the way up, so the tilt in OnUpdate swings the bag about a point
    // near its base.
    _bag = &BottomIcon(rider, "Bag", BagIcon, {84, 84}, {0.5f, 0.2f});
    UiImage& tick = Panel(host, "DoneTick", {.color = MintAccent, .radius = 40, .hit = false},
                          Ui::At(Anchor::Bottom, {220, 150}, {80, 80}));
    _tick = &Ui::RectOf(tick);
}

// Ready and Riding share the defaults; the other cases change only what differs. Avatar and bag
// are placed relative to the rider's bottom centre, so x = 150 puts the creature beside the
// 260-wide rider box.
void PibboCourierHero::ApplyPose(Pose pose)
{
    Vec2 avatar = AvatarRest;
    Vec2 bag = BagRest;
    bool tick = false;
    bool dust = true;
    switch (pose)
    {
    case Pose::Ready:
    case Pose::Riding: break;
    case Pose::Waiting:
        avatar = {150, 0};
        bag = {-70, 96};
        dust = false;
        break;
    case Pose::Holding: bag = {-6, 200}; break;
    case Pose::Delivered:
        avatar = {150, 0};
        bag = {250, 0};
        tick = true;
        dust = false;
        break;
    }
    _avatar->SetPosition(avatar);
    _bag->SetPosition(bag);
    _bag->SetRotation(0);
    _tick->GetNode().SetActive(tick);
    for (const Ref<UiImage>& puff : _dust)
        puff->GetNode().SetActive(dust);
}

float PibboCourierHero::BannerWidth() const
{
    return UiRect::Of(GetNode()).Width();
}

// Spreads the dashes evenly and wraps them round, so a growing offset scrolls the road without
// end. At width 600 the step is 100 and dash 0 stands at 50; an offset of 70 takes it to -20, and
// the floor term adds 600 to bring it back at 580.
void PibboCourierHero::LayoutDashes(float offset)
{
    // The least width stands in while the host has no size yet, and keeps the wrap below from
    // dividing by zero.
    const float width = std::max(_width, MinBannerWidth);
    const float step = width / static_cast<float>(_dashes.size());
    for (std::size_t i = 0; i < _dashes.size(); ++i)
    {
        float x = step * (static_cast<float>(i) + 0.5f) - offset;
        x = std::clamp(x - width * std::floor(x / width), 0.0f, width);
        _dashes[i]->SetPosition({x, 0});
    }
}

void PibboCourierHero::Settle()
{
    _animating = false;
    _rider->SetPosition(RiderRest);
    _rider->SetScale(1);
    _bag->SetRotation(0);
}

void PibboCourierHero::OnPointerClick(const PointerEvent&)
{
    if (_animating)
        Settle();
}

void PibboCourierHero::OnUpdate()
{
    if (!_animating)
        return;
    // Read again on each animated frame, since the host may get or change its size after Build.
    _width = BannerWidth();
    const float t = Time::Unscaled() - _t0;
    if (t < IntroSeconds)
    {
        const float start = -_width / 2 - IntroLead;
        // Cubic ease-out: halfway, at 0.4 s, k is 0.5 and eased is 0.875, so a rider that started
        // at -660 has come to -82.5.
        const float k = 1 - t / IntroSeconds;
        const float eased = Clamp01(1 - k * k * k);
        _rider->SetPosition({start * (1 - eased), RiderRest.y});
        LayoutDashes(RoadScrollSpeed * t);
        return;
    }
    const float u = t - IntroSeconds;
    if (u >= static_cast<float>(Bounces) * BounceSeconds)
    {
        Settle();
        return;
    }
    _rider->SetPosition(RiderRest);
    // The swell fills the first 0.6 s of each 2 s bounce: at 0.3 s k is 0.5 and the scale peaks at
    // 1.04; from 0.6 s on k stays 1 and the scale is back at 1.
    const float k = Clamp01(std::fmod(u, BounceSeconds) * 0.5f / (SwellSeconds * 0.5f));
    const float swell = 1 + SwellAmount * std::sin(std::numbers::pi_v<float> * k);
    _rider->SetScale(Vec2(swell));
    // One full swing takes 2 s, so the bag is upright at the end of each bounce and Settle causes
    // no jump.
    _bag->SetRotation(BagTiltDegrees * std::sin(std::numbers::pi_v<float> * u));
    for (std::size_t i = 0; i < _dust.size(); ++i)
    {
        // Only the fraction of the phase counts: a puff fades from DustAlpha to clear in 1.25 s
        // and starts over, the three about a third of a cycle apart.
        const float phase = DustFadeRate * u + DustStagger * static_cast<float>(i);
        _dust[i]->SetAlpha(DustAlpha * (1 - (phase - std::floor(phase))));
    }
}
} // namespace ZuviQuest::UI
