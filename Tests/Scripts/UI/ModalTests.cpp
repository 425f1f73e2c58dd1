/*
 * Checks that one screen at a time holds the modal coordinator, and how screens give it up.
 * Entries made by OpenPlain are just an id and a close callback, which shows the coordinator's
 * bookkeeping alone, while ShopModal brings real nodes, taps and animations. Both are judged
 * through the coordinator's active id and the children of the canvas. Queued opens and closing
 * animations need the frames that Step and RunFor supply, so the place of those calls between the
 * checks matters.
 */
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Coordinator = PibboModalCoordinator;

class ShopModal final : public Modal<ShopModal>
{
public:
    static constexpr ModalInfo Info{.id = "shop", .rootName = "ShopRoot", .sortingOrder = 170};

    static void Show()
    {
        ShopModal* modal = Open();
        // Open gives null when no screen could be made, as after the canvas is destroyed in a test
        // below.
        if (!modal)
            return;
        modal->AddScrim({0.05f, 0.1f, 0.2f, 0.64f});
        CardHeader(modal->AddCard("ShopCard", Ui::Centered({900, 900})), "Shop", CloseActive);
        // Repeats the alpha of the scrim above; change the two together.
        modal->AnimateIn(0.64f);
    }
};

class Modals : public DrivenUiTest
{
protected:
    // The members below are initialised before this body runs, so the canvas exists by the time of
    // Bootstrap.
    Modals() { Coordinator::Bootstrap(); }

    /// A screen that only notes its closing.
    void OpenPlain(const std::string& id)
    {
        Coordinator::PrepareExclusiveOpen(id, [this, id] {
            Trace += "-" + id;
            Coordinator::NotifyClosed(id);
        });
    }

    Ref<Node> Root = Ui::RootCanvas("Canvas");
    std::string Trace;
};

TEST_F(Modals, OpeningOneClosesTheOtherEvenIfItsCallbackThrows)
{
    OpenPlain("hub");
    // Asking again for the id that is already active must not run its close callback, hence a
    // single "-hub" in the trace.
    OpenPlain("hub");
    OpenPlain("profile");
    EXPECT_EQ(Trace, "-hub");
    EXPECT_EQ(Coordinator::ActiveModalId(), "profile");

    Coordinator::PrepareExclusiveOpen("broken", [] { throw std::runtime_error("boom"); });
    // Closing "broken" throws, which is logged and not passed on. The null callback registers
    // nothing, so no screen is active afterwards.
    Coordinator::PrepareExclusiveOpen("unregistered", nullptr);
    EXPECT_FALSE(Coordinator::IsAnyModalOpen());
    EXPECT_EQ(Logged.Count("[ModalCoordinator] Close broken: boom"), 1);
}

TEST_F(Modals, QueuedOpensRunOneAFrameAndWaitForEachOthersScreens)
{
    Coordinator::EnqueueWhenIdle([this] { OpenPlain("first"); });
    Coordinator::EnqueueWhenIdle([] { throw std::runtime_error("boom"); });
    Coordinator::EnqueueWhenIdle([this] { OpenPlain("second"); });
    Coordinator::EnqueueWhenIdle([this] { OpenPlain("third"); });
    Step(3);
    EXPECT_EQ(Coordinator::ActiveModalId(), "first");

    // Reports the closing directly, without the callback, which is why "-first" never enters the
    // trace.
    Coordinator::NotifyClosed("first");
    // The throwing entry uses up this frame by itself; "second" has to wait for the next one.
    Step();
    EXPECT_EQ(Logged.Count("Queued modal open failed: boom"), 1);
    EXPECT_FALSE(Coordinator::IsAnyModalOpen());
    Step();
    EXPECT_EQ(Coordinator::ActiveModalId(), "second");
    Step(3);
    PressKey(Key::Escape);
    Step();
    EXPECT_EQ(Trace, "-second");
    EXPECT_EQ(Coordinator::ActiveModalId(), "third");
}

TEST_F(Modals, AScreenCountsAsClosedAtOnceAndGoesWhenItsAnimationEnds)
{
    const std::function<void()> ways[] = {[] { Tap("X"); }, [] { TapAt({20, 20}); }, [] { PressKey(Key::Escape); },
                                          [] { ShopModal::CloseActive(); }};
    for (const auto& close : ways)
    {
        ShopModal::Show();
        ShopModal::Show();
        RunFor(0.4);
        EXPECT_EQ(Root->ChildCount(), 1);
        // A tap on the card itself must not count as a tap on the scrim behind it.
        TapAt({540, 1200});
        EXPECT_EQ(Coordinator::ActiveModalId(), "shop");

        close();
        EXPECT_FALSE(ShopModal::IsOpen() || Coordinator::IsAnyModalOpen());
        EXPECT_EQ(Root->ChildCount(), 1);
        RunFor(0.25);
        EXPECT_EQ(Root->ChildCount(), 0);
    }
}

TEST_F(Modals, AScreenReopenedWhileClosingStaysAndADestroyedOneIsReportedClosed)
{
    ShopModal::Show();
    ShopModal::CloseActive();
    // The first screen is still animating out here. Its end must not take the new screen along or
    // report "shop" closed.
    ShopModal::Show();
    RunFor(0.4);
    EXPECT_EQ(Root->ChildCount(), 1);
    EXPECT_EQ(Coordinator::ActiveModalId(), "shop");

    Root->Destroy();
    Step();
    EXPECT_FALSE(Coordinator::IsAnyModalOpen());
    ShopModal::Show();
    EXPECT_FALSE(ShopModal::IsOpen() || Coordinator::IsAnyModalOpen());
}

TEST_F(Modals, TheBackKeyOffersToLeaveAndTakesTheOfferBack)
{
    PressKey(Key::Escape);
    ExpectText("Exit PibboGo?");
    // Asking while the question is already up must not stack a second one.
    Coordinator::ShowExitToWalletConfirm();
    EXPECT_EQ(Root->ChildCount(), 1);
    PressKey(Key::Escape);
    ExpectNoText("Exit PibboGo?");

    PressKey(Key::Escape);
    Tap("STAY IN GAME");
    EXPECT_EQ(Root->ChildCount(), 0);
    EXPECT_FALSE(Coordinator::IsAnyModalOpen());
}

TEST_F(Modals, TheBackKeyClosesTheScreenUnderAnInfoPopupAndLeavesThePopup)
{
    OpenPlain("profile");
    PibboInfoPopup::Show("About", "One line");
    // The popup does not count as a screen for the back key: "profile" closes, and as there was
    // something to close, the exit question stays away.
    PressKey(Key::Escape);
    Step();
    EXPECT_EQ(Trace, "-profile");
    EXPECT_TRUE(PibboInfoPopup::IsOpen());
    ExpectNoText("Exit PibboGo?");
}
} // namespace
} // namespace Testing
