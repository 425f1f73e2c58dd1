/*
 * Drives the microphone button with a simulated pointer and checks which callbacks a press sets
 * off. Each callback appends a word to one string, so a single comparison covers both what was
 * reported and in which order.
 */
#include "Engine/Input/Input.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Voice/PibboWhatsAppMicTrigger.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
constexpr Vec2 OnButton{200, 200};

// Members are initialised in the order they are declared, so the canvas, the button and the
// trigger on it exist before the constructor body hooks up the callbacks.
class MicTrigger : public DrivenUiTest
{
protected:
    MicTrigger()
    {
        Trigger.OnQuickTap = [this] { Heard += "tap "; };
        Trigger.OnHoldStart = [this] { Heard += "hold "; };
        Trigger.OnHoldRelease = [this] { Heard += "release "; };
        Trigger.OnHoldReleaseAt = [this](Vec2 at) { ReleasedAt = at; };
        Trigger.OnSlideProgress = [this](float progress) { Progress.push_back(progress); };
        Trigger.OnSlideLocked = [this] { Heard += "locked "; };
    }

    /// Presses, moves by `by` once the hold may have begun, and lifts there.
    std::string Press(double seconds, Vec2 by = {})
    {
        PointerDown(OnButton);
        RunFor(seconds);
        Input::Get().Push(MouseMoved{OnButton + by});
        // Gives the trigger frames in which to see the move before the finger lifts.
        Step(2);
        PointerUp(OnButton + by);
        Step();
        // Hands over the words and empties the string, so the next press in the same test starts
        // clean. ReleasedAt and Progress are not reset here.
        return std::exchange(Heard, "");
    }

    Node& Root = Ui::RootCanvas("Canvas");
    Button& Mic = Ui::Button(Root, "Mic", {}, Ui::At(Anchor::BottomLeft, OnButton, {144, 144}));
    PibboWhatsAppMicTrigger& Trigger = Mic.GetNode().Add<PibboWhatsAppMicTrigger>();
    std::string Heard;
    std::optional<Vec2> ReleasedAt;
    std::vector<float> Progress;
};

TEST_F(MicTrigger, TellsATapFromAHold)
{
    // 0.1 s stays a tap and 0.3 s is already a hold; a tap leaves ReleasedAt empty.
    EXPECT_EQ(Press(0.1), "tap ");
    EXPECT_FALSE(ReleasedAt);
    EXPECT_EQ(Press(0.3), "hold release ");
    EXPECT_EQ(ReleasedAt, OnButton);
}

TEST_F(MicTrigger, AHoldReleasedOffTheButtonReportsWhereTheFingerLifted)
{
    Trigger.OnHoldDrag = [this](Vec2) { Heard += "drag "; };
    EXPECT_EQ(Press(0.3, {400, 300}), "hold drag release ");
    EXPECT_EQ(ReleasedAt, OnButton + Vec2(400, 300));
    EXPECT_TRUE(Progress.empty()) << "a drag handler turns the slide lock off";
}

TEST_F(MicTrigger, SlidingUpLocksOnceAndEndsThePress)
{
    // y grows upwards, so +95 is a slide up. The lock takes the place of the release.
    EXPECT_EQ(Press(0.3, {0, 95}), "hold locked ");
    EXPECT_FALSE(ReleasedAt) << "the lift after a lock reports nothing";
    ASSERT_FALSE(Progress.empty());
    EXPECT_EQ(Progress.back(), 1);

    Progress.clear();
    EXPECT_EQ(Press(0.3, {0, -60}), "hold release ");
    ASSERT_FALSE(Progress.empty());
    EXPECT_EQ(Progress.back(), 0) << "sliding down never locks";
}
} // namespace
} // namespace Testing
