/*
 * Builds small node trees, has them laid out and compares the resulting rectangles with numbers
 * worked out by hand. A typical test adds nodes under the fixture's root canvas, calls Step() or
 * LayoutNow() to settle the pending layout, and reads it back through SizeOf and CornerOf. Where a
 * test runs a list of changes, they act on one tree in turn, so each starts from what the one
 * before it left. Local groups and graphics that count their calls show how much work a change
 * causes, besides where things end up.
 */
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Text/Font.h"
#include "Engine/Ui/Text/TextLayout.h"
#include "Engine/Ui/Ui.h"
#include "Engine/Ui/UiSystem.h"
#include "Tests/Support/WorldTest.h"

#include <functional>

namespace Testing
{
namespace
{
// Takes a value with x and y, and allows a distance below 0.01 so that rounding in the transforms
// does not fail a test.
MATCHER_P2(IsNear, x, y, "")
{
    *result_listener << "(" << arg.x << ", " << arg.y << ")";
    return Distance(arg, Vec2(x, y)) < 0.01f;
}

class Layout : public WorldTest
{
protected:
    /// The top-left corner, measured right and down from the parent's.
    static Vec2 CornerOf(Ui::NodeArg node)
    {
        // Screen boxes have y pointing up, so the distance down is taken between the two upper
        // edges, Max.y. The result is in screen units while SizeOf gives the rectangle's own; the
        // two agree while the canvas has a scale factor of 1.
        const Box2 box = Ui::RectOf(node).ScreenBox();
        const Box2 parent = Ui::RectOf(node).ParentRect()->ScreenBox();
        return {box.Min.x - parent.Min.x, parent.Max.y - box.Max.y};
    }
    static Vec2 SizeOf(Ui::NodeArg node) { return Ui::RectOf(node).Size(); }

    Node& Root = Ui::RootCanvas("Canvas");
};

TEST_F(Layout, RectanglesAreReadableAtOnceAndMapToTheScreen)
{
    Screen::SetWidth(540);
    // The canvas is 540 / 0.5 = 1080 units wide. The anchors lie one parent width apart, so the
    // width is 1080 - 40 - 40 = 1000, and the height is 300 - 100 = 200. No Step() comes before
    // the reads: the size must be right as soon as the node is made.
    Node& half = Ui::Box(Root, "Half", Ui::Span({-0.5f, 0}, {0.5f, 0}, {40, 100}, {-40, 300}));
    EXPECT_THAT(SizeOf(half), IsNear(1000, 200));
    EXPECT_FLOAT_EQ(Root.Get<Canvas>()->ScaleFactor(), 0.5f);

    UiRect& turned = Ui::RectOf(Ui::Box(half, "Turned", Ui::Pinned(Anchor::BottomRight, {-100, 0}, {60, 20})));
    turned.SetScale({2, 1});
    turned.SetRotation(90);
    // The pivot lies 100 left of Half's bottom right corner, at (400, 100) in canvas units. The
    // point (-60, 0) is scaled to (-120, 0), turned to (0, -120) and so lands on (400, -20), which
    // the scale factor of 0.5 makes (200, -10). Turning before scaling would give (200, 20)
    // instead.
    EXPECT_THAT(turned.LocalToScreen({-60, 0}), IsNear(200, -10));
    EXPECT_THAT(turned.ScreenToLocal({200, -10}), IsNear(-60, 0));
}

TEST_F(Layout, ASizedSlotWithoutAPlacementHasItsSizeOutsideAGroupEvenWithANegativeZero)
{
    // Minus zero equals zero under == but has other bits. A placement holding it must still count
    // as none given, or the slot's width and height would not apply.
    Placement negativeZero;
    negativeZero.Position = {-0.0f, 0};
    EXPECT_THAT(SizeOf(Ui::Box(Root, "Plain", {.width = 300, .height = 100})), IsNear(300, 100));
    EXPECT_THAT(SizeOf(Ui::Box(Root, "Zero", {.width = 300, .height = 100, .place = negativeZero})), IsNear(300, 100));
    // Only a zero's sign is overlooked: a pivot turned to the other side is a placement of its own, which fills.
    Placement flipped;
    flipped.Pivot = {-0.5f, 0.5f};
    const Vec2 full = SizeOf(Root);
    EXPECT_THAT(SizeOf(Ui::Box(Root, "Flipped", {.width = 300, .height = 100, .place = flipped})),
                IsNear(full.x, full.y));
}

TEST_F(Layout, ARowGivesMinimumThenPreferredThenFlexibleSizes)
{
    // Padding takes 40 of the row's width and the two gaps between three children take 20, which
    // leaves the width less 60 to share. The inactive child and the floating one must add neither
    // a share nor a gap.
    Node& row = Ui::Row(Root, "Row", {.spacing = 10, .padding = {20, 0}}, Ui::Centered({0, 100}));
    Node& fixed = Ui::Box(row, "Fixed", {.width = 100, .height = 40});
    Node& one = Ui::Box(row, "One", {.minWidth = 50, .preferredWidth = 150, .flexibleWidth = 1});
    Node& three = Ui::Box(row, "Three", {.minWidth = 50, .flexibleWidth = 3});
    Ui::Box(row, "Hidden", {.width = 500}).SetActive(false);
    Ui::Box(row, "Badge", Ui::Floating(Ui::Centered({500, 500})));

    const struct
    {
        // At 200, the 140 left is below the minimums of 100 + 50 + 50, so the children keep these
        // and overflow. At 310, the 250 left is 50 above the minimums, and One gets it as the
        // child that prefers more. At 760, the 700 left exceeds the preferred 100 + 150 + 50 by
        // 400, shared 1 to 3: 150 + 100 and 50 + 300.
        float Row, One, Three;
    } cases[] = {{200, 50, 50}, {310, 100, 50}, {760, 250, 350}};
    for (const auto& widths : cases)
    {
        Ui::RectOf(row).SetWidth(widths.Row);
        Step();
        EXPECT_FLOAT_EQ(SizeOf(one).x, widths.One);
        EXPECT_FLOAT_EQ(SizeOf(three).x, widths.Three);
        // Fixed starts at the padding even when the row overflows, and is centred in the height:
        // (100 - 40) / 2 = 30. Three begins after 20 + 100 + 10 + One + 10.
        EXPECT_THAT(CornerOf(fixed), IsNear(20, 30));
        EXPECT_FLOAT_EQ(CornerOf(three).x, 140 + widths.One);
    }
}

TEST_F(Layout, HeightsFollowWrappedTextThroughNestedGroups)
{
    Node& column = Ui::Column(Root, "Column", {.spacing = 8, .padding = 10, .fitHeight = true}, Ui::Centered({500, 0}));
    Node& row = Ui::Row(column, "Row");
    Ui::Box(row, "Avatar", {.width = 80, .height = 20});
    Node& bubble = Ui::Column(row, "Bubble", {.padding = 5});
    UiLabel& text = Ui::Label(bubble, "Text", "short", {});
    const Ref<Node> footer = Ui::Box(column, "Footer", {.height = 50});
    Step();
    const float oneLine = text.Rect().Height();

    text.SetText("A message that is far too long to stand on one line of this narrow bubble");
    // Brings the tree up to date without a frame. The text's width must be known before its
    // height: 500 - 20 of column padding - 80 of avatar - 10 of bubble padding = 390. The lines it
    // wraps into then set the heights of bubble, row and column.
    Ui::RectOf(column).LayoutNow();
    EXPECT_FLOAT_EQ(text.Rect().Width(), 390);
    EXPECT_GT(text.Rect().Height(), 2.5f * oneLine);
    // Around the text lie 10 of bubble padding, 8 of spacing, 50 of footer and 20 of column
    // padding, 88 in all. Once the footer goes, so does its gap, which leaves 30.
    EXPECT_FLOAT_EQ(SizeOf(column).y, text.Rect().Height() + 88);

    footer->Destroy();
    Step();
    EXPECT_FLOAT_EQ(SizeOf(column).y, text.Rect().Height() + 30);
}

TEST_F(Layout, ResizingAPlainParentReachesTheGridsAndFittersInsideIt)
{
    UiRect& frame = Ui::RectOf(Ui::Box(Root, "Frame", Ui::Centered({400, 400})));
    Node& grid =
        Ui::Grid(frame, "Grid", {.columns = 2, .cellSize = {100, 50}, .spacing = {20, 10}, .align = Align::Top});
    for (int i = 0; i < 3; ++i)
        Ui::Box(grid, "Cell");
    Node& poster = Ui::Box(frame, "Poster", Ui::Centered({1, 1}));
    poster.Add<AspectFitter>(2.0f);
    Node& photo = Ui::Box(frame, "Photo", Ui::Centered({1, 1}));
    photo.Add<AspectFitter>(2.0f, true);
    Step();

    // Only the frame is touched. It has no layout group of its own, so the new size must reach the
    // grid and the fitters through a parent that places nothing.
    frame.SetSize({620, 100});
    Step();
    // Two columns take 100 + 20 + 100 = 220 and are centred in 620, so they begin at 200 and 320.
    // The third cell goes 50 + 10 down and lines up with the first column.
    EXPECT_THAT(CornerOf(grid.Child(1)), IsNear(320, 0));
    EXPECT_THAT(CornerOf(grid.Child(2)), IsNear(200, 60));
    // Both keep a width of twice the height. The poster stays inside the frame, so the height of
    // 100 limits it; the photo covers the frame, so the width of 620 sets it.
    EXPECT_THAT(SizeOf(poster), IsNear(200, 100));
    EXPECT_THAT(SizeOf(photo), IsNear(620, 310));

    // With its layout off, the grid must leave the cells alone. Laid out again, the second would
    // begin at (1000 - 220) / 2 + 120 = 510.
    grid.Get<GridLayout>()->SetEnabled(false);
    frame.SetWidth(1000);
    Step();
    EXPECT_THAT(CornerOf(grid.Child(1)), IsNear(320, 0));
}

TEST_F(Layout, ARectangleDestroyedOnItsOwnLeavesTheGroupThatPlacedIt)
{
    Node& column = Ui::Column(Root, "Column", {}, Ui::Centered({200, 300}));
    Ui::Box(column, "First", {.height = 40});
    Node& middle = Ui::Box(column, "Middle", {.height = 40});
    Node& last = Ui::Box(column, "Last", {.height = 40});
    Step();
    ASSERT_FLOAT_EQ(CornerOf(last).y, 80);

    // Its node stays, but without a rectangle it takes no part; the group must not reach for the one freed.
    middle.Get<UiRect>()->DestroyComponent();
    Step();
    EXPECT_FLOAT_EQ(CornerOf(last).y, 40);
    // A new width makes the column place its children along the other axis as well, which must
    // also work without the missing rectangle.
    Ui::RectOf(column).SetWidth(300);
    Step();
    EXPECT_FLOAT_EQ(CornerOf(last).y, 40);
    EXPECT_FLOAT_EQ(SizeOf(last).x, 300);
}

TEST_F(Layout, AFlushCutShortByAnErrorLeavesTheNextWorldItsOwnQueue)
{
    /// Fails as it places its children.
    struct FailingGroup : LayoutGroup
    {
        LayoutSize Measure(UiAxis, std::vector<Cell>&) const override { return {}; }
        void Arrange(UiAxis, const std::vector<Cell>&) const override { throw std::runtime_error("Cannot place"); }
        bool Controls(UiAxis) const override { return false; }
    };
    {
        // Lives to the end of this block, so it is destroyed with its layout interrupted before
        // the fixture's world is laid out. Anything still queued from it would then refer to nodes
        // that are gone.
        const World other;
        Node& canvas = Ui::RootCanvas("Other");
        Ui::Box(canvas, "Failing", Ui::Centered({100, 100})).Add<FailingGroup>();
        EXPECT_THROW(Ui::RectOf(canvas).LayoutNow(), std::runtime_error);
    }
    Node& column = Ui::Column(Root, "Column", {}, Ui::Centered({200, 300}));
    Node& box = Ui::Box(column, "Box", {.height = 40});
    Step();
    EXPECT_THAT(SizeOf(box), IsNear(200, 40));
}

TEST_F(Layout, AChildLeftOutByItsElementTakesPartAgainWhenTheElementChangesOrIsSwitchedOff)
{
    Node& column = Ui::Column(Root, "Column", {}, Ui::Centered({200, 300}));
    Ui::Box(column, "First", {.height = 40});
    // A column with content, so that its height of 40 comes from its child and not from the
    // element under test. With the element off it still asks for room.
    Node& middle = Ui::Column(column, "Middle");
    Ui::Box(middle, "Content", {.height = 40});
    Node& last = Ui::Box(column, "Last", {.height = 40});
    auto& element = middle.Add<LayoutElement>(LayoutOptions{.ignore = true});
    Step();
    EXPECT_FLOAT_EQ(CornerOf(last).y, 40);

    // The expected top swings between 80 and 40, so a change that went unnoticed would leave the
    // old position and fail. Set replaces the options, which is why an empty set clears `ignore`.
    const struct
    {
        const char* Change;
        std::function<void()> Make;
        float LastTop;
    } changes[] = {
        {"switched off", [&] { element.SetEnabled(false); }, 80},
        {"switched on", [&] { element.SetEnabled(true); }, 40},
        {"set without ignore", [&] { element.Set({}); }, 80},
        {"merged with ignore", [&] { element.Merge({.ignore = true}); }, 40},
    };
    for (const auto& change : changes)
    {
        change.Make();
        Step();
        EXPECT_FLOAT_EQ(CornerOf(last).y, change.LastTop) << change.Change;
    }
}

TEST_F(Layout, AColumnPlacesBothAxesAnewWhenAChildComesGoesIsSwitchedOrResizedBetweenLayouts)
{
    Node& column = Ui::Column(Root, "Column", {.spacing = 10, .padding = 5, .fitHeight = true}, Ui::Centered({300, 0}));
    std::vector<Node*> boxes;
    for (const float height : {40, 20, 60})
        boxes.push_back(&Ui::Box(column, "Box", {.height = height}));
    Node& plain = column.AddChild("Plain");
    Step();
    // Filled in by the first change and used by later ones, so the order of the list matters.
    Node* added = nullptr;
    const struct
    {
        const char* Change;
        std::function<void()> Make;
    } changes[] = {
        {"added second",
         [&] {
             added = &Ui::Box(column, "Added", {.height = 90});
             added->SetSiblingIndex(1);
         }},
        {"taller", [&] { boxes[0]->Get<LayoutElement>()->Set({.height = 70}); }},
        {"switched off", [&] { added->SetActive(false); }},
        {"column wider", [&] { Ui::RectOf(column).SetWidth(420); }},
        {"destroyed", [&] { boxes[2]->Destroy(); }},
        // The cells kept while it was off name a child that has been freed, whose memory the new one may take.
        {"one destroyed while the column was off, and another made once it was freed",
         [&] {
             column.SetActive(false);
             boxes[1]->Destroy();
             Step();
             boxes[1] = &Ui::Box(column, "Made", {.height = 50});
             boxes[1]->SetSiblingIndex(1);
             column.SetActive(true);
         }},
        // It asks for no height, as the cell that its width found in its place does.
        {"a plain child given a rectangle", [&] { UiRect::Of(plain); }},
        {"switched on and shorter",
         [&] {
             added->SetActive(true);
             added->Get<LayoutElement>()->Set({.height = 30});
         }},
    };
    for (const auto& change : changes)
    {
        change.Make();
        Step();
        // Expected tops are summed anew after each change. After the first, the heights are 40,
        // 90, 20 and 60: top runs from 5 to 255, and the column is 255 - 10 + 5 = 250 high, as the
        // last gap gives way to the bottom padding.
        float top = 5;
        for (int i = 0; i < column.ChildCount(); ++i)
        {
            Node& child = column.Child(i);
            if (!child.IsActiveSelf() || !child.IsAlive() || !child.Get<UiRect>())
                continue;
            const LayoutElement* element = child.Get<LayoutElement>();
            // The child given only a rectangle has no element and counts as 0 high, yet it still
            // brings a gap of 10.
            const float height = element ? element->Options().preferredHeight : 0;
            EXPECT_THAT(CornerOf(child), IsNear(5, top)) << change.Change << ", child " << i;
            EXPECT_THAT(SizeOf(child), IsNear(SizeOf(column).x - 10, height)) << change.Change << ", child " << i;
            top += height + 10;
        }
        EXPECT_FLOAT_EQ(SizeOf(column).y, top - 10 + 5) << change.Change;
    }
    EXPECT_FLOAT_EQ(SizeOf(column).x, 420);
}

TEST_F(Layout, AGroupResizedAlongOneAxisTellsAChildGivenAFitterSinceItsCellsWereGathered)
{
    /// Asks for as much as its widest child and counts its placings.
    struct CountingGroup : LayoutGroup
    {
        mutable int Placings[2] = {0, 0};
        LayoutSize Measure(UiAxis axis, std::vector<Cell>& cells) const override
        {
            LayoutSize total;
            for (const Cell& cell : cells)
                total.Preferred = std::max(total.Preferred, cell.Size[axis].Preferred);
            return total;
        }
        void Arrange(UiAxis axis, const std::vector<Cell>&) const override { ++Placings[axis]; }
        bool Controls(UiAxis) const override { return false; }
    };
    Node& column = Ui::Column(Root, "Column", {}, Ui::Centered({400, 300}));
    Node& row = Ui::Row(column, "Row", {.controlWidth = false});
    Node& fitted = Ui::Box(row, "Fitted", Ui::Centered({100, 40}));
    const auto& group = fitted.Add<CountingGroup>();
    Ui::Box(fitted, "Content", {.width = 100});
    Step();

    // The fitter gives it the width that it has, so the row keeps its cells as they were.
    fitted.Add<SizeFitter>(true, false);
    Step();
    group.Placings[Horizontal] = 0;
    Ui::RectOf(column).SetWidth(500);
    Step();
    EXPECT_FLOAT_EQ(SizeOf(row).x, 500);
    // None would mean that the wider row passed its child over because the cells predate the
    // fitter; two, that one change placed it twice.
    EXPECT_EQ(group.Placings[Horizontal], 1);
}

TEST_F(Layout, AnUnchangedScreenIsNeitherMeasuredNorMeshedAndAFrameWithoutAPictureBuildsNoMesh)
{
    struct Counting : Graphic
    {
        mutable int Measures = 0;
        int Meshes = 0;
        LayoutSize Measure(UiAxis) const override { return ++Measures, LayoutSize{}; }
        void BuildMesh(UiMesh&, const Box2&) override { ++Meshes; }
    };
    auto& graphic = Ui::Box(Ui::Column(Root, "Column"), "Counting").Add<Counting>();
    Node& other = Ui::Column(Root, "Other");
    Step(2);
    EXPECT_EQ(graphic.Meshes, 0);
    UiSystem::Get().DrawList();

    Ui::Label(other, "Elsewhere", "changed", {});
    Step(2);
    UiSystem::Get().DrawList();
    // One measure for each axis, both from the first layout. The label added to the other column
    // must cost this graphic neither a measure nor a mesh, though the draw list is asked for
    // again.
    EXPECT_EQ(graphic.Measures, 2);
    EXPECT_EQ(graphic.Meshes, 1);
}

TEST_F(Layout, AChangeInOneRowOfAScrolledListMeasuresNoOtherRow)
{
    struct Counting : Graphic
    {
        mutable int Measures = 0;
        LayoutSize Measure(UiAxis) const override { return ++Measures, LayoutSize{.Preferred = 30}; }
        void BuildMesh(UiMesh&, const Box2&) override {}
    };
    Node& list = Ui::Scroll(Root, "List", {.spacing = 10}, Ui::Centered({500, 300})).Content();
    std::vector<Counting*> counters;
    std::vector<UiLabel*> texts;
    for (int i = 0; i < 3; ++i)
    {
        Node& row = Ui::Row(list, "Row");
        counters.push_back(&Ui::Box(row, "Counting").Add<Counting>());
        texts.push_back(&Ui::Label(row, "Text", "short", {}));
    }
    Step();
    const float oneLine = SizeOf(list.Child(1)).y;

    for (const std::string_view text : {"A message far too long to stand on one line of a row this narrow, so that "
                                        "it wraps onto a second and a third",
                                        "short"})
    {
        for (Counting* counter : counters)
            counter->Measures = 0;
        texts[1]->SetText(text);
        Step(2);
        // Row 1 is not checked, as its counter shares the row with the changed text and may be
        // measured along with it.
        EXPECT_EQ(counters[0]->Measures, 0);
        EXPECT_EQ(counters[2]->Measures, 0);
        const float rows = SizeOf(list.Child(0)).y + SizeOf(list.Child(1)).y;
        EXPECT_EQ(SizeOf(list.Child(1)).y > 2 * oneLine, text != "short");
        EXPECT_FLOAT_EQ(CornerOf(list.Child(2)).y, rows + 20);
        EXPECT_FLOAT_EQ(SizeOf(list).y, rows + SizeOf(list.Child(2)).y + 20);
    }
}

TEST_F(Layout, AChangeIsLaidOutOnlyAsFarUpAsItChangesASize)
{
    /// Stacks its children from the top, each as tall as it asks and as wide as itself, and counts its placings.
    struct CountingColumn : LayoutGroup
    {
        mutable int Placings[2] = {0, 0};
        LayoutSize Measure(UiAxis axis, std::vector<Cell>& cells) const override
        {
            LayoutSize total;
            for (const Cell& cell : cells)
                total.Preferred = axis == Vertical ? total.Preferred + cell.Size[axis].Preferred
                                                   : std::max(total.Preferred, cell.Size[axis].Preferred);
            return total;
        }
        void Arrange(UiAxis axis, const std::vector<Cell>& cells) const override
        {
            ++Placings[axis];
            float top = 0;
            for (const Cell& cell : cells)
            {
                const float size = axis == Vertical ? cell.Size[axis].Preferred : Rect().Width();
                PlaceCell(*cell.Rect, axis, axis == Vertical ? top : 0, size);
                top += axis == Vertical ? size : 0;
            }
        }
        bool Controls(UiAxis) const override { return true; }
    };
    Node& list = Ui::Box(Root, "List", Ui::Centered({500, 1000}));
    auto& placer = list.Add<CountingColumn>();
    std::vector<CountingColumn*> rows;
    std::vector<UiLabel*> texts;
    for (int i = 0; i < 3; ++i)
    {
        Node& row = Ui::Box(list, "Row");
        rows.push_back(&row.Add<CountingColumn>());
        // The preferred width does not depend on the text, so a new text leaves what the row asks
        // for horizontally as it was, and no horizontal placing is due.
        texts.push_back(&Ui::Label(row, "Text", "short", {}, {.preferredWidth = 300}));
        Ui::Box(row, "Gap", {.height = 10});
    }
    Step();

    // The text keeps its width; only a text of other lines makes its row, and so the list, of another height.
    int heightChanges = 0;
    for (const std::string_view text :
         {"tall", "A message far too long to stand on one line of a row this narrow, so that it wraps",
          "A message far too long to stand on one line of a row this narrow, so that it wraps!", "short"})
    {
        for (CountingColumn* group : {&placer, rows[0], rows[1], rows[2]})
            group->Placings[Horizontal] = group->Placings[Vertical] = 0;
        const float height = SizeOf(list.Child(1)).y;
        texts[1]->SetText(text);
        Step();
        // A row that was not laid out again holds the very same float, so an exact comparison
        // works. The 0 or 1 is also the number of vertical placings expected of the row and of the
        // list above it.
        const int isResized = SizeOf(list.Child(1)).y != height ? 1 : 0;
        heightChanges += isResized;
        EXPECT_EQ(placer.Placings[Horizontal] + rows[1]->Placings[Horizontal], 0) << text;
        EXPECT_EQ(placer.Placings[Vertical], isResized) << text;
        EXPECT_EQ(rows[1]->Placings[Vertical], isResized) << text;
        for (const CountingColumn* other : {rows[0], rows[2]})
            EXPECT_EQ(other->Placings[Horizontal] + other->Placings[Vertical], 0) << text;
        // The counts alone would also suit a layout that skipped too much, so the sizes are
        // checked against the text's present height plus the gap of 10.
        EXPECT_FLOAT_EQ(SizeOf(list.Child(1)).y, texts[1]->PreferredHeight() + 10) << text;
        EXPECT_FLOAT_EQ(CornerOf(list.Child(2)).y, SizeOf(list.Child(0)).y + SizeOf(list.Child(1)).y) << text;
    }
    EXPECT_GE(heightChanges, 2); // The long text and the short one after it; "tall" is of one line as "short" is.
}

TEST_F(Layout, ALabelMeasuresAgainAfterEveryChangeOfTextOrStyle)
{
    const TextStyle style{.font = Font::Load("PibboGo/Fonts/Nunito-Bold SDF"), .size = 36};
    UiLabel& label = Ui::Label(Root, "Text", "Your courier has picked the parcel up", style);
    // The first two steps differ only in the width asked for: an answer kept for 300 must not be
    // given for 200. The setters after them pile up on the same label.
    const struct
    {
        std::string_view Change;
        std::function<void()> Make;
        float Width;
    } steps[] = {
        {"none", [] {}, 300},
        {"another width", [] {}, 200},
        {"the text", [&] { label.SetText("Track the parcel on its way to the harbour"); }, 200},
        {"the size", [&] { label.SetFontSize(48); }, 200},
        {"the wrapping", [&] { label.SetWrap(false); }, 200},
        {"the margin", [&] { label.SetMargin({10, 20, 30, 40}); }, 200},
        {"the font", [&] { label.SetFont(nullptr); }, 200},
    };
    for (const auto& [change, make, width] : steps)
    {
        make();
        const TextStyle now = label.Style();
        // Shapes and measures from scratch, past anything the label may have kept. No Step() comes
        // between, so a setter must show in the very next answer.
        const ShapedText shaped = ShapeText(label.Text(), now);
        EXPECT_EQ(label.PreferredSize(), MeasureText(shaped, now)) << change;
        EXPECT_EQ(label.PreferredSize(width), MeasureText(shaped, now, width)) << change;
    }
}

TEST_F(Layout, ACloneHasTheCurrentLookAndRefersToItsOwnParts)
{
    Node& row = Ui::Row(Root, "Template", {.spacing = 7});
    Slider& original = Ui::Slider(row, "Bar", {.value = 0.25f}, {.width = 400});
    Ui::Label(row, "Title", "old", {}).SetText("restyled");
    Ui::SetOutline(original, Color::Black, 3);
    row.SetActive(false);

    Node& copy = Clone(row, Root);
    EXPECT_FALSE(copy.IsActiveSelf());
    copy.SetActive(true);
    Slider& slider = *copy.GetInChildren<Slider>();
    // Moves the copy's slider alone. Its fill becomes 0.5 * 400 = 200 wide while the original's
    // anchor stays at 0.25; a copy still tied to the template's fill would move that one instead.
    slider.SetValue(0.5f);
    Step();

    EXPECT_FLOAT_EQ(slider.Fill()->Width(), 200);
    EXPECT_FLOAT_EQ(original.Fill()->AnchorMax().x, 0.25f);
    EXPECT_EQ(copy.GetInChildren<UiLabel>()->Text(), "restyled");
    EXPECT_FLOAT_EQ(CornerOf(copy.Child(1)).x, 407);
    EXPECT_THAT(copy.GetInChildren<Outline>()->Offset(), IsNear(3, -3));
    EXPECT_EQ(Logged.Count("[Clone]"), 0);
}
} // namespace
} // namespace Testing
