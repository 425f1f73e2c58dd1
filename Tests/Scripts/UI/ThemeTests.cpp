/*
 * Exercises the shared look of the UI: generated sprites, text styles, ready-made widgets,
 * portraits and the start-up pass over a canvas. The sprite checks compare pointers to prove reuse
 * and read single pixels to prove shape, while the widget checks build into a fresh root canvas
 * and count nodes and components. Anything that happens over time needs Step or RunFor before it
 * is checked, since building a widget alone does not advance the world.
 */
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Theme = WorldTest;

TEST_F(Theme, RoundedSpritesAreSharedAndSoftOnlyAtTheirCorners)
{
    // Compares the pointers, not the pixels: a second request for the same radius must return the
    // very same sprite.
    EXPECT_EQ(UiSprites::Rounded(4), UiSprites::Rounded(4));
    // This reference outlives the temporary sprite pointer, so it relies on the shared sprite
    // being kept alive between calls.
    const Bitmap& all = UiSprites::Rounded(4)->Texture->Pixels();
    EXPECT_EQ(all.Width(), 10);
    EXPECT_EQ(all.At(0, 0).A, 0);
    // The half-covered edge pixel fits a coverage of radius + 0.5 - distance. Its centre (2.5,
    // 0.5) lies 3.81 from the corner's centre (4, 4), so 4.5 - 3.81 = 0.69, and 0.69 of 255 is
    // 176.
    EXPECT_EQ(all.At(0, 2).A, 176);
    EXPECT_EQ(all.At(0, 4).A, 255);

    // Row 0 is the bottom of the bitmap. With only the top rounded, (0, 0) is therefore solid and
    // (9, 9), the far top corner, is clear.
    const SpritePtr top = UiSprites::Rounded(4, true);
    EXPECT_EQ(top->Name, "UiRounded_4_top");
    EXPECT_EQ(top->Texture->Pixels().At(0, 0).A, 255);
    EXPECT_EQ(top->Texture->Pixels().At(9, 9).A, 0);
}

TEST_F(Theme, RoundedSpritesAreSharedByRadiusAndCornersOnBothSidesOfTheIndexedRadii)
{
    // 127 and 128 sit on either side of the boundary the test is named for, and 1 and 131 lie
    // further out. Reuse, separate top-only sprites and the width must not differ between the two
    // ranges, e.g. 131 gives 2 * 131 + 2 = 264.
    for (const int radius : {1, 127, 128, 131})
    {
        EXPECT_EQ(UiSprites::Rounded(radius), UiSprites::Rounded(radius)) << radius;
        EXPECT_EQ(UiSprites::Rounded(radius, true), UiSprites::Rounded(radius, true)) << radius;
        EXPECT_NE(UiSprites::Rounded(radius), UiSprites::Rounded(radius, true)) << radius;
        EXPECT_EQ(UiSprites::Rounded(radius)->Texture->Pixels().Width(), 2 * radius + 2) << radius;
    }
}

TEST_F(Theme, GradientsAreKeyedByTheirBytesAndShineAtTheTop)
{
    const SpritePtr sky = UiSprites::RoundedGradient(32, {0.76f, 0.94f, 1, 1}, {0.84f, 0.99f, 0.94f, 1}, true);
    // The name holds the colours as rounded bytes: 0.76 * 255 = 193.8 becomes C2 and 0.94 * 255 =
    // 239.7 becomes F0.
    EXPECT_EQ(sky->Name, "UiGrad_32_C2F0FFFF_D6FCF0FF_1_0");
    // 0.7601 * 255 = 193.83 still rounds to C2, so a colour that differs by less than a byte
    // shares the sprite instead of making a new one.
    EXPECT_EQ(sky, UiSprites::RoundedGradient(32, {0.7601f, 0.94f, 1, 1}, {0.84f, 0.99f, 0.94f, 1}, true));

    // On black, whatever is not 0 comes from the shine alone.
    const Bitmap& black = UiSprites::RoundedGradient(10, Color::Black, Color::Black, true)->Texture->Pixels();
    ASSERT_EQ(Vec2(black.Width(), black.Height()), Vec2(64, 84));
    // Column 32 is the middle of the 64, clear of the rounded corners. The shine begins between
    // rows 48 and 49 and grows from 46 to 54 at row 83, the topmost.
    EXPECT_EQ(black.At(32, 48).R, 0);
    EXPECT_EQ(black.At(32, 49).R, 46);
    EXPECT_EQ(black.At(32, 83).R, 54);
}

TEST_F(Theme, HeadingsSetACapitalVClearOfTheLetterBeforeIt)
{
    // At size 100 a kerning of a tenth of the size is 10 units, far above the 0.01 tolerance
    // below.
    const TextStyle heading = HeadingStyle(100);
    const auto width = [&heading](std::string_view text) { return MeasureText(text, heading).x; };

    // A pair that is exactly as wide as its two letters measured alone has had no kerning applied.
    for (const std::string_view pair : {"IV", "RV", "MV", "1V"})
        EXPECT_NEAR(width(pair), width(pair.substr(0, 1)) + width("V"), 0.01f) << pair;
    EXPECT_LT(width("AT"), width("A") + width("T") - 10) << "its other pairs are still kerned";
}

TEST_F(Theme, StylingAButtonTwiceAddsNothing)
{
    Node& button = Ui::Button(Ui::RootCanvas("Canvas"), "Button").GetNode();
    // The second styling uses another colour and outline on purpose: the component count must
    // stay, yet the new values must win over the first ones.
    StylePlushButton(button, MintAccent);
    const std::size_t components = button.Components().size();
    StylePlushButton(button, {1, 0.5f, 0.5f, 1}, 2.5f, -3);

    EXPECT_EQ(button.Components().size(), components);
    // One outline width of 2.5 is stored as an offset to the right and down, hence the negative y.
    EXPECT_EQ(button.Get<Outline>()->Offset(), Vec2(2.5f, -2.5f));
    EXPECT_EQ(button.Get<Shadow>()->Color().ToHex(), "C24F4F");
}

TEST_F(Theme, EveryButtonColourKeepsItsOwnLipShadeWhenMoreColoursComeThanAreKept)
{
    // Twelve hues 30 degrees apart, asked for in growing rounds: 1, then 2, up to 12, which makes
    // 78 lookups. The alpha is set to 1 before comparing, so the check is about the shade and not
    // about how transparent the shadow is.
    std::vector<Color> fills;
    for (int i = 0; i < 12; ++i)
        fills.push_back(Color::FromHsv({static_cast<float>(i) / 12, 0.6f, 0.9f}));
    // Each colour comes once more after every newer one, so that some are found and some were let go.
    for (std::size_t newest = 0; newest < fills.size(); ++newest)
        for (std::size_t i = 0; i <= newest; ++i)
            EXPECT_EQ(PlushLipShadowColor(fills[i]).WithAlpha(1), GetPlushLipColor(fills[i])) << newest << " " << i;
}

TEST_F(Theme, PlushWidgetsRebuiltInPlaceHaveEachOfTheirPartsOnce)
{
    Node& canvas = Ui::RootCanvas("Canvas");
    const auto build = [&canvas](Color fill) {
        // The old parts go and the new ones are made within one call, with no Step between them,
        // so the rebuild reuses the same names at once.
        canvas.DestroyChildren();
        Node& card = Card(canvas, "Card");
        PlushButton(card, "Ok", "Ok", fill);
        Pill(card, "Tag", "NEW", SunnyGold);
        TextField(card, "Note", {.placeholder = "Add a note..."});
    };
    build(MintAccent);
    Step();
    build(CoralPop);
    Step();

    const Node& button = *canvas.FindChild("Card/Ok");
    EXPECT_EQ(button.GetAll<Outline>().size(), 1u);
    ASSERT_EQ(button.GetAll<Shadow>().size(), 1u);
    // The second build's colour shows that the path found the new button and not a leftover of the
    // first.
    EXPECT_EQ(button.Get<Shadow>()->Color(), PlushLipShadowColor(CoralPop));
    EXPECT_EQ(canvas.FindChild("Card")->GetAll<StackLayout>().size(), 1u);
    EXPECT_EQ(canvas.FindChild("Card/Tag")->GetAll<StackLayout>().size(), 1u);
    EXPECT_EQ(canvas.FindChild("Card/Note")->GetAll<Outline>().size(), 1u);
}

TEST_F(Theme, APillIsSixtyFourHighUnlessItsSlotSaysOtherwiseAndKeepsTheSizesItNames)
{
    // The height is what the pill should end up with, while the slot is what the caller asks for.
    // Unset as the preferred width means the pill must not invent a width of its own.
    struct Case
    {
        Ui::Slot slot;
        float height;
        float preferredWidth;
    };
    const Case cases[] = {
        {{}, 64, LayoutOptions::Unset}, {{.preferredWidth = 200}, 64, 200}, {{.height = 80}, 80, LayoutOptions::Unset}};
    Node& row = Ui::Row(Ui::RootCanvas("Canvas"), "Row");
    for (const Case& one : cases)
    {
        // Built twice, the second time over the first, as a rebuild does.
        for (int build = 0; build < 2; ++build)
        {
            row.DestroyChildren();
            Pill(row, "Tag", "NEW", SunnyGold, {}, one.slot);
            Step();
        }
        const Node& pill = *row.FindChild("Tag");
        // Stops here if the element is missing or doubled, because the next line dereferences it.
        ASSERT_EQ(pill.GetAll<LayoutElement>().size(), 1u) << one.height;
        const LayoutOptions& sizes = pill.Get<LayoutElement>()->Options();
        EXPECT_EQ(sizes.minHeight, one.height);
        EXPECT_EQ(sizes.preferredHeight, one.height);
        // Zero keeps the row from stretching the pill beyond its height.
        EXPECT_EQ(sizes.flexibleHeight, 0) << one.height;
        EXPECT_EQ(sizes.preferredWidth, one.preferredWidth) << one.height;
    }
}

TEST_F(Theme, AButtonsCaptionTakesTheStyleAndInsetsItIsGiven)
{
    Node& canvas = Ui::RootCanvas("Canvas");
    // An empty caption makes no label at all, so callers must expect null unless they ask for one
    // with emptyLabel, as below.
    EXPECT_EQ(PlushButton(canvas, "Plain", {}, MintAccent).label, nullptr);

    TextStyle small = SingleLine(BodyStyle(MinFontSize, SlateInk));
    // Set after the style is built, so the label must take the finished style unchanged.
    small.size = 21;
    const LabelledButton pin = PlushButton(
        canvas, "Pin", {}, MintAccent, {.labelInset = 10, .labelInsetY = 14, .labelStyle = small, .emptyLabel = true},
        Ui::Pinned(Anchor::Center, {}, {300, 160}));
    ASSERT_NE(pin.label, nullptr);
    EXPECT_EQ(pin.label->Style(), small);
    // Lays out at once, without a Step. The label is the button less its insets on both sides: 300
    // - 2 * 10 = 280 and 160 - 2 * 14 = 132.
    Ui::RectOf(canvas).LayoutNow();
    EXPECT_EQ(pin.label->Rect().Size(), Vec2(280, 132));
}

TEST_F(Theme, WidgetsAtRestCarryNothingThatOnlyATouchNeeds)
{
    Node& canvas = Ui::RootCanvas("Canvas");
    const struct
    {
        Node& Widget;
        // Totals over the whole subtree, the widget itself included. A part added to either widget
        // has to be reflected in these numbers.
        std::size_t Nodes, Components;
    } cases[] = {
        // Neither the bounce nor its press state until the first press.
        {PlushButton(canvas, "Plush", "Go", MintAccent).button.GetNode(), 2, 8},
        // The background, its clipping area and the placeholder: no text label or caret until the keyboard or a value.
        {TextField(canvas, "Field", {.placeholder = "Name"}).GetNode(), 3, 9},
    };
    // Lets a frame pass first, so parts that are added on the first update count too.
    Step();
    for (const auto& [widget, nodes, components] : cases)
    {
        const std::vector<Node*> subtree = widget.Subtree();
        std::size_t made = 0;
        for (const Node* node : subtree)
            made += node->Components().size();
        EXPECT_EQ(subtree.size(), nodes) << widget.Name();
        EXPECT_EQ(made, components) << widget.Name();
    }
}

TEST_F(Theme, PortraitsGoByTheFirstMatchAndByGenderOnlyWithoutAnId)
{
    // The genders contradict the ids in the first three cases, so a result that followed the
    // gender would fail. Padding and capitals in the id are ignored, and an id of blanks counts as
    // none, which leaves the choice to the gender.
    const struct
    {
        const char* Id;
        CharacterGender Gender;
        const char* Key;
    } cases[] = {{" Kid-Girl ", CharacterGender::Male, "BERRY"},
                 {"sprout-bibo", CharacterGender::Female, "BIBO"},
                 {"classic-female", CharacterGender::Male, "PIBBO"},
                 {" ", CharacterGender::Male, "BIBO"},
                 {"", CharacterGender::Female, "PIBBO"}};
    for (const auto& [id, gender, key] : cases)
    {
        const SpritePtr portrait = PibboThemeSystem::GetAvatarSpriteByCharacterId(id, gender);
        ASSERT_TRUE(portrait) << id;
        EXPECT_THAT(portrait->Name, testing::EndsWith(fmt::format("Avatar_{}_RuntimeSprite", key)));
    }
    EXPECT_EQ(PibboAssets::LoadSprite("PibboGo/Missing"), nullptr);
}

TEST_F(Theme, AmountsShowTheirUnitInItsOwnColour)
{
    // 1,234,500,000,000 base units show as 12.3K, so one PIBBO is 100,000,000 units: the amount is
    // 12,345, shortened to one decimal.
    EXPECT_EQ(PibboThemeSystem::FormatColorfulPibboHud(1'234'500'000'000),
              "<color=#162842>12.3K</color> <color=#B81D68>PIBBO</color>");
}

TEST_F(Theme, AfterStartUpEveryTextHasItsFontAndEveryButtonItsBounce)
{
    Node& root = Ui::RootCanvas("Canvas", 0, false);
    // The labels exist before Bootstrap, so their fonts have to be supplied afterwards. 26 is the
    // smallest size here that gets the heading font, 25.9 stays with the body font, and bold gets
    // the heading font even at 20.
    const UiLabel& large = Ui::Label(root, "Large", "a", {.size = 26});
    const UiLabel& bold = Ui::Label(root, "Bold", "a", {.size = 20, .bold = true});
    const UiLabel& small = Ui::Label(root, "Small", "a", {.size = 25.9f});
    PibboThemeSystem::Bootstrap();
    Step(3);
    // If both fonts were the same, the checks below could not tell them apart.
    ASSERT_NE(HeadingFont(), BodyFont());
    EXPECT_EQ(large.Style().font, HeadingFont());
    EXPECT_EQ(bold.Style().font, HeadingFont());
    EXPECT_EQ(small.Style().font, BodyFont());

    // Made after Bootstrap has run, so the bounce must also reach buttons that appear later,
    // within half a second.
    const Button& late = Ui::Button(root, "Late");
    RunFor(0.5);
    EXPECT_TRUE(late.GetNode().Get<PibboButtonBounce>());
}
} // namespace
} // namespace Testing
