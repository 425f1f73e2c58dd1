/*
 * Glides an icon by its anchors. Glide compares the target with the place stored under the key
 * and, if they differ, adds a component that eases there and then destroys itself.
 */
#include "Scripts/UI/Commerce/PibboProgressScooter.h"

#include <cmath>
#include <limits>

namespace ZuviQuest::UI
{
namespace
{
struct Places
{
    std::map<std::string, float> LastX;
};

bool NearlyEqual(float a, float b)
{
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) <= tolerance;
}
} // namespace

std::map<std::string, float>& PibboProgressScooter::LastX()
{
    return Static<Places>().LastX;
}

void PibboProgressScooter::Glide(UiRect& icon, const std::string& key, float targetX)
{
    auto& places = LastX();
    const auto found = places.find(key);
    const float start = found != places.end() ? found->second : targetX;
    // Stored before the glide runs, so a rebuild in mid-glide starts from this target, not from
    // the point reached.
    places[key] = targetX;
    if (NearlyEqual(start, targetX))
        return;
    // Removed at once, so that two glides never write the same anchors.
    if (auto* running = icon.GetNode().Get<PibboProgressScooter>())
        running->DestroyComponentNow();
    icon.GetNode().Add<PibboProgressScooter>(start, targetX, Time::Unscaled());
}

void PibboProgressScooter::OnAwake()
{
    _rt = &UiRect::Of(GetNode());
    // The icon was built at its target; moving it back here keeps it from showing there first.
    Place(_from);
}

void PibboProgressScooter::OnUpdate()
{
    const float a = Clamp01((Time::Unscaled() - _t0) / GlideSeconds);
    // Halfway in time is three quarters of the way: from 0.2 to 0.6 the icon is then at 0.5.
    const float eased = 1 - (1 - a) * (1 - a);
    Place(_from + (_to - _from) * eased);
    if (a >= 1)
        DestroyComponent();
}

void PibboProgressScooter::Place(float x)
{
    if (_rt)
        _rt->SetAnchors({x, 0}, {x, 0});
}
} // namespace ZuviQuest::UI
