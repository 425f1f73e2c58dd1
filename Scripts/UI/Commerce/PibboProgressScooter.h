#pragma once

#include "Engine/Ui/UiRect.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// Makes the vehicle icon of an order's progress line glide from where it stood at the last rebuild.
class PibboProgressScooter final : public Component
{
public:
    /// The icon already stands at `targetX`; it glides there from the place last recorded for `key`.
    static void Glide(UiRect& icon, const std::string& key, float targetX);
};
} // namespace ZuviQuest::UI
