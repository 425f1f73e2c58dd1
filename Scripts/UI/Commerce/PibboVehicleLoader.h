#pragma once

#include "Engine/Ui/UiRect.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// A busy indicator: a small motorbike that hops at the left edge of a text line once a wait lasts 0.3 s.
class PibboVehicleLoader final : public Component
{
public:
    static constexpr float ShowDelay = 0.3f;

    /// Adds a hidden, idle loader of `size` by `size` at the host's left middle.
    static PibboVehicleLoader& Attach(UiRect& host, float size);
    bool IsLoading() const { return _since >= 0; }
    /// Starts a wait when idle; a second call keeps the first start.
    void Begin();
    void End();

private:
    float _since = -1;
};
} // namespace ZuviQuest::UI
