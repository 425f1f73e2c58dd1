#pragma once

#include "Engine/Ui/UiRect.h"
#include "Scripts/Game.h"

namespace Engine
{
class UiImage;
} // namespace Engine

namespace ZuviQuest::UI
{
/// A busy indicator: a small motorbike that hops at the left edge of a text line, shown only once a wait has lasted
/// 0.3 s of unscaled time, so that quick answers never flash it. It lives on the host's node.
class PibboVehicleLoader final : public Component
{
public:
    static constexpr float ShowDelay = 0.3f;
    static constexpr float HopHeight = 10; ///< Canvas units.
    static constexpr float HopRate = 6;    ///< Radians per second of the sine.
    static constexpr float Inset = 8;      ///< From the host's left edge.

    /// Adds a hidden, idle loader of `size` by `size` at the host's left middle. A host rebuilt in place keeps its
    /// loader, which starts idle again, as a new one would.
    static PibboVehicleLoader& Attach(UiRect& host, float size);
    /// Idle and bound to nothing, as a new one; see Component::CanBeHandedOn.
    void TakeOver();
    bool IsLoading() const { return _since >= 0; }
    /// Starts a wait when idle; a second call keeps the first start.
    void Begin();
    /// Ends the wait and hides the icon.
    void End();

private:
    void OnUpdate() override;
    bool CanBeHandedOn() const override { return true; }

    Ref<UiImage> _img;
    Ref<UiRect> _rt;
    float _since = -1;
};
} // namespace ZuviQuest::UI
