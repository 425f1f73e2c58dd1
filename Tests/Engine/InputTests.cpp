/*
 * Feeds events to the shared Input and checks what each frame shows of them. Push queues an event
 * and Step runs the frame that applies it, but events that would hide one another, such as a press
 * and its release, are spread over successive frames. The last test goes one layer lower and sends
 * SDL events through an EventPump.
 */
#include "Engine/Input/EventPump.h"
#include "Engine/Input/Input.h"
#include "Tests/Support/WorldTest.h"

#include <SDL2/SDL.h>

namespace Testing
{
namespace
{
class Inputs : public WorldTest
{
protected:
    Input& In = Input::Get();
};

TEST_F(Inputs, AQuickTapIsSeenAsAPressWhereItHappenedAndThenARelease)
{
    for (const bool mouseAsTouch : {false, true})
    {
        In.SetMouseAsTouch(mouseAsTouch);
        In.Push(MouseButtonChanged{MouseButton::Left, true, {10, 20}});
        In.Push(MouseMoved{{15, 20}});
        In.Push(MouseButtonChanged{MouseButton::Left, false, {18, 20}});

        // The press ends this frame's share of the queue, so the pointer is still at 10, not at 15
        // or 18.
        Step();
        EXPECT_TRUE(In.Pointer().WasPressed && In.Pointer().IsPressed);
        EXPECT_EQ(In.Pointer().Position, Vec2(10, 20));
        EXPECT_EQ(In.Mouse().IsPressed, !mouseAsTouch);
        EXPECT_EQ(In.Touches().size(), mouseAsTouch ? 1 : 0);

        Step();
        EXPECT_TRUE(In.Pointer().WasReleased && !In.Pointer().WasPressed);
        // The held-back move and release arrive together: 18 - 10 = 8.
        EXPECT_EQ(In.Pointer().Delta, Vec2(8, 0));
        EXPECT_EQ(In.Pointer().StartPosition, Vec2(10, 20));

        Step();
        EXPECT_FALSE(In.Pointer().WasReleased);
        EXPECT_TRUE(In.Touches().empty());
    }
}

TEST_F(Inputs, ASecondFingerDoesNotBecomePrimary)
{
    In.Push(TouchChanged{4, TouchPhase::Began, {100, 100}});
    In.Push(TouchChanged{7, TouchPhase::Began, {200, 100}});
    Step();
    In.Push(TouchChanged{7, TouchPhase::Moved, {230, 100}});
    Step();
    ASSERT_EQ(In.Touches().size(), 2);
    EXPECT_EQ(In.Touches()[0].Phase, TouchPhase::Stationary);
    EXPECT_EQ(In.Touches()[1].Delta, Vec2(30, 0));

    In.Push(TouchChanged{4, TouchPhase::Ended, {100, 100}});
    // One frame to report the end and one to drop the finger. Finger 7 is still down but does not
    // take over as primary.
    Step(2);
    EXPECT_EQ(In.Touches().size(), 1);
    EXPECT_FALSE(In.PrimaryTouch().IsPressed);
}

TEST_F(Inputs, TypingKeepsItsOrderAndArrivesBeforeALaterClick)
{
    In.Push(TextTyped{"é"});
    In.Push(KeyChanged{Key::Backspace, true});
    In.Push(KeyChanged{Key::Backspace, true});
    In.Push(MouseButtonChanged{MouseButton::Left, true, {}});
    Step();
    ASSERT_EQ(In.Keystrokes().size(), 3);
    EXPECT_EQ(In.Keystrokes()[0].Text, "é");
    // The click was queued after the typing, so it waits a frame and the text reaches whatever had
    // the focus before it.
    EXPECT_FALSE(In.Pointer().IsPressed);

    In.Push(KeyChanged{Key::Backspace, true});
    Step();
    EXPECT_TRUE(In.Pointer().WasPressed);
    EXPECT_EQ(In.Keystrokes().size(), 1);
    // Backspace was never released, so this key-down adds a keystroke without counting as a new
    // press.
    EXPECT_FALSE(In.WasPressed(Key::Backspace)) << "a repeat is not a press";
}

TEST_F(Inputs, ThePumpMapsThePointerAndLosingTheFocusReleasesEverything)
{
    // The test pushes into SDL's own event queue, which needs the events subsystem.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    EventPump pump(In, [](Vec2 point) { return Vec2(point.x * 2, 1000 - point.y); });
    const auto send = [&](SDL_Event event) {
        SDL_PushEvent(&event);
        const auto happened = pump.Pump();
        Step();
        return happened;
    };

    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 5, .y = 100}});
    send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_w}}});
    // The mapping doubles x and flips y: 5 * 2 = 10 and 1000 - 100 = 900.
    EXPECT_EQ(In.Pointer().Position, Vec2(10, 900));
    EXPECT_TRUE(In.IsPressed(Key::W));

    // No key-up or button-up is sent; the loss of focus alone must let go of the key and cancel
    // the pointer.
    EXPECT_EQ(send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}}).Focused, false);
    EXPECT_FALSE(In.IsPressed(Key::W));
    EXPECT_EQ(In.Pointer().Phase, TouchPhase::Canceled);
}
} // namespace
} // namespace Testing
