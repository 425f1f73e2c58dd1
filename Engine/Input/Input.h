#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Input/InputEvent.h"

#include <array>
#include <deque>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Engine
{
/// A button or key, as it stands this frame.
struct ButtonState
{
    bool IsPressed = false;
    bool WasPressed = false;  ///< Went down this frame.
    bool WasReleased = false; ///< Came up this frame.
};

/// A finger, or the mouse with its left button. Virtual-screen pixels, y up.
struct PointerState : ButtonState
{
    static constexpr int MouseId = -1;

    int Id = MouseId;
    TouchPhase Phase = TouchPhase::Ended;
    Vec2 Position{};
    Vec2 StartPosition{}; ///< Where it was last pressed.
    Vec2 Delta{};         ///< Movement this frame; zero in the frame of the press.
};

/// One thing done at the keyboard: a key going down or repeating, or else typed `Text`.
struct Keystroke
{
    Engine::Key Key = Engine::Key::None;
    std::string Text;
    bool Shift = false;
    bool Control = false;
};

/// The pointer, touches and keyboard of the current world, polled: `Input::Get().Pointer().WasPressed`.
///
/// Events queue up and are applied at the start of a frame, so every reader sees the same state all frame.
/// A pointer changes at most once a frame: the release of a very quick tap waits for the next one, and a press is
/// always seen at the place where it happened.
class Input : public Object
{
public:
    static Input& Get();

    Input();

    void Push(InputEvent event);

    /// The primary touch if a finger was used last, else the mouse. Most code needs nothing else.
    const PointerState& Pointer() const { return _touchWasLast ? _primaryTouch : _mouse; }

    const PointerState& Mouse() const { return _mouse; }
    const ButtonState& RightButton() const { return _rightButton; }
    /// Notches this frame; positive y is away from the user.
    Vec2 Wheel() const { return _wheel; }

    /// True once a finger has touched, and while the mouse plays one.
    bool HasTouchscreen() const { return _hasSeenTouch || _mouseAsTouch; }
    /// Fingers that are down or were lifted this frame, oldest first.
    std::span<const PointerState> Touches() const { return _touches; }
    /// The finger that touched an empty screen; it keeps its last position after lifting.
    const PointerState& PrimaryTouch() const { return _primaryTouch; }

    /// While on, the left button is reported as a finger and not as a mouse button. Off by default.
    void SetMouseAsTouch(bool on);

    /// The phone's per-finger tracking, which code that polls `Touches()` for gestures of its own switches on and
    /// checks. Off by default; `Touches()` and the UI do not depend on it.
    bool IsTouchTrackingEnabled() const { return _touchTracking; }
    void SetTouchTrackingEnabled(bool on) { _touchTracking = on; }

    bool IsPressed(Key key) const { return StateOf(key).IsPressed; }
    /// Went down this frame; repeats do not count.
    bool WasPressed(Key key) const { return StateOf(key).WasPressed; }
    bool WasReleased(Key key) const { return StateOf(key).WasReleased; }
    /// As WasPressed, but those who ask later in this frame find no press.
    bool TakePress(Key key) { return std::exchange(_keys[static_cast<std::size_t>(key)].WasPressed, false); }
    /// This frame's key presses, repeats and typed text in the order they came, for text editing.
    std::span<const Keystroke> Keystrokes() const { return _keystrokes; }

    /// Set by the text field that has the focus, so that letter keys steer nothing meanwhile.
    bool IsTyping = false;

    /// The system clipboard where the window has hooked one in, else a text kept here.
    std::string Clipboard() const { return ReadClipboard ? ReadClipboard() : _clipboard; }
    void SetClipboard(std::string text);
    std::function<std::string()> ReadClipboard;
    std::function<void(const std::string&)> WriteClipboard;

private:
    void BeginFrame();
    void ForgetLastFrame();

    // Each returns false, having changed nothing, if the event must wait for the next frame.
    bool Apply(const MouseMoved& event);
    bool Apply(const MouseButtonChanged& event);
    bool Apply(const WheelTurned& event);
    bool Apply(const TouchChanged& event);
    bool Apply(const KeyChanged& event);
    bool Apply(const TextTyped& event);
    bool Apply(const InputLost& event);

    PointerState* FindTouch(int id);
    const ButtonState& StateOf(Key key) const { return _keys[static_cast<std::size_t>(key)]; }

    std::deque<InputEvent> _queue;
    PointerState _mouse;
    ButtonState _rightButton;
    Vec2 _wheel{};
    std::vector<PointerState> _touches;
    PointerState _primaryTouch;
    std::array<ButtonState, static_cast<std::size_t>(Key::Count)> _keys{};
    std::vector<Keystroke> _keystrokes;
    std::string _clipboard;
    bool _mouseAsTouch = false;
    bool _touchTracking = false;
    bool _hasSeenTouch = false;
    bool _touchWasLast = false;
};
} // namespace Engine
