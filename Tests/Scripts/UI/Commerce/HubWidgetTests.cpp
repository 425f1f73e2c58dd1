/*
 * Drives three small widgets of the commerce hub through simulated frames and taps, and checks
 * what they remember between builds. The fixture lays out a canvas and a lane; each test builds
 * its host there, calls a widget, advances time and reads anchors, positions and active flags. The
 * glide and the intro both rest on memory that outlives a single node, so the order of the builds
 * within a test is part of what is tested.
 */
#include "Scripts/UI/Commerce/PibboCourierHero.h"
#include "Scripts/UI/Commerce/PibboProgressScooter.h"
#include "Scripts/UI/Commerce/PibboVehicleLoader.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
class HubWidgets : public DrivenUiTest
{
protected:
    /// A fresh icon on the lane, standing at `x` as the hub builds it.
    UiRect& Icon(float x)
    {
        // The old node goes first, so a place that carries over to the new icon can come only from
        // the key, not from the node.
        if (_icon)
            _icon->GetNode().Destroy();
        UiRect& rect = Ui::RectOf(Ui::Box(Lane, "Scooter", Ui::At({x, 0}, {0, 0}, {96, 80}, {0.5f, 0})));
        _icon = &rect;
        return rect;
    }

    UiRect& Host(std::string name) { return Ui::RectOf(Panel(Root, std::move(name), {}, Ui::Centered({900, 360}))); }

    Node& Root = Ui::RootCanvas("Canvas");
    Node& Lane = Ui::Box(Root, "Lane", Ui::Centered({800, 84}));
    Ref<UiRect> _icon;
};

TEST_F(HubWidgets, TheScooterGlidesFromWhereItStoodAcrossRebuilds)
{
    PibboProgressScooter::Glide(Icon(0.3f), "PR-9", 0.3f);
    EXPECT_FLOAT_EQ(_icon->AnchorMin().x, 0.3f) << "the first place of a key stands";
    EXPECT_FALSE(_icon->GetNode().Get<PibboProgressScooter>());
    PibboProgressScooter::Glide(Icon(0.3f), "PR-9", 0.3f);
    EXPECT_FALSE(_icon->GetNode().Get<PibboProgressScooter>()) << "nor does the same place move it";

    // The new icon is built at 0.7, yet Glide puts it back to the 0.3 remembered for "PR-9" and
    // moves it from there. The component exists just for the ride: after 0.7 s in all it is gone.
    PibboProgressScooter::Glide(Icon(0.7f), "PR-9", 0.7f);
    EXPECT_FLOAT_EQ(_icon->AnchorMin().x, 0.3f) << "a rebuilt icon starts at the old place";
    RunFor(0.3);
    EXPECT_GT(_icon->AnchorMin().x, 0.5f);
    EXPECT_LT(_icon->AnchorMin().x, 0.7f);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(_icon->AnchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(_icon->AnchorMax().x, 0.7f);
    EXPECT_FALSE(_icon->GetNode().Get<PibboProgressScooter>());
}

TEST_F(HubWidgets, TheLoaderShowsOnlyAfterAThirdOfASecond)
{
    UiRect& line = Host("Line");
    PibboVehicleLoader& loader = PibboVehicleLoader::Attach(line, 72);
    const auto shown = [&] { return line.GetNode().FindChild("PibboLoader")->IsActiveSelf(); };
    EXPECT_FALSE(loader.IsLoading());
    loader.Begin();
    RunFor(0.2);
    loader.End();
    RunFor(0.5);
    EXPECT_FALSE(shown()) << "a quick wait never shows it";

    loader.Begin();
    RunFor(0.2);
    loader.Begin();
    // 0.2 + 0.15 = 0.35 s since the first Begin, just past a third of a second. Had the second
    // Begin restarted the wait, 0.15 s would be too short.
    RunFor(0.15);
    EXPECT_TRUE(shown()) << "a second Begin keeps the first start";
    EXPECT_TRUE(loader.IsLoading());
    loader.End();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(loader.IsLoading());
}

TEST_F(HubWidgets, TheHeroPlaysItsIntroOncePerRunAndATapSettlesIt)
{
    UiRect& first = Host("First");
    PibboCourierHero& hero = PibboCourierHero::Build(first, PibboCourierHero::Pose::Delivered, true);
    EXPECT_TRUE(hero.IsAnimating());
    EXPECT_TRUE(first.GetNode().FindChild("DoneTick")->IsActiveSelf());
    Step(3);
    Node& rider = *first.GetNode().FindChild("Rider");
    EXPECT_LT(Ui::RectOf(rider).Position().x, -100) << "the rider slides in from the left";
    TapAt(first.ScreenBox().Center());
    EXPECT_FALSE(hero.IsAnimating());
    EXPECT_EQ(Ui::RectOf(rider).Position(), Vec2(0, 12));

    // Another host and another pose do not bring the intro back.
    UiRect& second = Host("Second");
    EXPECT_FALSE(PibboCourierHero::Build(second, PibboCourierHero::Pose::Ready, true).IsAnimating());
}
} // namespace
} // namespace Testing
