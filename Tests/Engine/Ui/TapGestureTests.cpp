/*
 * Feeds simulated pointer presses to a tap gesture and checks which ones it reports. A listener
 * component reads the gesture in every update and appends each reported position to a list, so a
 * test first acts and then compares the list. The fixture builds a new listener for each test, so
 * the list starts empty.
 */
#include "Engine/Input/Input.h"
#include "Engine/Ui/TapGesture.h"
#include "Engine/Ui/Ui.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
/// Listens for taps in every frame, as the map's tap handlers do.
struct TapListener : Component
{
    void OnUpdate() override
    {
        if (const std::optional<Vec2> tap = Gesture.Read(Input::Get().Pointer()))
            Taps.push_back(*tap);
    }

    // The first limit is on travel and the second on time: moving 18 still counts and 19 does not,
    // and a hold of 0.5 is too long.
    TapGesture Gesture{18, 0.35};
    std::vector<Vec2> Taps;
};

class TapGestureTest : public DrivenUiTest
{
protected:
    Node& Root = Ui::RootCanvas("Canvas");
    TapListener& Listener = Node::Create("Listener").Add<TapListener>();
};

TEST_F(TapGestureTest, AShortStillPressOnTheWorldIsATapWhereItEnded)
{
    TapAt({500, 900});
    DragBetween({500, 900}, {510, 900});
    EXPECT_EQ(Listener.Taps, (std::vector<Vec2>{{500, 900}, {510, 900}}));
}

TEST_F(TapGestureTest, ADragALongPressOrAPressOnAWidgetIsNoTap)
{
    // Covers x from 0 to 200, so the last case presses inside at 195 and releases outside at 205.
    Ui::HitArea(Root, "Button", Ui::Pinned(Anchor::BottomLeft, {0, 0}, Vec2(200)));
    const struct
    {
        const char* Name;
        std::function<void()> Act;
    } cases[] = {
        {"drag", [] { DragBetween({500, 900}, {600, 900}); }},
        {"hold", [] { HoldAt({500, 900}, 0.5); }},
        {"tap on a widget", [] { TapAt({100, 100}); }},
        {"press on a widget, release just past it", [] { DragBetween({195, 100}, {205, 100}); }},
    };
    for (const auto& which : cases)
    {
        which.Act();
        EXPECT_TRUE(Listener.Taps.empty()) << which.Name;
        // A tap wrongly reported in one case must not fail the next.
        Listener.Taps.clear();
    }
}
TEST_F(TapGestureTest, ALimitIsReachedOnlyWhereTheOwnerSaysSo)
{
    Listener.Gesture = TapGesture{18, 0.35, TapGesture::Limits::Excluded};
    DragBetween({500, 900}, {518, 900});
    DragBetween({500, 900}, {517, 900});
    EXPECT_EQ(Listener.Taps, (std::vector<Vec2>{{517, 900}}));

    Listener.Gesture = TapGesture{18, 0.35};
    Listener.Taps.clear();
    DragBetween({500, 900}, {518, 900});
    DragBetween({500, 900}, {519, 900});
    EXPECT_EQ(Listener.Taps, (std::vector<Vec2>{{518, 900}}));
}
} // namespace
} // namespace Testing
