#pragma once

#include "Engine/Tiles/GeoPoint.h"
#include "Engine/Ui/TapGesture.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Game.h"

#include <functional>
#include <optional>

namespace Engine
{
class Button;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// Picks a point by a short tap on the live 3D map: a banner with the title and a hint on top, a bar with the point
/// and Cancel, Far Map and Use Pin below, and a bouncing pin standing in the world where the tap landed. The result is
/// snapped to a built-in place within 150 m. Drags and long presses stay the map camera's.
///
/// It draws at sorting order 168 over the overlay canvas and does not register with the modal coordinator: the caller
/// hides its own screen meanwhile. At most one is open; it owns its root and its world pin. Main thread.
class PibboRideWorldPicker final : public Component
{
public:
    using Picked = std::function<void(Core::PibboRidePoint)>;
    using Action = std::function<void()>;

    static constexpr float Touch = 144;
    static constexpr float Gap = 24;
    static constexpr float Font = 36;
    static constexpr double LabelSnapMeters = 150;
    static constexpr float TapMaxMovePx = 18;     ///< Screen pixels between press and release.
    static constexpr float TapMaxSeconds = 0.35f; ///< Unscaled.
    static constexpr float MaxRayMeters = 5000;

    static bool IsOpen();
    /// Opens over the others, closing an open picker first; with `start`, its pin is there at once. Without an overlay
    /// canvas or an initialised map it runs `onFar`, then `onClosed`, and opens nothing. Cancel, Use Pin and `Close`
    /// run `onClosed` once, Use Pin before `onPicked`; "Far Map" runs `onFar` in place of `onClosed`.
    static void Open(std::string title, std::optional<Core::PibboRidePoint> start, Picked onPicked, Action onFar,
                     Action onClosed);
    static void Close();

    /// The open picker, or null.
    static PibboRideWorldPicker* Active();
    bool HasPoint() const { return _hasPoint; }
    double Latitude() const { return _lat; }
    double Longitude() const { return _lon; }
    /// The place on the map under a screen position (pixels, y up), through the ground plane; none when the ray
    /// misses it, meets it farther than 5,000 m, or the map answers (0, 0).
    static std::optional<GeoPoint> ScreenToMapPoint(Vec2 screenPosition);

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void Build(const std::string& title);
    void ReadTap();
    void SetPoint(double lat, double lon);
    void RefreshLabel();
    void PlacePin();
    void UsePin();
    void FarMap();

    Picked _onPicked;
    Action _onFar;
    Action _onClosed;
    bool _hasPoint = false;
    double _lat = 0;
    double _lon = 0;
    Ref<Node> _pin;
    Ref<UiLabel> _label;
    Ref<Button> _useBtn;
    TapGesture _tap{TapMaxMovePx, TapMaxSeconds};
};
} // namespace ZuviQuest::UI
