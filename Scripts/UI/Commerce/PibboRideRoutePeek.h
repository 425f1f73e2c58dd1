#pragma once

#include "Scripts/Game.h"

#include <functional>

namespace ZuviQuest::Character
{
class CameraFollow;
} // namespace ZuviQuest::Character

namespace ZuviQuest::UI
{
/// A look at the planned ride route on the live map before booking: the follow camera goes aerial and frames the
/// start of the route that the route renderer draws, under a banner with a title and a summary and over a bar with
/// zoom and back buttons. Closing gives the camera back the view it had.
///
/// It draws at sorting order 168 over the overlay canvas and does not register with the modal coordinator: the caller
/// hides its own screen meanwhile. At most one is open; it owns its root, never the camera. Main thread.
class PibboRideRoutePeek final : public Component
{
public:
    static constexpr float Touch = 144;
    static constexpr float Gap = 24;
    static constexpr float Font = 36;
    static constexpr float ZoomStep = 25;       ///< m of camera distance per press.
    static constexpr float FrameMaxRadius = 75; ///< m; the framing covers the route's first 150 m.

    static bool IsOpen();
    /// Closes an open peek first. Without an overlay canvas it only runs `onClosed`.
    static void Open(std::string title, std::string summary, std::function<void()> onClosed);
    /// Gives the camera back and runs `onClosed`.
    static void Close();

private:
    void OnDestroy() override;

    void Build(const std::string& title, const std::string& summary);
    void FrameRoute();
    void Zoom(float delta);
    void RestoreCamera();

    std::function<void()> _onClosed;
    Ref<CameraFollow> _cam;
    bool _enteredAerial = false;
};
} // namespace ZuviQuest::UI
