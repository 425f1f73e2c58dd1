#pragma once

#include "Engine/Ui/UiRect.h"
#include "Scripts/Game.h"

#include <map>
#include <string>

namespace ZuviQuest::UI
{
/// Makes the vehicle icon of an order's progress line glide from where it stood at the last rebuild to its new place,
/// although the hub builds its whole screen again on every change. A glide lasts 0.6 s of unscaled time with an
/// ease-out, then removes itself; the places last seen are kept, by key, for the whole run.
class PibboProgressScooter final : public Component
{
public:
    static constexpr float GlideSeconds = 0.6f;

    /// The icon already stands at `targetX` (its horizontal anchors, 0..1); it glides there from the place last
    /// recorded for `key`. The first call for a key, or one at the same place, leaves the icon standing.
    static void Glide(UiRect& icon, const std::string& key, float targetX);

    PibboProgressScooter(float from, float to, float startTime) : _from(from), _to(to), _t0(startTime) {}

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Place(float x);

    static std::map<std::string, float>& LastX();

    Ref<UiRect> _rt;
    float _from;
    float _to;
    float _t0;
};
} // namespace ZuviQuest::UI
