/*
 * Drives the toolkit's motions frame by frame and checks where they start, how far they overshoot
 * and where they come to rest. The spring tests act on a card and a scrim under one canvas; the
 * button tests put components on a node and feed it pointer presses. Peaks are sampled per frame,
 * since an overshoot is gone by the time the motion ends. End states are mostly compared exactly,
 * because a motion that stops slightly off would leave the interface displaced for good.
 */
#include "Engine/Input/Input.h"
#include "Scripts/UI/Toolkit/PibboHoldTapTrigger.h"
#include "Scripts/UI/Toolkit/PibboSoftIconPop.h"
#include "Scripts/UI/Toolkit/TactileFeedbackButton.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Spring = PibboSpringMotion;
// Both the card's rest position and the point where the pointer presses it.
constexpr Vec2 OnCard{200, 200};

class Motion : public DrivenUiTest
{
protected:
    // Takes the group unchecked, so the tests call it only after a spring motion has run on the
    // card.
    float Alpha() const { return Card->GetNode().Get<AlphaGroup>()->Alpha(); }

    float PeakHeightScale(int frames)
    {
        float peak = 0;
        // Samples before it steps, so the state right after the triggering call counts, while the
        // state after the last step does not.
        for (int i = 0; i < frames; ++i, Step())
            peak = std::max(peak, Card->Scale().y);
        return peak;
    }

    Node& Root = Ui::RootCanvas("Canvas");
    UiImage& Scrim = Ui::Image(Root, "Scrim");
    // A Ref, as one test destroys the card and goes on using the handle.
    Ref<UiRect> Card = Ui::Image(Root, "Card", {}, Ui::At(Anchor::BottomLeft, OnCard, {400, 400})).Rect();
};

TEST_F(Motion, EasingCurves)
{
    const struct
    {
        float T, Silk, Soft;
    } cases[] = {{-0.3f, 0, 0}, {0.25f, 0.6240f, 0.7939f}, {0.5f, 0.9053f, 1.0653f}, {1.7f, 1, 1}};
    for (const auto& point : cases)
    {
        EXPECT_NEAR(Spring::EaseSilk(point.T), point.Silk, 1e-4f);
        EXPECT_NEAR(Spring::EaseSpringSoft(point.T), point.Soft, 1e-4f);
    }
}

TEST_F(Motion, ACardOpensToItsRestWhileGameTimeStandsStill)
{
    // With game time stopped, a motion that ran on scaled time would never leave its first frame.
    Time::SetScale(0);
    for (const float duration : {0.0f, 0.26f})
    {
        Spring::OpenModal(Card, Scrim, 0.6f, duration);
        // With a duration the card starts below its rest; with none it is at rest at once and
        // shows no overshoot.
        EXPECT_EQ(Card->Position().y < OnCard.y, duration > 0);
        EXPECT_NEAR(PeakHeightScale(20), duration > 0 ? 1.0066f : 1, 0.0005f);
        EXPECT_EQ(Card->Position(), OnCard);
        EXPECT_EQ(Card->Scale(), Vec2(1));
        EXPECT_EQ(Alpha(), 1);
        EXPECT_EQ(Scrim.Color().A, 0.6f);
    }
}

TEST_F(Motion, SheetsAndOriginCardsTravelBetweenTheirEnds)
{
    Spring::SlideSheetOpen(Card, Scrim, 0.5f, 0.26f);
    EXPECT_NEAR(Card->Position().y, -489.6f, 0.01f);
    RunFor(0.3);
    // The sheet rests at zero, not at the position the card had before.
    EXPECT_EQ(Card->Position(), Vec2(0));
    Spring::SlideSheetClose(Card, Scrim, nullptr, 0.19f);
    RunFor(0.3);
    EXPECT_NEAR(Card->Position().y, -489.6f, 0.01f);
    // Neither alpha goes below zero, so a zero sum means that both have faded out.
    EXPECT_EQ(Alpha() + Scrim.Color().A, 0);

    Spring::OpenFromOrigin(Card, nullptr, {900, 0}, OnCard, nullptr, 0.5f, 0.28f);
    EXPECT_LT(Card->Scale().x, 0.4f);
    RunFor(0.4);
    EXPECT_EQ(Card->Position(), OnCard);
    Spring::CloseToOrigin(Card, nullptr, {900, 0}, nullptr, nullptr, 0.18f);
    RunFor(0.3);
    EXPECT_EQ(Card->Position(), Vec2(900, 0));
    // The card shrinks to 0.14 at the origin, not to nothing.
    EXPECT_NEAR(Card->Scale().x, 0.14f, 1e-5f);
}

TEST_F(Motion, AClosingTweenReportsDoneEvenWithoutItsCard)
{
    int done = 0;
    // Ten seconds keep the tween running when the card is destroyed, so the callback can only come
    // from noticing the loss.
    Spring::CloseModal(Card, Scrim, [&] { ++done; }, 10);
    Card->GetNode().Destroy();
    Step();
    EXPECT_EQ(done, 1);
    // With the card already gone the callback runs inside the call itself, without a frame.
    Spring::CloseModal(Card, Scrim, [&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST_F(Motion, PopsEndAtFullSizeAndSpareInactiveChildren)
{
    Node& hidden = Root.AddChild("Hidden", false);
    Spring::StaggerPopChildren(Root, 0.1f, 0.2f);
    RunFor(0.09);
    EXPECT_GT(Scrim.Rect().Scale().x, 1);
    // The card is the second child and still waits at its starting size, while the scrim, popped
    // first, is already past full size.
    EXPECT_NEAR(Card->Scale().x, 0.76f, 0.001f);
    EXPECT_EQ(hidden.LocalScale(), Vec3(1));
    RunFor(0.4);
    EXPECT_EQ(Card->Scale(), Vec2(1));

    // The pulse must end at full size and not return to the zero it started from.
    Card->SetScale(0);
    Spring::PulsePop(Card->GetNode(), 1.15f, 0.2f);
    EXPECT_NEAR(PeakHeightScale(20), 1.15f, 0.002f);
    EXPECT_EQ(Card->Scale(), Vec2(1));
}

TEST_F(Motion, AButtonSquashesAndIsKickedOnlyWhenReleasedOnIt)
{
    const auto& bounce = Card->GetNode().Add<PibboButtonBounce>();
    // The first element has to stay a spelled-out std::pair: it fixes the list's type, which lets
    // the second be bare braces. A release on the button peaks at 1.012, one beside it at 1.006,
    // the squash springing back without the kick.
    for (const auto& [release, peak] : {std::pair(OnCard, 1.012f), {{900, 900}, 1.006f}})
    {
        // At rest it takes no frames.
        EXPECT_FALSE(bounce.IsUpdating());
        PointerDown(OnCard);
        RunFor(0.15);
        EXPECT_NEAR(Card->Scale().y, 0.932f, 0.003f);
        PointerUp(release);
        EXPECT_NEAR(PeakHeightScale(90), peak, 0.002f);
        EXPECT_EQ(Card->Scale(), Vec2(1));
    }
    EXPECT_FALSE(bounce.IsUpdating());
}

TEST_F(Motion, APlushButtonBouncesFromItsFirstPressAndRestsAtItsBuiltSize)
{
    Node& plush = PlushButton(Root, "Plush", "Go", MintAccent, {}, Ui::At(Anchor::BottomLeft, OnCard, {400, 400}))
                      .button.GetNode();
    // The bounce is made by the first press and must be reused by the second, so the count goes
    // from 0 to 1 and stays there.
    const auto bounces = [&] { return plush.GetAll<PibboButtonBounce>().size(); };
    Step();
    EXPECT_EQ(bounces(), 0u) << "a button at rest";

    // Pressed first while something else has it scaled, as a pop does, it still springs back to its built size.
    plush.SetLocalScale(0.6f);
    for (int press = 0; press < 2; ++press)
    {
        PointerDown(OnCard + 50.0f);
        RunFor(0.15);
        EXPECT_NEAR(plush.LocalScale().y, 0.932f, 0.003f) << press;
        PointerUp(OnCard + 50.0f);
        RunFor(1.5);
        EXPECT_EQ(plush.LocalScale(), Vec3(1)) << press;
        EXPECT_EQ(bounces(), 1u) << press;
    }
}

TEST_F(Motion, IconsSwellAndTactileButtonsSinkWhilePressed)
{
    const auto& pop = Card->GetNode().Add<PibboSoftIconPop>();
    Card->GetNode().Add<TactileFeedbackButton>();
    PointerDown(OnCard);
    RunFor(1);
    // The two components share the node without conflict: one changes its scale, the other its
    // position.
    EXPECT_NEAR(Card->Scale().x, 1.11f, 0.002f);
    EXPECT_EQ(Card->Position().y, OnCard.y - 4);
    PointerUp(OnCard);
    RunFor(1);
    EXPECT_NEAR(Card->Scale().x, 1, 0.002f);
    EXPECT_EQ(Card->Position(), OnCard);
    EXPECT_FALSE(pop.IsUpdating());
}

TEST_F(Motion, AHoldIsToldFromATapAndFromAScroll)
{
    std::string heard;
    auto& trigger = Card->GetNode().Add<PibboHoldTapTrigger>();
    trigger.OnShortTap.Subscribe(this, [&] { heard += "tap"; });
    trigger.OnLongPress.Subscribe(this, [&] { heard += "hold"; });
    const auto press = [&](double seconds, float moved) {
        PointerDown(OnCard);
        Input::Get().Push(MouseMoved{OnCard + Vec2(0, moved)});
        RunFor(seconds);
        PointerUp(OnCard + Vec2(0, moved));
        // Hands over what was heard and empties it, so each press is judged by itself.
        return std::exchange(heard, "");
    };
    EXPECT_EQ(press(0.3, 28), "tap");
    // The tolerance ends between 28 and 30 units of travel. Beyond it a short press is no tap, and
    // a long one no hold.
    EXPECT_EQ(press(0.3, 30), "");
    EXPECT_EQ(press(1, 0), "hold");
    EXPECT_EQ(press(1, 500), "");

    Root.Add<ScrollView>(*Card);
    // A travel of 25 is within the tolerance, but inside a scroll view the drag belongs to
    // scrolling and neither event may fire.
    EXPECT_EQ(press(1, 25), "");
}
} // namespace
} // namespace Testing
