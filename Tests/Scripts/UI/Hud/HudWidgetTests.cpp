#include "Engine/Ui/Ui.h"
#include "Scripts/UI/Hud/DistanceHUD.h"
#include "Scripts/UI/Hud/HUDNotification.h"
#include "Scripts/UI/Hud/HudEdgeShade.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Shell/CarouselScaleNavBar.h"
#include "Tests/Support/DrivenUiTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
class HudWidgets : public DrivenUiTest
{
protected:
    Node& Root = Ui::RootCanvas("Canvas");
};
} // namespace

TEST(HudTexts, ToastsKeepSixWordsOnOneLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Check-in reward received!", "Check-in reward received!"},
        {"one two three four five six seven", "one two three four five six…"},
        {"  Wallet\n\nconnected  \t now ", "Wallet connected now"},
        {" \t\r\n", ""},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(MapHudPanels::ClampToastWords(raw), shown) << raw;
}

TEST(HudTexts, WeatherReadsTheSkyAndRoundsHalvesToEven)
{
    struct Case
    {
        float Temperature, Rain, Cloud;
        bool Live;
        const char* Label;
    };
    const Case cases[] = {
        {27.4f, 0, 80, false, "~27° Cloudy"}, {26.5f, 0, 10, true, "26° Clear"}, {27.5f, 0, 70, true, "28° Clear"},
        {25, 0.7f, 0, true, "25° Heavy"},     {25, 0.34f, 0, true, "25° Rain"},  {25, 0.30f, 99, true, "25° Drizzle"},
        {25, 0.92f, 0, false, "~25° Heavy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapHUDView::WeatherLabel(c.Temperature, c.Rain, c.Cloud, c.Live), c.Label) << c.Label;
    EXPECT_EQ(MapHUDView::WeatherLabelFor(nullptr), "--");
}

TEST(HudTexts, DistancesTurnToKilometresBeforeRounding)
{
    const std::pair<float, const char*> cases[] = {{999.6f, "1000 m"}, {1000, "1.0 km"}, {2.5f, "2 m"},
                                                   {3.5f, "4 m"},      {-3, "0 m"},      {12345, "12.3 km"}};
    for (const auto& [meters, text] : cases)
        EXPECT_EQ(DistanceHUD::FormatDistance(meters), text) << meters;
}

TEST(HudTexts, DockSpacingSharesTheViewportWithinLimits)
{
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(1080, 5), 196.8f);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(0, 5), 172.8f);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(150, 5), 172.8f);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(700, 5), 148);
    EXPECT_FLOAT_EQ(CarouselScaleNavBar::SlotSpacing(2000, 5), 198);
}

TEST_F(HudWidgets, EdgeShadeFadesFromTheEdgeItNames)
{
    HudEdgeShade& shade = Ui::Box(Root, "Shade", Ui::Centered({100, 50})).Add<HudEdgeShade>(true);
    shade.SetColor(Color{0, 0, 0, 0.6f});
    Step();
    const auto alphas = [&] {
        std::vector<std::pair<float, float>> heightAndAlpha;
        for (const UiVertex& vertex : shade.MeshFor(UiRect::Of(shade.GetNode()).LocalBox()).Vertices())
            heightAndAlpha.emplace_back(vertex.Position.y, vertex.Color.A);
        return heightAndAlpha;
    };
    for (const auto& [y, alpha] : alphas())
        EXPECT_FLOAT_EQ(alpha, y > 0 ? 0.6f : 0) << y;
    shade.SetTop(false);
    for (const auto& [y, alpha] : alphas())
        EXPECT_FLOAT_EQ(alpha, y > 0 ? 0 : 0.6f) << y;
    EXPECT_EQ(shade.MeshFor(UiRect::Of(shade.GetNode()).LocalBox()).Indices().size(), 6u);
}

TEST_F(HudWidgets, TheOlderNotificationHidesOnGameTime)
{
    Node& box = Ui::Box(Root, "Note");
    UiLabel& text = Ui::Label(box, "Text", {}, {});
    HUDNotification& note = Root.Add<HUDNotification>(HUDNotification::Fields{box, text, box.Add<AlphaGroup>(), 1.5f});
    box.SetActive(false);
    note.Show("+5 XP");
    EXPECT_TRUE(box.IsActiveSelf());
    EXPECT_EQ(text.Text(), "+5 XP");
    Time::SetScale(0);
    RunFor(2);
    EXPECT_TRUE(box.IsActiveSelf());
    Time::SetScale(1);
    RunFor(1.6);
    EXPECT_FALSE(box.IsActiveSelf());
}
} // namespace Testing
