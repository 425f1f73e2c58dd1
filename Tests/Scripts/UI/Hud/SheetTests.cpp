/*
 * Opens the map HUD's bottom sheet with shop, quest and location content, moves simulated time
 * forward and checks where the sheet rests, how tall it gets and who holds the modal slot. Opening
 * goes through the panels object, which registers the sheet with the modal coordinator, so the
 * tests read both to see that they agree. A frame step or a short run separates an action from its
 * check wherever an animation or a layout pass has to happen first. Checks made without one demand
 * that the change is immediate.
 */
#include "Engine/Render/Screen.h"
#include "Scripts/UI/Hud/HudPanelRow.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Scripts/UI/Hud/MapHud.h"

namespace Testing
{
namespace
{
class HudSheet : public MapHud
{
protected:
    // Passes over inactive children, which the list may hold beside the visible rows. It throws
    // when none is active, so a caller never gets a dangling or null row.
    static HudPanelRow& FirstRow()
    {
        for (Node* row : Panels().Rows->Children())
            if (row->IsActiveSelf())
                return *row->Get<HudPanelRow>();
        throw std::runtime_error("The sheet has no rows.");
    }
};
} // namespace

TEST_F(HudSheet, RisesToSeventyTwoPerCentOfTheScreenAndShrinksToFewRows)
{
    Panels().OpenShop();
    EXPECT_TRUE(MapHudPanels::IsAnyPanelOpen());
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "hud_sheet");
    RunFor(0.5);
    // No inset, no dock: it rests 46 above the bottom; eight rows need more than it has.
    EXPECT_FLOAT_EQ(Sheet().Position().y, 46);
    EXPECT_FLOAT_EQ(Sheet().Height(), 0.72f * RootHeight());
    EXPECT_FLOAT_EQ(Sheet().Width(), UiRect::Of(*Panels().LayoutRoot).Width() - 64);

    // Rows 25 apart, and the list's insets.
    Panels().OpenQuests();
    RunFor(0.3);
    // Five two-line rows of 212, four gaps and 412 of surroundings make 1572, which is below the
    // 72 per cent limit, so the content decides the height.
    EXPECT_FLOAT_EQ(Sheet().Height(), 5 * 212 + 4 * 25 + 412);
    Panels().OpenLocation();
    RunFor(0.3);
    // One-line rows are 162 high: 486 + 50 + 412 = 948.
    EXPECT_FLOAT_EQ(Sheet().Height(), 3 * 162 + 2 * 25 + 412);
}

TEST_F(HudSheet, ReplacingAnOpenSheetDoesNotAnimateAndClosingSlidesItDown)
{
    Panels().OpenShop();
    Step();
    // One frame in, the sheet is still sliding up from below its resting place at 46.
    EXPECT_LT(Sheet().Position().y, 46);
    RunFor(0.4);
    Panels().OpenQuests();
    // No frame has run since the quests opened, so a restarted slide would show here as a lower
    // position.
    EXPECT_FLOAT_EQ(Sheet().Position().y, 46);
    EXPECT_TRUE(Shows("Daily Quests"));

    Tap(Named{"SheetFrame/Close"});
    // Closing only starts the slide down; the panel counts as open until that has ended.
    EXPECT_TRUE(Panels().IsOpen());
    RunFor(0.3);
    EXPECT_FALSE(Panels().IsOpen());
    EXPECT_FALSE(MapHudPanels::IsAnyPanelOpen());
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "");

    Panels().OpenLocation();
    Tap(Named{"SheetRoot/Backdrop"});
    RunFor(0.3);
    EXPECT_FALSE(Panels().IsOpen());
}

TEST_F(HudSheet, AnotherScreenOrTheBackKeyClosesItAtOnce)
{
    Panels().OpenQuests();
    bool otherClosed = false;
    PibboModalCoordinator::PrepareExclusiveOpen("other", [&] { otherClosed = true; });
    EXPECT_FALSE(Panels().IsOpen());
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "other");
    // Gives up the slot before the shop asks for it. The callback of "other" therefore has no
    // reason to run, which the last check confirms.
    PibboModalCoordinator::NotifyClosed("other");

    Panels().OpenShop();
    RunFor(0.4);
    PressBack();
    EXPECT_FALSE(Panels().IsOpen());
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
    EXPECT_FALSE(otherClosed);
}

TEST_F(HudSheet, ASecondDetailLineMakesARowTallerUntilItIsBoundWithout)
{
    Panels().OpenQuests();
    HudPanelRow& row = FirstRow();
    Step();
    EXPECT_FLOAT_EQ(UiRect::Of(row.GetNode()).Height(), 212);
    const UiLabel& second = *row.GetNode().FindChild("DetailLine2")->Get<UiLabel>();
    EXPECT_EQ(second.Text(), "+50 PTS • +40 XP");
    EXPECT_EQ(second.Color(), (Color{0.08f, 0.48f, 0.40f, 1}));
    EXPECT_FLOAT_EQ(UiRect::Of(row.Title->GetNode()).OffsetMin().x, 154);

    // Binds the same row again, so whatever the quest left behind must be undone: the height, the
    // second label and the title's wider left offset of 154.
    row.Bind("Plain", "  only one line  ", "x1", nullptr);
    Step();
    EXPECT_FLOAT_EQ(UiRect::Of(row.GetNode()).Height(), 162);
    EXPECT_FALSE(row.GetNode().FindChild("DetailLine2")->IsActiveSelf());
    EXPECT_EQ(row.Detail->Text(), "  only one line  ");
    EXPECT_FLOAT_EQ(UiRect::Of(row.Title->GetNode()).OffsetMin().x, 28);
}

TEST_F(HudSheet, TheTopStackMakesRoomForTheTrackerPillAndTheSafeArea)
{
    EXPECT_FLOAT_EQ(Panels().LastBelowHudY(), 280);
    Node& pill = Ui::Box(*Panels().LayoutRoot, "Pill");
    Panels().RegisterTrackerPill(&pill);
    EXPECT_FLOAT_EQ(UiRect::Of(pill).Position().y, -280);
    EXPECT_FLOAT_EQ(UiRect::Of(pill).Height(), 144);
    // The pill starts at 280 and is 144 high; a further 24 below it gives 448.
    EXPECT_FLOAT_EQ(Panels().LastBelowHudY(), 448);
    Panels().RegisterTrackerPill(nullptr);
    EXPECT_FLOAT_EQ(Panels().LastBelowHudY(), 280);

    Screen::SetSafeInsets(100, 0);
    Step(2);
    EXPECT_NEAR(Panels().ComputeSafeTopInset(), 100, 0.01f);
    EXPECT_NEAR(RectNamed("IdentityCard").Position().y, -124, 0.01f);
    EXPECT_NEAR(Panels().LastBelowHudY(), 380, 0.01f);
    // The insets are set through a static call and not through the fixture, so the test puts them
    // back itself.
    Screen::SetSafeInsets(0, 0);
}
} // namespace Testing
