/*
 * Plays a user's part by pushing input events and running frames. An aim goes through `Reach`,
 * which waits and scrolls until the target is free and still, and then becomes a plain point for
 * the pointer functions. Frames run through the `FrameRunner` service, so its `RunFrame` must be
 * set before the first press or wait.
 */
#include "Tests/Support/UiDriver.h"

#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"

#include <gtest/gtest.h>

namespace Testing
{
using namespace Engine;

namespace
{
constexpr double PatienceSeconds = 3;
constexpr float RestingPixelsPerFrame = 3;
constexpr float PixelsPerNotch = 120;
constexpr int DragFrames = 12;

void RunOneFrame()
{
    Service<FrameRunner>().RunFrame();
}

// The condition is tested before the first frame and again after the last. With 0 seconds it gets
// one look and no frame runs.
bool RunUntil(double seconds, const std::function<bool()>& condition)
{
    const double deadline = Time::RealPrecise() + seconds;
    while (!condition())
    {
        if (Time::RealPrecise() >= deadline)
            return false;
        RunOneFrame();
    }
    return true;
}

std::vector<Target> Find(const Aim& aim)
{
    return aim.IsName ? TargetsNamed(aim.Text) : TargetsWithText(aim.Text);
}

std::optional<Target> Choose(const Aim& aim)
{
    int skipped = 0;
    for (const Target& target : Find(aim))
    {
        // Blocked targets that cannot scroll use up no number: with `Nth` 1, a covered one
        // followed by two free ones gives the second free one.
        if ((target.Obstacle.empty() || target.Viewport) && skipped++ == aim.Nth)
            return target;
    }
    return std::nullopt;
}

std::string ScreenListing()
{
    std::string listing = "\nThe screen shows:";
    for (const std::string& text : VisibleTexts())
        listing += "\n  \"" + text + '"';
    return listing;
}

[[noreturn]] void FailToReach(const Aim& aim, std::source_location here)
{
    std::vector<std::string> obstacles;
    for (const Target& target : Find(aim))
        obstacles.push_back(Text::OrIfEmpty(target.Obstacle, "still moving, or one of too few"));
    const std::string message = "Cannot reach \"" + aim.Text + "\": it is " +
                                Text::OrIfEmpty(Text::Join(obstacles, "; another is "), "not shown") + ScreenListing();

    const int line = static_cast<int>(here.line());
    ADD_FAILURE_AT(here.file_name(), line) << message;
    // The failure is already on record; the exception ends the test here, and GoogleTest does not
    // report it twice.
    throw testing::AssertionException(
        {testing::TestPartResult::kFatalFailure, here.file_name(), line, message.c_str()});
}
} // namespace

void Tap(const Aim& aim, Here here)
{
    TapAt(Reach(aim, here));
}

void Hold(const Aim& aim, double seconds, Here here)
{
    HoldAt(Reach(aim, here), seconds);
}

void Drag(const Aim& aim, Vec2 by, Here here)
{
    const Vec2 from = Reach(aim, here);
    DragBetween(from, from + by);
}

void TypeInto(const Aim& field, std::string_view text, Here here)
{
    Tap(field, here);
    if (!Input::Get().IsTyping)
        ADD_FAILURE_AT(here.file_name(), static_cast<int>(here.line())) << '"' << field.Text << "\" is no text field";
    PressWithControl(Key::A);
    // Control+A has selected the old text, so typing replaces it; for an empty text a key must
    // delete it.
    if (text.empty())
        PressKey(Key::Backspace);
    else
        Type(text);
}

Vec2 Reach(const Aim& aim, Here here)
{
    std::optional<Target> target;
    const bool isReached = RunUntil(PatienceSeconds, [&] {
        // The target must be found in two looks in a row, at most 3 pixels apart, so at least one
        // frame runs and a sliding panel is not pressed on its way.
        const auto previous = std::exchange(target, Choose(aim));
        if (target && target->Viewport)
        {
            // The pointer moves over the viewport first, so that the wheel turns there. A target
            // at y = 500 with the viewport's middle at 260 needs 240 / 120 = 2 notches.
            Input::Get().Push(MouseMoved{*target->Viewport});
            Input::Get().Push(WheelTurned{{0, (target->Point.y - target->Viewport->y) / PixelsPerNotch}});
            return false;
        }
        return target && previous && Distance(target->Point, previous->Point) <= RestingPixelsPerFrame;
    });
    if (!isReached)
        FailToReach(aim, here);
    return target->Point;
}

bool CanTap(const Aim& aim)
{
    // A single look without a frame: true also for a target that must be scrolled to or is still
    // moving.
    return Choose(aim).has_value();
}

void TapAt(Vec2 point)
{
    HoldAt(point, 0);
}

void HoldAt(Vec2 point, double seconds)
{
    PointerDown(point);
    RunUntil(seconds, [] { return false; });
    PointerUp(point);
    RunOneFrame();
}

void DragBetween(Vec2 from, Vec2 to)
{
    PointerDown(from);
    for (int frame = 1; frame <= DragFrames; ++frame)
    {
        // Step 3 of 12 lies a quarter of the way, and step 12 lies on `to`, before the button is
        // released.
        Input::Get().Push(MouseMoved{Lerp(from, to, static_cast<float>(frame) / DragFrames)});
        RunOneFrame();
    }
    PointerUp(to);
    RunOneFrame();
}

void PointerDown(Vec2 point)
{
    Input::Get().Push(MouseButtonChanged{MouseButton::Left, true, point});
    RunOneFrame();
}

void PointerUp(Vec2 point)
{
    Input::Get().Push(MouseButtonChanged{MouseButton::Left, false, point});
    RunOneFrame();
}

void TurnWheel(Vec2 point, float notches)
{
    Input::Get().Push(MouseMoved{point});
    Input::Get().Push(WheelTurned{{0, notches}});
    RunOneFrame();
}

void Type(std::string_view text)
{
    Input::Get().Push(TextTyped{std::string(text)});
    RunOneFrame();
}

void PressKey(Key key)
{
    for (const bool isDown : {true, false})
    {
        Input::Get().Push(KeyChanged{key, isDown});
        RunOneFrame();
    }
}

void PressWithControl(Key key)
{
    // Control gets no frame of its own: its press is queued ahead of the key's, and the same frame
    // takes both.
    Input::Get().Push(KeyChanged{Key::Control, true});
    PressKey(key);
    Input::Get().Push(KeyChanged{Key::Control, false});
    RunOneFrame();
}

bool Shows(std::string_view text)
{
    return std::ranges::any_of(VisibleTexts(), [&](const std::string& shown) { return Text::Contains(shown, text); });
}

void ExpectText(std::string_view text, double seconds, Here here)
{
    if (!RunUntil(seconds, [&] { return Shows(text); }))
        ADD_FAILURE_AT(here.file_name(), static_cast<int>(here.line()))
            << "Missing \"" << text << '"' << ScreenListing();
}

void ExpectNoText(std::string_view text, double seconds, Here here)
{
    // Passes at the first look without the text, so it waits for a text to go and does not watch
    // for one to appear.
    if (!RunUntil(seconds, [&] { return !Shows(text); }))
        ADD_FAILURE_AT(here.file_name(), static_cast<int>(here.line()))
            << "Unwanted \"" << text << '"' << ScreenListing();
}
} // namespace Testing
