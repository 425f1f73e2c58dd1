/*
 * Drives the busy icon from one timestamp: `Begin` sets it, each update compares it with the clock
 * to show and move the icon, and `End` puts back -1, which means idle.
 */
#include "Scripts/UI/Commerce/PibboVehicleLoader.h"

#include "Scripts/UI/Toolkit/Toolkit.h"

#include <cmath>

namespace ZuviQuest::UI
{
namespace
{
constexpr auto MotorIcon = "PibboGo/Phase4/Icon_PibboRideMotor";
} // namespace

PibboVehicleLoader& PibboVehicleLoader::Attach(UiRect& host, float size)
{
    UiImage& icon =
        Ui::Image(host, "PibboLoader", {.sprite = PibboAssets::LoadSprite(MotorIcon), .keepAspect = true, .hit = false},
                  Ui::At(Anchor::Left, {Inset, 0}, Vec2(size), Anchor::Left));
    icon.GetNode().SetActive(false);
    auto& loader = host.GetNode().Add<PibboVehicleLoader>();
    loader._img = &icon;
    loader._rt = &Ui::RectOf(icon);
    return loader;
}

void PibboVehicleLoader::TakeOver()
{
    _img = nullptr;
    _rt = nullptr;
    _since = -1;
}

void PibboVehicleLoader::Begin()
{
    if (_since < 0)
        _since = Time::Unscaled();
}

void PibboVehicleLoader::End()
{
    // Cleared before the icon is checked, so a loader without an icon also stops loading.
    _since = -1;
    if (!_img)
        return;
    _img->GetNode().SetActive(false);
    _rt->SetPosition({Inset, 0});
}

void PibboVehicleLoader::OnUpdate()
{
    if (_since < 0 || !_img)
        return;
    const float waited = Time::Unscaled() - _since;
    if (waited < ShowDelay)
        return;
    _img->GetNode().SetActive(true);
    // The phase counts from `Begin`, not from the first showing: at 0.3 s, sin(1.8) * 10 puts the
    // icon about 9.7 units up, near the top of a hop.
    _rt->SetPosition({Inset, std::abs(std::sin(HopRate * waited)) * HopHeight});
}
} // namespace ZuviQuest::UI
