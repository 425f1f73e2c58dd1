/*
 * Turns queued events into a state that holds still for a whole frame. Push merely appends; when
 * the world raises OnDeliver, BeginFrame clears the last frame's changes and applies events from
 * the front until one refuses. A refused event stays at the front and holds back those behind it,
 * so their order is kept. If a tap's press and release arrive together, the press shows in one
 * frame and the release in the next.
 */
#include "Engine/Input/Input.h"

#include "Engine/Scene/World.h"

#include <algorithm>

namespace Engine
{
namespace
{
/// The finger that the mouse plays; far above any id that a touch screen hands out.
constexpr int MouseTouchId = 1000;

bool HasChanged(const ButtonState& button)
{
    return button.WasPressed || button.WasReleased;
}

// Sets a change flag only when the state really changes, so a repeated "down" is no new press. The
// flags do not clear each other: a key tapped within one frame ends it up, with both flags set.
void SetPressed(ButtonState& button, bool isDown)
{
    if (button.IsPressed == isDown)
        return;
    button.IsPressed = isDown;
    (isDown ? button.WasPressed : button.WasReleased) = true;
}

void Settle(ButtonState& button)
{
    button.WasPressed = button.WasReleased = false;
}

void Settle(PointerState& pointer)
{
    // The cast picks the button overload; without it this function would call itself.
    Settle(static_cast<ButtonState&>(pointer));
    pointer.Delta = {};
    if (pointer.IsPressed)
        pointer.Phase = TouchPhase::Stationary;
}

void Move(PointerState& pointer, Vec2 position)
{
    if (position == pointer.Position)
        return;
    // Adds up over the frame: moves from 10 to 14 to 17 give a delta of 7.
    pointer.Delta += position - pointer.Position;
    pointer.Position = position;
    if (pointer.IsPressed)
        pointer.Phase = TouchPhase::Moved;
}

void Press(PointerState& pointer, Vec2 position)
{
    SetPressed(pointer, true);
    pointer.Phase = TouchPhase::Began;
    // The jump from the old position to the press is not movement, so Delta is cleared rather than
    // grown.
    pointer.Position = pointer.StartPosition = position;
    pointer.Delta = {};
}

void Release(PointerState& pointer, TouchPhase phase)
{
    if (!pointer.IsPressed)
        return;
    SetPressed(pointer, false);
    pointer.Phase = phase;
}
} // namespace

Input& Input::Get()
{
    return Static<Input>();
}

Input::Input()
{
    // Not OnPlatform, which is also raised while paused, when nobody would see the change.
    World::Current().OnDeliver.Subscribe(this, &Input::BeginFrame);
}

void Input::Push(InputEvent event)
{
    _queue.push_back(std::move(event));
}

void Input::SetMouseAsTouch(bool on)
{
    // The release of a button held across the switch would go to the wrong pointer.
    if (on != _mouseAsTouch && Pointer().IsPressed)
        _queue.emplace_front(InputLost{});
    // Events already queued are applied under the new mode, which is why the cancel above goes to
    // the front of the queue and not behind them.
    _mouseAsTouch = on;
}

void Input::SetClipboard(std::string text)
{
    _clipboard = std::move(text);
    if (WriteClipboard)
        WriteClipboard(_clipboard);
}

void Input::BeginFrame()
{
    // Must come first: Apply refuses events by looking at the change flags, and last frame's would
    // block the queue.
    ForgetLastFrame();
    while (!_queue.empty() && std::visit([this](const auto& event) { return Apply(event); }, _queue.front()))
        _queue.pop_front();
}

void Input::ForgetLastFrame()
{
    Settle(_mouse);
    Settle(_rightButton);
    Settle(_primaryTouch);
    // A lifted finger was left in the list for one frame so that readers could see its release.
    std::erase_if(_touches, [](const PointerState& touch) { return !touch.IsPressed; });
    for (auto& touch : _touches)
        Settle(touch);
    for (auto& key : _keys)
        Settle(key);
    _wheel = {};
    _keystrokes.clear();
}

bool Input::Apply(const MouseMoved& event)
{
    // A move waits behind a press or release of the same frame, so the pointer is still seen where
    // that happened.
    if (HasChanged(_mouse))
        return false;
    // Moves the finger that the mouse plays. When there is none, an unknown id with the phase
    // Moved changes nothing.
    if (!Apply(TouchChanged{MouseTouchId, TouchPhase::Moved, event.Position}))
        return false;
    Move(_mouse, event.Position);
    // Moving the mouse makes Pointer() report it again, but not while the primary touch is down or
    // its release is showing, which readers would then miss.
    if (!_mouseAsTouch && !_primaryTouch.IsPressed && !_primaryTouch.WasReleased)
        _touchWasLast = false;
    return true;
}

bool Input::Apply(const MouseButtonChanged& event)
{
    if (event.Button == MouseButton::Right)
    {
        if (HasChanged(_rightButton))
            return false;
        SetPressed(_rightButton, event.IsDown);
        return true;
    }
    if (_mouseAsTouch)
    {
        // The touch goes first because it may refuse, and a refused event must have changed
        // nothing.
        if (!Apply(TouchChanged{MouseTouchId, event.IsDown ? TouchPhase::Began : TouchPhase::Ended, event.Position}))
            return false;
        Move(_mouse, event.Position);
        return true;
    }

    // What was typed before a click must reach its field before the click takes the focus away.
    if (HasChanged(_mouse) || (event.IsDown && !_keystrokes.empty()))
        return false;
    _touchWasLast = false;
    Move(_mouse, event.Position);
    // A second "down" while pressed does not restart the press, so StartPosition keeps its value.
    if (!event.IsDown)
        Release(_mouse, TouchPhase::Ended);
    else if (!_mouse.IsPressed)
        Press(_mouse, event.Position);
    return true;
}

bool Input::Apply(const WheelTurned& event)
{
    _wheel += event.Amount;
    return true;
}

bool Input::Apply(const TouchChanged& event)
{
    auto* touch = FindTouch(event.Id);
    // Also covers an id reused at once: the lifted finger is still listed this frame, so the new
    // touch waits until it is gone.
    if (touch && HasChanged(*touch))
        return false;

    if (touch)
    {
        Move(*touch, event.Position);
        if (event.Phase == TouchPhase::Ended || event.Phase == TouchPhase::Canceled)
            Release(*touch, event.Phase);
        // The primary touch is a copy, so that it outlives its entry in the list, and must be
        // refreshed after each change. It still counts as pressed here when the finger has just
        // lifted, so the release is copied too.
        if (_primaryTouch.IsPressed && _primaryTouch.Id == event.Id)
            _primaryTouch = *touch;
    }
    else if (event.Phase == TouchPhase::Began)
    {
        // A finger lifted this frame is still in the list. A new one added now would be second and
        // not become primary, so it waits a frame.
        if (_primaryTouch.WasReleased || !_keystrokes.empty())
            return false;
        auto& added = _touches.emplace_back();
        added.Id = event.Id;
        Press(added, event.Position);
        if (_touches.size() == 1)
            _primaryTouch = added;
        _touchWasLast = true;
        _hasSeenTouch |= event.Id != MouseTouchId;
    }
    return true;
}

bool Input::Apply(const KeyChanged& event)
{
    if (event.Key == Key::None || event.Key >= Key::Count)
        return true;
    auto& key = _keys[static_cast<std::size_t>(event.Key)];
    // One frame can show a press and a release of a key, but a second press would vanish into the
    // flag that is already set.
    if (event.IsDown && !key.IsPressed && key.WasPressed)
        return false;
    SetPressed(key, event.IsDown);
    // Repeats are recorded too. Shift and Control are taken as they stand at this point in the
    // queue, not at the end of the frame.
    if (event.IsDown)
        _keystrokes.push_back({event.Key, {}, IsPressed(Key::Shift), IsPressed(Key::Control)});
    return true;
}

bool Input::Apply(const TextTyped& event)
{
    _keystrokes.push_back({Key::None, event.Text});
    return true;
}

bool Input::Apply(const InputLost&)
{
    // Lets a fresh press be seen for a frame before it is canceled. Keys need no such wait, as
    // they can show both changes at once.
    if (_mouse.WasPressed || std::ranges::any_of(_touches, &PointerState::WasPressed))
        return false;
    Release(_mouse, TouchPhase::Canceled);
    Release(_primaryTouch, TouchPhase::Canceled);
    for (auto& touch : _touches)
        Release(touch, TouchPhase::Canceled);
    SetPressed(_rightButton, false);
    for (auto& key : _keys)
        SetPressed(key, false);
    return true;
}

PointerState* Input::FindTouch(int id)
{
    // The pointer is good until _touches next grows or shrinks.
    const auto found = std::ranges::find(_touches, id, &PointerState::Id);
    return found == _touches.end() ? nullptr : &*found;
}
} // namespace Engine
