/*
 * Drives the UI with simulated mouse, touch and wheel input and checks which controls answer.
 * Buttons made by AddButton append their names to one shared string, Clicks, so a test can read
 * both which buttons were clicked and in what order. Input is pushed and then handled as frames
 * are stepped, so a check placed before the step would see the old state. Tests that compare
 * Clicks directly rely on it having been emptied before.
 */
#include "Engine/Input/Input.h"
#include "Engine/Ui/Ui.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
namespace
{
class Pointer : public DrivenUiTest
{
protected:
    // Pinned by its bottom left corner, so that a square's place and the points tapped share one
    // origin with y up: Square({600, 0}) covers x from 600 to 800.
    static Placement Square(Vec2 corner, float side = 200)
    {
        return Ui::Pinned(Anchor::BottomLeft, corner, Vec2(side));
    }

    Button& AddButton(Ui::NodeArg parent, const std::string& name, const Ui::Slot& slot)
    {
        Button& button = Ui::HitArea(parent, name, slot);
        // The name is captured by value, since the handler outlives this call and the caller's
        // string may be a temporary.
        button.OnClick.Subscribe(this, [this, name] { Clicks += name; });
        return button;
    }

    std::string ClicksOfTapAt(Vec2 point)
    {
        TapAt(point);
        // Empties Clicks as it returns them, so the next tap starts from nothing. Clicks left over
        // from before the tap are returned too.
        return std::exchange(Clicks, "");
    }

    /// 500 high, with 2,000 of rows.
    ScrollView& AddList(bool elastic)
    {
        ScrollView& list = Ui::Scroll(Root, "List", {.elastic = elastic}, Square({0, 500}, 500));
        // Ten rows of 200 in a view of 500 leave offsets from 0 to 2000 - 500 = 1500.
        for (int i = 0; i < 10; ++i)
            AddButton(list.Content(), std::to_string(i), {.height = 200});
        return list;
    }

    void MoveTo(Vec2 point)
    {
        Input::Get().Push(MouseMoved{point});
        Step();
    }

    Node& Root = Ui::RootCanvas("Canvas");
    std::string Clicks;
};

TEST_F(Pointer, AClickBubblesToTheNearestButtonAndNeedsPressAndReleaseOnIt)
{
    Button& button = AddButton(Root, "A", Square({0, 0}));
    Ui::Image(button, "Icon", {}, Square({150, 0}));
    AddButton(Root, "B", Square({600, 0}));
    // The point is outside A, which ends at x = 200, but on its icon, which reaches from 150 to
    // 350. The icon has no button, so the click goes up to A.
    EXPECT_EQ(ClicksOfTapAt({300, 100}), "A");

    DragBetween({100, 100}, {700, 100});
    EXPECT_EQ(Clicks, "");
    // Pressed on A itself and released on the icon: the nearest button is A both times, so it is a
    // click.
    DragBetween({20, 100}, {300, 100});
    EXPECT_EQ(Clicks, "A");
}

TEST_F(Pointer, SortingOrderGroupsAndClipsDecideWhatIsHit)
{
    Node& layer = Ui::Layer(Root, "Layer", 5);
    Button& top = AddButton(layer, "Top", Square({0, 0}));
    Node& clip = Ui::Box(Root, "Clip", Square({0, 0}, 300));
    clip.Add<RectClip>();
    AddButton(clip, "Clipped", Square({0, 0}, 600));
    // Both buttons lie under the point. The layer's order of 5 wins although the clipped button
    // was added later.
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "Top");
    EXPECT_EQ(PointerRouter::AllAt({100, 100}).size(), 2);
    EXPECT_EQ(ClicksOfTapAt({400, 400}), "");

    auto& group = layer.Add<AlphaGroup>();
    group.SetInteractable(false);
    // A group that only forbids interaction still catches the tap, so nothing below gets it. Once
    // it stops blocking input as well, the tap falls through to the clipped button.
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "");
    group.SetBlocksInput(false);
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "Clipped");
    group.SetEnabled(false);
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "Top");
    layer.Get<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "Clipped");
    layer.Get<Canvas>()->SetEnabled(true);
    top.TargetGraphic()->IsHitTarget = false;
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "Clipped");
}

TEST_F(Pointer, AControlIsTintedForItsStateAndForEveryGroupAboveItWhenAnyOfThemChanges)
{
    const ControlColors colors{.Normal = Color::Hex(0xFF0000),
                               .Highlighted = Color::Hex(0x00FF00),
                               .Pressed = Color::Hex(0x0000FF),
                               .Disabled = Color::Black};
    Node& panel = Ui::Box(Root, "Panel", Ui::Fill());
    Node& row = Ui::Box(panel, "Row", Ui::Fill());
    Button& button = Ui::Button(row, "A", {}, Square({0, 0}));
    button.SetColors(colors);
    button.OnClick.Subscribe(this, [this] { Clicks += "A"; });
    const auto tint = [&] { return button.TargetGraphic()->Tint(); };
    EXPECT_EQ(tint(), colors.Normal);
    MoveTo({100, 100});
    EXPECT_EQ(tint(), colors.Highlighted);
    PointerDown({100, 100});
    EXPECT_EQ(tint(), colors.Pressed);
    PointerUp({100, 100});
    // The pointer still rests on the button after the release, so the tint goes back to
    // highlighted and not to normal.
    EXPECT_EQ(tint(), colors.Highlighted);
    EXPECT_EQ(std::exchange(Clicks, ""), "A");
    MoveTo({900, 900});
    EXPECT_EQ(tint(), colors.Normal);

    // Groups that come or change after the control was built.
    auto& group = panel.Add<AlphaGroup>();
    group.SetInteractable(false);
    const struct
    {
        std::string_view Step;
        std::function<void()> Change;
        bool IsInteractable;
    } steps[] = {
        {"a group above forbids", [] {}, false},
        {"moved out from under it", [&] { button.GetNode().SetParent(&Root); }, true},
        {"moved back", [&] { button.GetNode().SetParent(&row); }, false},
        {"the group allows while the control is inactive",
         [&] {
             // The group changes while the control is inactive, so the control must catch up when
             // it is switched on again.
             row.SetActive(false);
             group.SetInteractable(true);
             row.SetActive(true);
         },
         true},
        {"a group on its own node forbids", [&] { button.GetNode().Add<AlphaGroup>().SetInteractable(false); }, false},
        {"that group is switched off", [&] { button.GetNode().Get<AlphaGroup>()->SetEnabled(false); }, true},
        {"the outer group forbids again", [&] { group.SetInteractable(false); }, false},
        {"the outer group goes", [&] { group.DestroyComponentNow(); }, true},
        {"the control itself is off", [&] { button.SetInteractable(false); }, false},
    };
    for (const auto& [step, change, isInteractable] : steps)
    {
        change();
        EXPECT_EQ(button.IsInteractable(), isInteractable) << step;
        EXPECT_EQ(tint(), isInteractable ? colors.Normal : colors.Disabled) << step;
        EXPECT_EQ(ClicksOfTapAt({100, 100}), isInteractable ? "A" : "") << step;
        // The tap leaves the pointer over the button. Without moving it away, the next step would
        // find the highlighted tint where it expects the normal one.
        MoveTo({900, 900});
    }
}

TEST_F(Pointer, AHandlerMayDestroyTheWholeCanvas)
{
    // AddButton subscribed first, so the name is noted before this handler frees the button in the
    // middle of its own event.
    AddButton(Root, "A", Square({0, 0})).OnClick.Subscribe(this, [this] { Root.DestroyNow(); });
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "A");
    EXPECT_EQ(ClicksOfTapAt({100, 100}), "");
}

TEST_F(Pointer, TwoFingersPressTwoButtonsAndACanceledTouchClicksNothing)
{
    AddButton(Root, "A", Square({0, 0}));
    AddButton(Root, "B", Square({600, 0}));
    Input::Get().Push(TouchChanged{0, TouchPhase::Began, {100, 100}});
    Input::Get().Push(TouchChanged{1, TouchPhase::Began, {700, 100}});
    Input::Get().Push(TouchChanged{0, TouchPhase::Canceled, {100, 100}});
    Input::Get().Push(TouchChanged{1, TouchPhase::Ended, {700, 100}});
    Step(4);
    EXPECT_EQ(Clicks, "B");
}

TEST_F(Pointer, ADragScrollsInsteadOfClickingAndAFlingCoastsToTheEnd)
{
    ScrollView& list = AddList(false);
    PointerDown({100, 600});
    for (int i = 1; i <= 5; ++i)
        MoveTo({100, 600 + 70 * i});
    // The finger went up by 5 * 70 = 350 and the content followed it one to one.
    EXPECT_FLOAT_EQ(list.Offset(), 350);
    PointerUp({100, 950});
    RunFor(3);
    EXPECT_EQ(Clicks, "");
    EXPECT_FLOAT_EQ(list.Offset(), 1500);
    EXPECT_EQ(ClicksOfTapAt({100, 600}), "9");

    // The wheel brings the list from its end back to its start, where the normalized position is 1
    // and the offset 0. Switched off, the list ignores the next turn.
    TurnWheel({100, 600}, 100);
    EXPECT_FLOAT_EQ(list.NormalizedPosition(), 1);
    list.SetEnabled(false);
    TurnWheel({100, 600}, -1);
    EXPECT_FLOAT_EQ(list.Offset(), 0);
}

TEST_F(Pointer, AnElasticListSpringsBack)
{
    ScrollView& list = AddList(true);
    PointerDown({100, 900});
    MoveTo({100, 600});
    // Pulled 300 past its start, an elastic list follows the pointer only part of the way.
    EXPECT_THAT(list.Offset(), testing::AllOf(testing::Lt(-50), testing::Gt(-300)));
    PointerUp({100, 600});
    RunFor(2);
    EXPECT_NEAR(list.Offset(), 0, 0.2f);
}

TEST_F(Pointer, AListKeepsItsPlaceAcrossARebuildAndFollowsContentThatShrinks)
{
    ScrollView& list = AddList(false);
    list.SetOffset(700);
    for (const auto& [height, offset] : {std::pair(1800.0f, 700.0f), {600, 100}})
    {
        // The content is empty for a moment here, which must not pull the offset to 0. With 1800
        // of content 700 is still in range; with 600 the furthest offset is 600 - 500 = 100.
        list.Content().DestroyChildren();
        Ui::Box(list.Content(), "Row", {.height = height});
        Step();
        EXPECT_FLOAT_EQ(list.Offset(), offset);
    }
}

TEST_F(Pointer, SlidersAndTogglesReportTheirValues)
{
    float value = 0;
    Ui::Slider(Root, "Slider", {.min = 10, .max = 20}, Square({0, 0})).OnValueChanged.Subscribe(this, [&](float v) {
        value = v;
    });
    // A quarter of the width of 200 gives 10 + 0.25 * 10 = 12.5. The drag ends far outside the
    // slider, where the value stops at its maximum.
    TapAt({50, 100});
    EXPECT_FLOAT_EQ(value, 12.5f);
    DragBetween({50, 100}, {900, 900});
    EXPECT_FLOAT_EQ(value, 20);

    auto& toggle = Ui::Image(Root, "Toggle", {}, Square({600, 0})).GetNode().Add<Toggle>();
    EXPECT_FALSE(toggle.IsOn());
    TapAt({700, 100});
    EXPECT_TRUE(toggle.IsOn());
}
} // namespace
} // namespace Testing
