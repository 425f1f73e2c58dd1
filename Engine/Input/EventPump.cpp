/*
 * Drains SDL's event queue and sorts what it finds two ways: input goes to `Input` as its own
 * event types, and news of the window is gathered into the result of Pump. One SDL event can do
 * both: a lost focus pushes InputLost and also sets Focused to false. Nothing is applied here;
 * pushed events wait in Input's queue until its next frame begins.
 */
#include "Engine/Input/EventPump.h"

#include "Engine/Input/Input.h"

#include <SDL2/SDL.h>

#include <memory>

namespace Engine
{
namespace
{
/// Finger ids are arbitrary 64-bit numbers; their low bits tell apart the few that are down together.
constexpr SDL_FingerID FingerIdMask = 0x1FF;

using SdlText = std::unique_ptr<char, decltype(&SDL_free)>;

// Takes over a string that SDL allocated and frees it with SDL_free once copied. Null becomes
// empty text.
std::string TakeText(char* text)
{
    const SdlText owned(text, SDL_free);
    return owned ? owned.get() : "";
}

// Relies on the letters and the function keys each standing in unbroken order in `Key`: SDLK_c is
// 2 after SDLK_a, and A plus 2 is C.
Key KeyAfter(Key first, int steps)
{
    return static_cast<Key>(static_cast<int>(first) + steps);
}

Key ToKey(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z)
        return KeyAfter(Key::A, code - SDLK_a);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return KeyAfter(Key::F1, code - SDLK_F1);

    // Several SDL keys may share one of ours: both Enter keys, the left and right modifiers, and
    // Android's back key with Escape.
    static constexpr std::pair<SDL_Keycode, Key> Named[] = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_TAB, Key::Tab},
        {SDLK_SPACE, Key::Space},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},
        {SDLK_LSHIFT, Key::Shift},
        {SDLK_RSHIFT, Key::Shift},
        {SDLK_LCTRL, Key::Control},
        {SDLK_RCTRL, Key::Control},
        {SDLK_LALT, Key::Alt},
        {SDLK_RALT, Key::Alt},
    };
    for (const auto& [named, key] : Named)
    {
        if (named == code)
            return key;
    }
    // Input ignores changes of None, so unlisted keys have no effect there.
    return Key::None;
}

TouchPhase ToPhase(Uint32 fingerEvent)
{
    if (fingerEvent == SDL_FINGERDOWN)
        return TouchPhase::Began;
    return fingerEvent == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
}

Vec2 WindowPoint(const SDL_TouchFingerEvent& finger)
{
    int width = 0;
    int height = 0;
    // SDL gives finger positions as fractions of the window, while the mouse comes in window
    // units. Scaling makes them alike for the mapping: (0.5, 0.25) in a 1280 by 720 window is
    // (640, 180).
    SDL_GetWindowSize(SDL_GetWindowFromID(finger.windowID), &width, &height);
    return {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)};
}

std::optional<InputEvent> ToInputEvent(const SDL_Event& event, const EventPump::PointMapping& toScreen)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION: return MouseMoved{toScreen(Vec2(event.motion.x, event.motion.y))};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Middle and extra buttons are dropped, as MouseButton has no value for them.
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
            return {};
        return MouseButtonChanged{event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                                  event.type == SDL_MOUSEBUTTONDOWN, toScreen(Vec2(event.button.x, event.button.y))};
    // The precise amounts keep the fractions of a notch that smooth wheels report.
    case SDL_MOUSEWHEEL: return WheelTurned{{event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
            return {}; // a track pad, which moves the mouse
        // The masked id lies between 0 and 511, below the id that Input reserves for the mouse as
        // a finger. It is the same for each phase of one touch: 0x1203 always becomes 3.
        return TouchChanged{static_cast<int>(event.tfinger.fingerId & FingerIdMask), ToPhase(event.type),
                            toScreen(WindowPoint(event.tfinger))};
    case SDL_KEYDOWN:
    case SDL_KEYUP: return KeyChanged{ToKey(event.key.keysym.sym), event.type == SDL_KEYDOWN};
    case SDL_TEXTINPUT: return TextTyped{event.text.text};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            return InputLost{};
        return {};
    default: return {};
    }
}

void NoteWindowChange(Uint8 change, WindowEvents& events)
{
    // SDL sends this for each change of size, also one made by the program, whereas
    // SDL_WINDOWEVENT_RESIZED tells of outside changes alone. For the optional fields the last
    // change in a pump wins: minimised and then restored leaves false, and unset means that
    // nothing happened.
    if (change == SDL_WINDOWEVENT_SIZE_CHANGED)
        events.Resized = true;
    else if (change == SDL_WINDOWEVENT_MINIMIZED)
        events.Minimised = true;
    else if (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED)
        events.Minimised = false;
    else if (change == SDL_WINDOWEVENT_FOCUS_GAINED || change == SDL_WINDOWEVENT_FOCUS_LOST)
        events.Focused = change == SDL_WINDOWEVENT_FOCUS_GAINED;
}
} // namespace

EventPump::EventPump(Input& input, PointMapping windowToScreen)
    : _input(input), _windowToScreen(std::move(windowToScreen))
{
    // A finger would otherwise arrive twice, the second time as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also arrives as a click; SDL would otherwise
    // swallow it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL sends SDL_TEXTINPUT only while text input is on.
    SDL_StartTextInput();
    // Neither hook captures the pump, so both stay valid in Input after the pump is gone.
    _input.ReadClipboard = [] { return TakeText(SDL_GetClipboardText()); };
    _input.WriteClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
}

WindowEvents EventPump::Pump()
{
    WindowEvents events;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;)
    {
        if (auto translated = ToInputEvent(event, _windowToScreen))
            _input.Push(std::move(*translated));

        // Independent of the translation above, as a window event may matter to both. The text of
        // a drop belongs to the receiver, so TakeText must free it; dropped text lands in the same
        // list as dropped files.
        if (event.type == SDL_QUIT)
            events.Quit = true;
        else if (event.type == SDL_WINDOWEVENT)
            NoteWindowChange(event.window.event, events);
        else if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT)
            events.DroppedFiles.push_back(TakeText(event.drop.file));
    }
    return events;
}
} // namespace Engine
