/*
 * Posts short messages to the HUD's toast capsule and checks their order, lifetime, place and
 * removal. One message shows at a time while others wait in line, so the tests advance time in
 * steps slightly longer than one lifetime to reach the next.
 */
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Tests/Scripts/UI/Hud/MapHud.h"

namespace Testing
{
namespace
{
class Toast : public MapHud
{
protected:
    static void Notify(const std::string& text) { MapHudPanels::Notify(text); }
    static bool IsUp() { return FindNode("ToastCapsule") != nullptr; }
};
} // namespace

TEST_F(Toast, WaitingMessagesFollowEachOtherAndGoStaleAfterSixSeconds)
{
    // Frames that do not meet the expiry exactly, as on a phone.
    FrameSeconds = 0.3;
    for (const char* text : {"One", "Two", "Three", "Four", "Five"})
        Notify(text);
    EXPECT_TRUE(Shows("One"));
    // Six frames make 1.8 s and the seventh 2.1 s, so "One" outlives the sixth and gives way on
    // the seventh.
    Step(6);
    EXPECT_TRUE(Shows("One"));
    Step();
    EXPECT_TRUE(Shows("Two"));
    EXPECT_FALSE(Shows("One"));
    Step(7);
    EXPECT_TRUE(Shows("Three"));
    // By its turn the fourth has waited 6.3 s.
    Step(7);
    for (const char* text : {"Three", "Four", "Five"})
        EXPECT_FALSE(Shows(text)) << text;
    EXPECT_FALSE(IsUp());
}

TEST_F(Toast, RepeatsAreComparedWithTheLastTextInLine)
{
    Notify("Wallet connected");
    Notify("WALLET CONNECTED");
    Notify("   ");
    RunFor(2.05);
    EXPECT_FALSE(IsUp());

    // "b" matches "B", the last in line, and is dropped. "a" is compared with "B" too, not with
    // the "A" on show, so it is queued.
    Notify("A");
    Notify("B");
    Notify("b");
    Notify("a");
    RunFor(2.05);
    EXPECT_TRUE(Shows("B"));
    RunFor(2);
    EXPECT_TRUE(Shows("a"));
    RunFor(2);
    EXPECT_FALSE(IsUp());
}

TEST_F(Toast, HangsUnderTheTopStackAndMovesToTheBottomWhileASheetIsOpen)
{
    Notify("Hi");
    EXPECT_EQ(Capsule().AnchorMin(), Anchor::Top);
    EXPECT_FLOAT_EQ(Capsule().Position().y, -Panels().LastBelowHudY());
    EXPECT_FLOAT_EQ(Capsule().Width(), 160);
    EXPECT_FLOAT_EQ(Capsule().Height(), 88);

    Panels().OpenQuests();
    EXPECT_EQ(Capsule().AnchorMin(), Anchor::Bottom);
    EXPECT_FLOAT_EQ(Capsule().Position().y, 48);
    Panels().CloseImmediateExternal();
    EXPECT_EQ(Capsule().AnchorMin(), Anchor::Top);

    // The width follows the text between two limits: "Hi" gets 160, and 300 wide letters stop at
    // 900.
    Notify(std::string(300, 'W'));
    RunFor(2.05);
    EXPECT_FLOAT_EQ(Capsule().Width(), 900);
}

TEST_F(Toast, HidingTheHudDropsEveryMessage)
{
    Notify("One");
    Notify("Two");
    MapHUDView& view = *FindFirst<MapHUDView>();
    view.Show(false);
    view.Show(true);
    Step();
    EXPECT_FALSE(Shows("One"));
    // Runs past one lifetime, so a message that was still queued would have had its turn.
    RunFor(2.1);
    EXPECT_FALSE(Shows("Two"));
    EXPECT_FALSE(IsUp());
}
} // namespace Testing
