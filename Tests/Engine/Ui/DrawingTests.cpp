/*
 * Draws small scenes through the UI system and reads the result back, mostly as the colours of a
 * few screen points. Other tests count draw list segments, draw calls, triangles or calls to
 * `BuildMesh`, to show that work is skipped where nothing changed or nothing shows. A recurring
 * pattern is to change a kept screen, look at it, and compare it with the same screen collected or
 * built from nothing. The fixture gives each test a canvas with a black background, on which
 * points are counted from the bottom left.
 */
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Engine/Ui/Ui.h"
#include "Engine/Ui/UiParticles.h"
#include "Engine/Ui/UiSystem.h"
#include "Tests/Support/WorldTest.h"

#include <functional>

namespace Testing
{
namespace
{
constexpr Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

/// Red, and counts its meshes.
struct Counting : Graphic
{
    int Meshes = 0;
    // Without a reach the graphic cannot say where it draws, so the system may not leave it out
    // for lying outside a clip.
    bool HasReach = true;
    std::optional<Box2> Reach(const Box2& box) const override { return HasReach ? std::optional(box) : std::nullopt; }
    void BuildMesh(UiMesh& mesh, const Box2& box) override
    {
        // One count for each time the system asks for the mesh; the tests take it as proof that a
        // mesh was built or was kept.
        ++Meshes;
        mesh.AddQuad(box, Red);
    }
};

class UiDrawing : public WorldTest
{
protected:
    // Fills the canvas, so a point where nothing else is drawn reads "000000". It is also opaque
    // and first in order, which matters to the tests that count segments and triangles.
    UiDrawing() { Ui::Image(Root, "Background", {.color = Color::Black}); }

    static Placement At(Vec2 corner, Vec2 size) { return Ui::Pinned(Anchor::BottomLeft, corner, size); }

    /// The colours at these screen points, as "RRGGBB" with a blank after each.
    static std::string ColorsAt(std::initializer_list<Vec2> points)
    {
        // The picture is 270 pixels high for a canvas of 1080, so a point such as (190, 410) is
        // read at pixel (47, 102). Points should keep a few units away from edges.
        constexpr int Reduction = 4;
        const Bitmap picture = CaptureWorld(1080 / Reduction);
        std::string colors;
        for (const Vec2& point : points)
        {
            const Color32 pixel = picture.At(int(point.x) / Reduction, int(point.y) / Reduction);
            colors += fmt::format("{:02X}{:02X}{:02X} ", pixel.R, pixel.G, pixel.B);
        }
        return colors;
    }

    /// Red below, green above.
    static TexturePtr TwoRows()
    {
        // Row 0 is the bottom one. Point filtering keeps the border between the two rows hard, so
        // that each half has one pure colour.
        return Texture::Create(Bitmap::Generate(2, 2, [](int, int y) { return y == 0 ? Red : Green; }),
                               {.Filter = TextureFilter::Point});
    }

    Node& Root = Ui::RootCanvas("Canvas");
};

TEST_F(UiDrawing, ShowsAPictureDecodedAheadAsOneDecodedWhenDrawn)
{
    // Must come before the load, which would otherwise decode the picture itself and leave nothing
    // to compare.
    Texture::Prefetch({"PibboGo/PibboGo_Logo"});
    const TexturePtr early = Texture::Load("PibboGo/PibboGo_Logo");
    ASSERT_TRUE(early);
    // Made from the pixels of the first, so the two can differ just in what was worked out from
    // them: the smaller levels, the premultiplied colours and whether the picture is opaque.
    const TexturePtr late = Texture::Create(early->Pixels(), {.Mipmaps = true});
    EXPECT_EQ(early->IsOpaque(), late->IsOpaque());
    // Whole and at a tenth of its size, so that its smaller levels show too; its soft edges show its premultiplied
    // colours.
    UiImage& whole = Ui::Image(Root, "Whole", {.sprite = Sprite::Create(early)}, At({100, 100}, {820, 230}));
    UiImage& small = Ui::Image(Root, "Small", {.sprite = Sprite::Create(early)}, At({100, 400}, {82, 23}));
    const Bitmap drawnEarly = CaptureWorld(1080);
    whole.SetSprite(Sprite::Create(late));
    small.SetSprite(Sprite::Create(late));
    const Bitmap drawnLate = CaptureWorld(1080);

    // Without this, two black pictures would pass as equal.
    EXPECT_GT(std::ranges::count_if(drawnEarly.Pixels(), [](Color32 pixel) { return pixel != Color32(Color::Black); }),
              100);
    EXPECT_TRUE(std::ranges::equal(drawnEarly.Pixels(), drawnLate.Pixels()));
}

/// A red quad below and a green one above, each of a white texture of its own.
struct TwoTextures : Graphic
{
    void BuildMesh(UiMesh& mesh, const Box2& box) override
    {
        const Vec2 middle = box.At({1, 0.5f});
        for (const Engine::Color color : {Red, Green})
        {
            // Two textures of the same look are still two textures, so the mesh cannot be drawn as
            // one segment.
            mesh.SetTexture(Texture::Create(Bitmap(1, 1, Color32(Color::White))));
            const Box2 half = color == Red ? Box2{box.Min, middle} : Box2{box.At({0, 0.5f}), box.Max};
            mesh.AddQuad(half, {{0, 0}, {1, 1}}, {.Color = color, .Shading = UiShading::Image});
        }
    }
};

TEST_F(UiDrawing, EffectsApplyInOrderAndCanBeSwitchedOff)
{
    UiImage& image = Ui::Image(Root, "Button", {.color = Red}, At({200, 200}, {200, 200}));
    Ui::SetOutline(image, Green, 20);
    Ui::SetShadow(image, Blue, {0, -40});
    // The button spans 200 to 400 and its outline 180 to 420. The shadow copies both, 40 lower,
    // from 140 to 380. So (190, 410) is outline, (190, 150) is the shadow of the outline, and
    // (300, 130) lies below everything.
    EXPECT_EQ(ColorsAt({{300, 300}, {190, 410}, {190, 150}, {300, 130}}), "FF0000 00FF00 0000FF 000000 ");

    image.GetNode().Get<Outline>()->SetEnabled(false);
    // With the outline off, the shadow copies the bare button and spans 160 to 360: 170 is inside
    // it and 150 no longer is.
    EXPECT_EQ(ColorsAt({{190, 410}, {300, 170}, {300, 150}}), "000000 0000FF 000000 ");

    // Switched on again, it takes its place before the shadow once more, which then copies it too.
    image.GetNode().Get<Outline>()->SetEnabled(true);
    EXPECT_EQ(ColorsAt({{300, 300}, {190, 410}, {190, 150}, {300, 130}}), "FF0000 00FF00 0000FF 000000 ");
}

TEST_F(UiDrawing, AMeshAndAllTheCopiesOfItsEffectsTakeOneSegment)
{
    UiImage& image = Ui::Image(Root, "Button", {.color = Red}, At({200, 200}, {200, 200}));
    Ui::SetOutline(image, Green, 20);
    Ui::SetShadow(image, Blue, {0, -40});
    // The background's, and the button's: its face and the nine copies that its outline and shadow make of it.
    EXPECT_EQ(UiSystem::Get().DrawList().SegmentCount(), 2U);
    EXPECT_EQ(ColorsAt({{300, 300}, {190, 410}, {190, 150}, {300, 130}}), "FF0000 00FF00 0000FF 000000 ");

    // A mesh of two textures keeps a segment for each, in each copy, so that they are drawn in order.
    Node& rows = Ui::Box(Root, "Rows", At({600, 200}, {200, 200}));
    rows.Add<TwoTextures>();
    Ui::SetShadow(rows, Blue, {0, -40});
    // Two textures for the face and two for its shadow make four segments more. Sorted by texture
    // instead, a shadow could end up over a face.
    EXPECT_EQ(UiSystem::Get().DrawList().SegmentCount(), 2U + 4);
    EXPECT_EQ(ColorsAt({{700, 250}, {700, 350}, {700, 170}}), "FF0000 00FF00 0000FF ");
}

TEST_F(UiDrawing, EffectsAddedWhileTheirNodeIsOffApplyOnceEachWhenItComesOn)
{
    UiImage& image = Ui::Image(Root, "Button", {.color = Red}, At({200, 200}, {200, 200}));
    image.GetNode().SetActive(false);
    Ui::SetOutline(image, Green, 20);
    Ui::SetShadow(image, Blue, {0, -40});
    // The effects take hold as the node comes on. An outline applied twice would be wider than 20,
    // and its shadow would then reach the last point, which has to stay black.
    image.GetNode().SetActive(true);
    EXPECT_EQ(ColorsAt({{300, 300}, {190, 410}, {190, 150}, {300, 130}}), "FF0000 00FF00 0000FF 000000 ");
}

/// Three bars side by side in one mesh: red, half-transparent green, red again.
struct Bars : Graphic
{
    void BuildMesh(UiMesh& mesh, const Box2& box) override
    {
        const float third = box.Size().x / 3;
        const Engine::Color colors[] = {Red, Green.WithAlpha(0.5f), Red};
        for (int i = 0; i < 3; ++i)
            mesh.AddQuad({box.Min + Vec2(third * float(i), 0), {box.Min.x + third * float(i + 1), box.Max.y}},
                         colors[i]);
    }
};

TEST_F(UiDrawing, EachVertexKeepsItsOwnColourInTheGraphicAndInItsEffects)
{
    Node& bars = Ui::Box(Root, "Bars", At({200, 200}, {600, 100}));
    bars.Add<Bars>();
    Ui::SetShadow(bars, Blue, {0, -100});
    // The faces, then the shadow: half as strong beneath the half-transparent bar, and whole again after it.
    EXPECT_EQ(ColorsAt({{300, 250}, {500, 250}, {700, 250}, {300, 150}, {500, 150}, {700, 150}}),
              "FF0000 008000 FF0000 0000FF 000080 0000FF ");
}

// The draw list works out the colours of a mesh that says it has one colour from its first vertex alone.
TEST(UiMeshColours, AMeshHasOneColourOnlyWhileEachVertexSharesBothColoursOfTheFirst)
{
    const Box2 box{{0, 0}, {10, 10}};
    const UiVertex red{.Color = Red};
    // Differs from `red` in the outline colour alone, which is enough to make a mesh have more
    // than one colour.
    const UiVertex redOutlinedBlue{.Color = Red, .OutlineColor = Blue};
    const struct
    {
        std::string_view Name;
        std::function<void(UiMesh&)> Build;
        bool IsOneColour;
    } cases[] = {
        {"a quad of another colour",
         [&](UiMesh& mesh) {
             mesh.AddQuad(box, Red);
             mesh.AddQuad(box, Green);
         },
         false},
        {"quads of one colour",
         [&](UiMesh& mesh) {
             mesh.AddQuad(box, Red);
             mesh.AddQuad(box, {}, red);
         },
         true},
        {"another outline colour",
         [&](UiMesh& mesh) {
             mesh.AddQuad(box, {}, red);
             mesh.AddQuad(box, {}, redOutlinedBlue);
         },
         false},
        {"empty", [](UiMesh&) {}, true},
        {"a corner of another colour", [&](UiMesh& mesh) { mesh.AddQuad({red, red, red, UiVertex{.Color = Green}}); },
         false},
        {"a vertex of another colour",
         [&](UiMesh& mesh) {
             mesh.AddVertex(red);
             mesh.AddVertex(red);
             mesh.AddVertex({.Color = Blue});
         },
         false},
        {"vertices added together",
         [&](UiMesh& mesh) {
             const UiVertex vertices[] = {red, redOutlinedBlue};
             mesh.AddVertices(vertices);
         },
         false},
    };
    // Used for all cases in turn, so each starts from what the one before left behind. The first
    // case ends with two colours and the second must still report one.
    UiMesh kept;
    for (const auto& [name, build, isOneColour] : cases)
    {
        UiMesh mesh;
        build(mesh);
        EXPECT_EQ(mesh.IsOneColour(), isOneColour) << name;
        // A mesh emptied and built again says only what holds of its new vertices.
        kept.Clear();
        build(kept);
        EXPECT_EQ(kept.IsOneColour(), isOneColour) << name << ", built again";
    }
}

TEST_F(UiDrawing, ClipsCutRotatedChildrenAndLayersEscapeThem)
{
    UiImage& clip = Ui::Image(Root, "Clip", {.color = Blue, .clip = true}, At({200, 200}, {200, 200}));
    Ui::Image(Ui::Layer(clip, "Layer", 1), "Over", {.color = Green}, At({80, 80}, {400, 40}));
    Ui::Image(clip, "Bar", {.color = Red}, Ui::Centered({600, 40})).Rect().SetRotation(45);
    // The bar runs along the diagonal through (300, 300): (380, 380) is in the clip, (420, 420) is
    // on the bar but cut off, and (220, 380) shows the clip's own blue. The layer spans 280 to 680
    // by 280 to 320, so it covers the bar at (300, 300) and still shows at (600, 300), outside the
    // clip.
    EXPECT_EQ(ColorsAt({{380, 380}, {420, 420}, {220, 380}, {300, 300}, {600, 300}}),
              "FF0000 000000 0000FF 00FF00 00FF00 ");

    // A layer escapes the clip but not the transparency of the nodes above it: 0.4 * 255 = 102,
    // which is 66 in hexadecimal.
    clip.GetNode().Add<AlphaGroup>().SetAlpha(0.4f);
    EXPECT_EQ(ColorsAt({{600, 300}}), "006600 ");
}

TEST_F(UiDrawing, AClipWithRoundCornersCutsTheCornersOfWhatFillsIt)
{
    UiImage& clip = Ui::Image(Root, "Clip", {.color = Color::Clear, .clip = true}, At({200, 200}, {400, 400}));
    Ui::Image(clip, "Photo", {.color = Red});
    Ui::Image(Ui::Layer(clip, "Layer", 1), "Over", {.color = Green}, At({0, 380}, {40, 40}));
    // A corner, the middle of an edge, the middle, and a layer that escapes the clip.
    const std::initializer_list<Vec2> points{{212, 212}, {400, 212}, {400, 400}, {212, 588}};
    EXPECT_EQ(ColorsAt(points), "FF0000 FF0000 FF0000 00FF00 ");

    // The corner's circle now has its centre at (300, 300). The point (212, 212) is 88 away both
    // ways, about 124 in all, so it is cut, while the middle of the edge stays. The layer's point
    // lies just as deep in another corner and is kept.
    clip.GetNode().Get<RectClip>()->SetCornerRadius(100);
    EXPECT_EQ(ColorsAt(points), "000000 FF0000 FF0000 00FF00 ");
}

TEST_F(UiDrawing, ImagesAreMirroredFittedFilledAndSliced)
{
    // Starting at the top with a height of -1, the picture is read downwards, so its lower half
    // shows the green upper row.
    Ui::Picture(Root, "Mirrored", TwoRows(), At({0, 0}, {100, 100})).SetUvRect({0, 1, 1, -1});
    // A square picture in a box of 300 by 100 keeps its shape: it takes 100 by 100 in the middle,
    // from 300 to 400, and leaves (250, 25) black.
    Ui::Icon(Root, "Fitted", Sprite::Create(TwoRows()), At({200, 0}, {300, 100}));
    UiImage& bar = Ui::Image(Root, "Filled", {.color = Blue}, At({600, 0}, {400, 100}));
    bar.SetMode(ImageMode::Filled);
    // A quarter of 400 fills 600 to 700, so 680 is blue and 720 is not.
    bar.SetFillAmount(0.25f);
    EXPECT_EQ(ColorsAt({{50, 25}, {250, 25}, {350, 25}, {680, 50}, {720, 50}}), "00FF00 000000 FF0000 0000FF 000000 ");

    const auto framed = [](int x, int y) { return std::min({x, y, 99 - x, 99 - y}) < 40 ? Red : Green; };
    const SpritePtr frame = Sprite::Create(Texture::Create(Bitmap::Generate(100, 100, framed)), SpriteBorder::All(40));
    // The border keeps its 40 units, so (90, 400) is already green. Stretched as a whole, the
    // border would be 240 wide and this point red.
    Ui::Image(Root, "Roomy", {.sprite = frame}, At({0, 200}, {600, 400}));
    // The two borders of 40 need 80 but have 40. They have to shrink to fit, and nothing may show
    // below the box at 695.
    Ui::Image(Root, "Tight", {.sprite = frame}, At({0, 700}, {600, 40}));
    EXPECT_EQ(ColorsAt({{30, 400}, {90, 400}, {300, 720}, {300, 695}}), "FF0000 00FF00 FF0000 000000 ");
}

TEST_F(UiDrawing, ManyTexturesAndClipsShareFewDrawCallsAndKeepTheirOwnPixels)
{
    for (int i = 0; i < 20; ++i)
    {
        // The red of each texture is its number, so a colour read back tells which texture was
        // drawn: x = 780 is tile 780 / 40 = 19, hexadecimal 13.
        const SpritePtr sprite = Sprite::Create(Texture::Create(Bitmap(1, 1, Color32(Color::FromBytes(i, 0, 0)))));
        Ui::Image(Ui::Image(Root, "Clip", {.clip = true}, At({i * 40, 0}, {40, 40})), "Tile", {.sprite = sprite});
    }
    EXPECT_EQ(ColorsAt({{60, 20}, {300, 20}, {340, 20}, {780, 20}}), "010000 070000 080000 130000 ");
    // Counts the picture that `ColorsAt` has just taken, so nothing may be drawn in between.
    // Twenty textures and twenty clips would need far more calls if each broke the batch.
    EXPECT_LE(DrawStats::Current().DrawCalls, 5);
}

TEST_F(UiDrawing, AfterAChangeTheRestIsDrawnAsBeforeThoughItsPlaceInTheListMoved)
{
    // The text before the tiles grows, so the tiles' vertices move; the first tile then takes the second's texture,
    // so every later tile is bound to another texture unit than before.
    UiLabel& text = Ui::Label(Root, "Text", "A", {.size = 48, .color = Color::White}, At({0, 200}, {1000, 80}));
    std::vector<UiImage*> tiles;
    for (int i = 0; i < 20; ++i)
    {
        const SpritePtr sprite = Sprite::Create(Texture::Create(Bitmap(1, 1, Color32(Color::FromBytes(i + 1, 0, 0)))));
        tiles.push_back(&Ui::Image(Root, "Tile", {.sprite = sprite}, At({i * 40, 0}, {40, 40})));
    }
    // Inside tiles 0, 1, 8, 9 and 19, whose reds are one more than their numbers.
    const std::initializer_list<Vec2> points{{20, 20}, {60, 20}, {340, 20}, {380, 20}, {780, 20}};
    EXPECT_EQ(ColorsAt(points), "010000 020000 090000 0A0000 140000 ");

    text.SetText("A much longer text than before");
    EXPECT_EQ(ColorsAt(points), "010000 020000 090000 0A0000 140000 ");
    tiles[0]->SetSprite(tiles[1]->Sprite());
    EXPECT_EQ(ColorsAt(points), "020000 020000 090000 0A0000 140000 ");
    // A tile that turns fully transparent shows the background, while its neighbours keep their
    // textures.
    tiles[9]->SetColor(Color::White.WithAlpha(0));
    EXPECT_EQ(ColorsAt(points), "020000 020000 090000 000000 140000 ");

    // A graphic appears before the text and the tiles, and one goes from among them.
    Ui::Image(Root, "Band", {.color = Blue}, At({0, 100}, {1000, 40})).GetNode().SetSiblingIndex(1);
    // Tile 2 covered (100, 20), which has to turn black while the tiles after it stay as they
    // were.
    tiles[2]->GetNode().Destroy();
    EXPECT_EQ(ColorsAt({{20, 20}, {100, 20}, {340, 20}, {780, 20}, {500, 120}}), "020000 000000 090000 140000 0000FF ");
}

TEST_F(UiDrawing, AfterEachKindOfChangeTheItemsAreThoseOfACollectionAfresh)
{
    Node& list = Ui::Column(Root, "List", {.spacing = 20}, At({100, 100}, {600, 1400}));
    std::vector<Node*> rows;
    for (int i = 0; i < 5; ++i)
    {
        Node& row = Ui::Image(list, "Row", {.color = Green, .clip = true}, {.height = 200}).GetNode();
        Ui::Label(row, "Text", fmt::format("Row {}", i), {.size = 48},
                  Ui::Pinned(Anchor::TopLeft, {20, -20}, {300, 60}));
        Ui::Image(row, "Badge", {.color = Blue}, Ui::Pinned(Anchor::BottomRight, {-20, 20}, {80, 80}));
        rows.push_back(&row);
    }
    // Asking for the items brings the list up to date first, so this returns what the system keeps
    // after a change. The values are compared exactly, with no tolerance.
    const auto items = [] {
        std::vector<std::tuple<const Graphic*, Vec2, Vec2, Box2, float, bool, int, Vec2>> items;
        for (const UiSystem::Item& item : UiSystem::Get().Items())
            items.emplace_back(item.Graphic.Get(), item.ToScreen.Origin, item.ToScreen.X, item.Clip, item.Alpha,
                               item.BlocksInput, item.Sequence, item.EffectReach);
        return items;
    };
    const auto badge = [&](int row) -> Node& { return rows[row]->Child(1); };
    // The changes build on one another: the shadow added to a badge is moved and switched off by
    // later ones, and row 4, once destroyed, is not used again. Their order therefore matters.
    const std::function<void()> changes[] = {
        [&] { rows[1]->Child(0).Get<UiLabel>()->SetText("A text that is longer than the others"); },
        [&] { Ui::RectOf(rows[2]->Child(1)).SetPosition({-40, 40}); },
        [&] { rows[3]->Child(1).SetActive(false); },
        [&] { rows[3]->Child(1).SetActive(true); },
        [&] {
            auto& image = *badge(0).Get<UiImage>();
            image.SetEnabled(false);
            image.SetEnabled(true);
        },
        [&] { Ui::SetShadow(badge(2), Red, {0, -30}); },
        [&] { badge(2).Get<Shadow>()->SetOffset({10, -60}); },
        [&] { Ui::SetOutline(badge(2), Green, 4); },
        [&] { badge(2).Get<Shadow>()->SetEnabled(false); },
        [&] { rows[1]->Add<AlphaGroup>().SetAlpha(0.5f); },
        [&] { Ui::Image(*rows[0], "New", {.color = Red}, Ui::Pinned(Anchor::TopLeft, {0, 0}, {10, 10})); },
        [&] { rows[4]->Destroy(); },
        [&] { Ui::RectOf(list).SetPosition({0, -30}); },
    };
    // Collects the list once, so that the first change has a kept list to update.
    items();
    for (std::size_t i = 0; i < std::size(changes); ++i)
    {
        changes[i]();
        Step();
        // Has to be taken before `MarkDirty`, which makes the next call collect everything anew.
        const auto kept = items();
        UiSystem::Get().MarkDirty();
        EXPECT_EQ(kept, items()) << "after change " << i;
    }
}

TEST_F(UiDrawing, MipmappedPicturesShrinkToTheirAverage)
{
    // Odd sides on the way down, so that every level's size and content matters; a missing level draws black.
    const auto stripes = [](int x, int) { return x % 2 ? Color::White : Color::Black; };
    // The sides go 60, 30, 15, 7 and 36, 18, 9, 4. Drawn at 40 by 24 on a screen reduced to a
    // quarter, six texels fall on one pixel, so the smaller levels are what is sampled.
    const TexturePtr texture = Texture::Create(Bitmap::Generate(60, 36, stripes), {.Mipmaps = true});
    Ui::Picture(Root, "Stripes", texture, At({0, 0}, {40, 24}));
    const Bitmap picture = CaptureWorld(1080 / 4);
    // Black and white stripes of equal width average to about 128, and the next check makes sure
    // that the result is grey.
    EXPECT_NEAR(picture.At(5, 3).R, 128, 12);
    EXPECT_EQ(picture.At(5, 3).R, picture.At(5, 3).B);
}

TEST_F(UiDrawing, AnOpaqueCoverSkipsOnlyWhatItHides)
{
    // One clear texel of four is enough: a picture with any hole may not count as a cover.
    const auto holed = [](int x, int y) { return x + y == 0 ? Color::Clear : Green; };
    const struct
    {
        std::string_view Name;
        std::function<void(UiImage&)> Change;
        bool Hides;
        bool ShowsRed;
    } cases[] = {
        {"opaque", [](UiImage&) {}, true, false},
        {"translucent", [](UiImage& cover) { cover.SetColor(Green.WithAlpha(0.99f)); }, false, true},
        {"holed picture",
         [&holed](UiImage& cover) { cover.SetSprite(Sprite::Create(Texture::Create(Bitmap::Generate(2, 2, holed)))); },
         false, true},
        // These two still hide the red square, but not the whole screen.
        {"turned",
         [](UiImage& cover) {
             cover.Rect().SetRotation(1);
             cover.Rect().SetScale(1.5f);
         },
         false, false},
        {"short", [](UiImage& cover) { cover.Rect().SetScale({1, 0.95f}); }, false, false},
    };
    Ui::Image(Root, "Beneath", {.color = Red}, At({100, 100}, {100, 100}));
    for (const auto& test : cases)
    {
        UiImage& cover = Ui::Image(Root, "Cover", {.color = Green});
        test.Change(cover);
        const Bitmap picture = CaptureWorld(1080 / 4);
        // Two triangles are one quad, the cover alone: the background and the red square have been
        // left out of the drawing.
        EXPECT_EQ(DrawStats::Current().Triangles == 2, test.Hides) << test.Name;
        EXPECT_EQ(picture.At(150 / 4, 150 / 4).R > 0, test.ShowsRed) << test.Name;
        // The next case needs the screen without this cover, and the step lets its removal take
        // effect.
        cover.GetNode().Destroy();
        Step();
    }
}

TEST_F(UiDrawing, ACoverDrawsWhatItHidesWhileAskedAndLooksTheSame)
{
    Ui::Image(Root, "Beneath", {.color = Red}, At({100, 100}, {100, 100}));
    Ui::Image(Root, "Cover", {.color = Green});
    const Bitmap hidden = CaptureWorld(1080 / 4);
    // Makes sure that the cover does hide something, since the comparison below would prove
    // nothing otherwise.
    ASSERT_EQ(DrawStats::Current().Triangles, 2);

    UiSystem::Get().SetDrawingBeneathCover(true);
    // Twice, so that a picture drawn from the kept list is checked as well as the first one after
    // the switch.
    for (int picture = 0; picture < 2; ++picture)
    {
        const Bitmap drawnBeneath = CaptureWorld(1080 / 4);
        // Background, red square and cover, at two triangles each.
        EXPECT_EQ(DrawStats::Current().Triangles, 6);
        EXPECT_TRUE(std::ranges::equal(drawnBeneath.Pixels(), hidden.Pixels()));
    }

    UiSystem::Get().SetDrawingBeneathCover(false);
    CaptureWorld(1080 / 4);
    EXPECT_EQ(DrawStats::Current().Triangles, 2);
}

TEST_F(UiDrawing, WhatACoverHidesIsMeshedOnlyOnceDrawnBeneathItOrUncovered)
{
    auto& beneath = Ui::Box(Root, "Beneath", At({100, 100}, {100, 100})).Add<Counting>();
    Node& cover = Ui::Image(Root, "Cover", {.color = Green}).GetNode();
    CaptureWorld(1080 / 4);
    EXPECT_EQ(beneath.Meshes, 0);

    UiSystem::Get().SetDrawingBeneathCover(true);
    CaptureWorld(1080 / 4);
    EXPECT_EQ(beneath.Meshes, 1);
    UiSystem::Get().SetDrawingBeneathCover(false);

    // The size changes while the cover hides the graphic, so its mesh is out of date but must not
    // be built yet. That is put off until the cover is gone.
    Ui::RectOf(beneath.GetNode()).SetSize({120, 120});
    CaptureWorld(1080 / 4);
    EXPECT_EQ(beneath.Meshes, 1);
    cover.Destroy();
    Step();
    EXPECT_EQ(ColorsAt({{150, 150}}), "FF0000 ");
    // Built once beneath the cover on request and once when uncovered, at the new size; the change
    // in between cost nothing.
    EXPECT_EQ(beneath.Meshes, 2);
}

TEST_F(UiDrawing, WhatLiesOutsideItsClipIsNotMeshedUntilItComesIn)
{
    Node& viewport = Ui::Image(Root, "Viewport", {.color = Blue, .clip = true}, At({200, 200}, {200, 200})).GetNode();
    // Starts 300 above the viewport's lower edge, at 500, while the viewport ends at 400.
    Node& row = Ui::Box(viewport, "Row", Ui::Pinned(Anchor::BottomLeft, {0, 300}, {200, 40}));
    auto& below = Ui::Box(row, "Shadowed").Add<Counting>();
    auto& unknown = Ui::Box(viewport, "Unknown", Ui::Pinned(Anchor::BottomLeft, {0, -300}, {200, 40})).Add<Counting>();
    unknown.HasReach = false;
    UiSystem::Get().DrawList();
    EXPECT_EQ(below.Meshes, 0);
    // Just as far outside, but with no known reach it has to be meshed to find out.
    EXPECT_EQ(unknown.Meshes, 1);

    // Its shadow alone reaches into the viewport.
    Ui::SetShadow(row.Child(0), Green, {0, -120});
    Ui::RectOf(row).SetPosition({0, 210});
    // The row now spans 410 to 450, still above the viewport. Its shadow, 120 lower, spans 290 to
    // 330 and covers (300, 300).
    EXPECT_EQ(ColorsAt({{300, 210}, {300, 300}}), "0000FF 00FF00 ");
    EXPECT_EQ(below.Meshes, 1);

    // With its shadow out of the viewport the row moves a little; then the shadow alone reaches in again.
    Shadow& shadow = *row.Child(0).Get<Shadow>();
    shadow.SetOffset({0, -5});
    Ui::RectOf(row).SetPosition({0, 212});
    // Neither part reaches below 400 now: the row begins at 412 and its shadow at 407.
    EXPECT_EQ(ColorsAt({{300, 300}, {300, 390}}), "0000FF 0000FF ");
    // The row moved by 2 while nothing of it was visible. The shadow that returns must be drawn
    // for the new place, from a mesh that was kept.
    shadow.SetOffset({0, -120});
    EXPECT_EQ(ColorsAt({{300, 300}, {300, 390}}), "00FF00 0000FF ");
}

TEST_F(UiDrawing, AScrolledListLooksAndHitsAsIfCollectedAfresh)
{
    // Rows with round clips, a clip inside a clip, a shadow and a text; the last row lies far below at first.
    ScrollView& list = Ui::Scroll(Root, "List", {.spacing = 20}, At({100, 100}, {600, 700}));
    // The rows and the gaps between them add up to 7 * 240 + 900 + 7 * 20 = 2720, much more than
    // the 700 in view.
    for (int i = 0; i < 8; ++i)
    {
        UiImage& row = Ui::Image(list.Content(), fmt::format("Row{}", i), {.color = i % 2 ? Red : Green, .clip = true},
                                 {.height = i == 7 ? 900.0f : 240.0f});
        row.GetNode().Get<RectClip>()->SetCornerRadius(40);
        Node& inner = Ui::Image(row.GetNode(), "Inner", {.color = Blue, .clip = true},
                                Ui::Pinned(Anchor::TopLeft, {20, -20}, {300, 120}))
                          .GetNode();
        // Reaches 450 across in a box of 300, so the inner clip has something to cut while the
        // row's round clip applies as well.
        Ui::Image(inner, "Spill", {.color = Color::White}, Ui::Pinned(Anchor::TopLeft, {250, 0}, {200, 60}));
        Ui::SetShadow(inner, Color::Black, {8, -8});
        Ui::Label(row.GetNode(), "Text", fmt::format("Row {}", i), {.size = 48, .color = Color::White},
                  Ui::Pinned(Anchor::BottomRight, {-20, 20}, {200, 60}));
    }
    const auto places = [] {
        std::vector<std::array<float, 12>> places;
        for (const UiSystem::Item& item : UiSystem::Get().Items())
            places.push_back({item.ToScreen.Origin.x, item.ToScreen.Origin.y, item.Clip.Min.x, item.Clip.Min.y,
                              item.Clip.Max.x, item.Clip.Max.y, item.Corners.Box.Min.x, item.Corners.Box.Min.y,
                              item.Corners.Box.Max.x, item.Corners.Box.Max.y, item.Corners.Radius,
                              float(item.Sequence)});
        return places;
    };
    // Shifting a kept place adds up rounding that a new collection does not have, hence the
    // tolerance of 0.01. The pictures themselves are compared exactly.
    const auto near = [](const std::vector<std::array<float, 12>>& a, const std::vector<std::array<float, 12>>& b) {
        return a.size() == b.size() && std::ranges::equal(a, b, [](const auto& x, const auto& y) {
                   return std::ranges::equal(x, y, [](float p, float q) { return std::abs(p - q) < 0.01f; });
               });
    };
    // Collects and draws the list once, so that the first step has something to shift.
    CaptureWorld(1080 / 4);
    // Tiny steps that leave the same rows in view, large ones that bring in others, and steps
    // back. They add up to 1799 at the farthest.
    for (const float step : {1.0f, 1.0f, 37.0f, 260.0f, 1500.0f, -3.0f, -900.0f})
    {
        list.SetOffset(list.Offset() + step);
        // Read before the picture and before `MarkDirty`, so that it holds the places that
        // scrolling has shifted.
        const auto shifted = places();
        const Bitmap picture = CaptureWorld(1080 / 4);
        UiSystem::Get().MarkDirty();
        EXPECT_TRUE(near(shifted, places())) << "after a step of " << step;
        const Bitmap fresh = CaptureWorld(1080 / 4);
        EXPECT_TRUE(std::ranges::equal(picture.Pixels(), fresh.Pixels(),
                                       [](Color32 a, Color32 b) { return a.R == b.R && a.G == b.G && a.B == b.B; }))
            << "after a step of " << step;
    }
}

TEST_F(UiDrawing, AChangeOnAKeptScreenMeshesOnlyWhatItChangedAndLooksAsIfBuiltWithIt)
{
    // Cards in a scrolled list, the last two below its end; each has a text and a badge that counts its meshes.
    struct Cards
    {
        Node* List;
        std::vector<UiLabel*> Texts;
        std::vector<Counting*> Badges;
    };
    // With `changed` at -1 no card matches, and the text and colour are not used. With a card's
    // number the same list is built as if the change had always been there.
    const auto build = [this](int changed, std::string_view text, Color color) {
        ScrollView& scroll = Ui::Scroll(Root, "List", {.spacing = 20}, At({100, 100}, {600, 600}));
        Cards cards{&scroll.GetNode(), {}, {}};
        for (int i = 0; i < 6; ++i)
        {
            Node& card = Ui::Image(scroll.Content(), "Card", {.color = Blue}).GetNode();
            // The card takes its height from its contents, so a text that wraps makes the card
            // grow and pushes down those below it.
            Ui::MakeColumn(card, {.spacing = 10, .padding = 10});
            cards.Badges.push_back(&Ui::Box(card, "Badge", {.height = 60}).Add<Counting>());
            cards.Texts.push_back(&Ui::Label(card, "Text", i == changed ? std::string(text) : fmt::format("Card {}", i),
                                             {.size = 48, .color = Color::White}));
            if (i == changed)
                cards.Badges.back()->SetColor(color);
        }
        return cards;
    };
    const auto isAlike = [](const Bitmap& a, const Bitmap& b) {
        return std::ranges::equal(a.Pixels(), b.Pixels(),
                                  [](Color32 p, Color32 q) { return p.R == q.R && p.G == q.G && p.B == q.B; });
    };
    const std::string tall = "A text far too long for one line, so that its card grows and moves those below";
    const struct
    {
        int Card;
        std::string Text;
        // 1 for card 1, which is in view; 0 for cards 4 and 5, which lie below the end of the list
        // and are not meshed even after a change.
        int Meshes; ///< Of its badge, whose colour changes too, after the first; no other badge is meshed again.
    } cases[] = {{1, "Card 9", 1}, {1, tall, 1}, {5, tall, 0}, {4, "Card 8", 0}};
    for (const auto& change : cases)
    {
        const Cards kept = build(-1, {}, {});
        CaptureWorld(1080 / 4);
        kept.Texts[change.Card]->SetText(change.Text);
        kept.Badges[change.Card]->SetColor(Green);
        const Bitmap changed = CaptureWorld(1080 / 4);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(kept.Badges[i]->Meshes, (i < 4 ? 1 : 0) + (i == change.Card ? change.Meshes : 0))
                << change.Text << ", badge " << i;
        // Removed before the second list is built in the same place, which would otherwise be
        // drawn over it.
        kept.List->Destroy();

        const Cards fresh = build(change.Card, change.Text, Green);
        EXPECT_TRUE(isAlike(changed, CaptureWorld(1080 / 4))) << change.Text << " in card " << change.Card;
        fresh.List->Destroy();
    }
}

TEST_F(UiDrawing, RoundsOfChangesOnAScreenRebuiltInPlaceLookAsIfEachWereBuiltAfresh)
{
    // Rows of a picture and a text in a scrolled list, over a cover that comes and goes. The rounds follow one another
    // on one screen, so that what each leaves in the list meets the next: texts that grow and shrink before kept rows,
    // a row dropped, a cover that empties the list before the kept rows that it lies beneath, scrolls that move kept
    // rows where they lie, a text or a picture changed in the room that it took, badges that change places. Without the
    // black background, which would hide the whole screen and so keep nothing.
    Root.FindChild("Background")->DestroyNow();
    struct Look
    {
        std::vector<std::string> Texts{"Row 0", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5"};
        bool IsCovered = false;
        int Dropped = -1;
        float Offset = 0;
        float Alpha = 1;        ///< Of the second row's picture, whose shadow then draws its interior too.
        bool IsSwapped = false; ///< Two badges beside the list change places in the order of drawing.
        bool IsByHand = false;  ///< Scrolled, or its badges reordered, by hand rather than rebuilt.
    };
    // Six textures with different reds, so a row or badge drawn with another's texture shows in
    // the picture.
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 6; ++i)
        sprites.push_back(Sprite::Create(Texture::Create(Bitmap(3, 3, Color32(Color::FromBytes(40 * i, 90, 0)))),
                                         SpriteBorder::All(1)));
    const auto list = [](Node& screen) { return screen.FindChild("List")->Get<ScrollView>(); };
    const auto build = [&](Node& screen, const Look& look) {
        // The node stays and its contents are made anew, so the system meets new graphics that
        // look like the old ones in the same places.
        screen.DestroyChildren();
        if (look.IsCovered)
            Ui::Image(screen, "Cover", {.color = Blue});
        ScrollView& scroll = Ui::Scroll(screen, "List", {.spacing = 20}, At({100, 100}, {700, 600}));
        for (int i = 0; i < 6; ++i)
            if (i != look.Dropped)
            {
                const Color color = Color::White.WithAlpha(i == 1 ? look.Alpha : 1);
                UiImage& row = Ui::Image(scroll.Content(), fmt::format("Row{}", i),
                                         {.sprite = sprites[i], .color = color}, {.height = 160});
                Ui::SetShadow(row, Red, {0, -10});
                Ui::Label(row.GetNode(), "Text", look.Texts[i], {.size = 48, .color = Color::White},
                          Ui::Fill({10, 10, 10, 10}));
            }
        for (int at = 0; at < 2; ++at)
        {
            // The place on screen follows the badge's number and not its turn. Swapping changes
            // the order of drawing alone, and since the two do not overlap, the picture stays the
            // same.
            const int badge = look.IsSwapped ? 1 - at : at;
            Ui::SetShadow(Ui::Image(screen, fmt::format("Badge{}", badge), {.sprite = sprites[badge]},
                                    At({100 + 400 * badge, 800}, {200, 100})),
                          Green, {0, -10});
        }
        scroll.SetOffset(look.Offset);
    };
    const std::string longer = "A text that takes far more room";
    std::vector<Look> looks(1);
    const auto next = [&looks](const std::function<void(Look&)>& change) {
        looks.push_back(looks.back());
        // How a look is reached belongs to one round, while everything else carries over from the
        // look before.
        looks.back().IsByHand = false;
        change(looks.back());
    };
    next([&](Look& look) { look.Texts[1] = longer; });
    next([](Look& look) { look.Offset = 120, look.IsByHand = true; });
    next([](Look& look) { look.Offset = 150, look.IsByHand = true; });
    next([](Look& look) { look.Texts[2] = "Row 2 anew"; });
    next([](Look& look) { look.Texts[4] = "Row 4 now"; });
    next([](Look& look) { look.Offset = 90, look.IsByHand = true; });
    next([&](Look& look) { look.Texts[1] = "Row 1", look.Texts[3] = longer; });
    // Grows the first row's text, so everything drawn after it has to move in the list.
    next([&](Look& look) { look.Texts[0] = longer; });
    next([](Look& look) { look.IsCovered = true; });
    next([](Look& look) { look.IsCovered = false, look.Texts[4] = "Row 4 again"; });
    next([](Look& look) { look.Dropped = 2; });
    next([](Look& look) { look.Offset = 40, look.IsByHand = true; });
    next([](Look& look) { look.Texts[5] = "Row 5 at last"; });
    next([](Look& look) { look.Texts[5] = "Row 6 at last"; });
    next([](Look& look) { look.Alpha = 0.5f; });
    next([](Look& look) { look.Alpha = 1; });
    next([](Look& look) { look.IsSwapped = true, look.IsByHand = true; });
    // The badges are still swapped here, now because `build` creates them in that order rather
    // than by hand.
    next([](Look& look) { look.Texts[0] = "Row 0"; });

    // The expected pictures are all taken first, each from a screen of its own that is gone before
    // the next, so nothing is carried from one to another.
    std::vector<Bitmap> fresh;
    for (const Look& look : looks)
    {
        Node& screen = Ui::Box(Root, "Fresh");
        build(screen, look);
        fresh.push_back(CaptureWorld(1080 / 4));
        screen.Destroy();
        Step();
    }
    Node& screen = Ui::Box(Root, "Screen");
    for (std::size_t round = 0; round < looks.size(); ++round)
    {
        // The first look is not by hand, so the screen has been built by the time `list` looks for
        // its scroll view.
        if (const Look& look = looks[round]; look.IsByHand)
        {
            list(screen)->SetOffset(look.Offset);
            // Taking the index of the first badge puts the second one before it, which is the
            // order that `build` gives a swapped look.
            if (look.IsSwapped)
                screen.FindChild("Badge1")->SetSiblingIndex(screen.FindChild("Badge0")->SiblingIndex());
        }
        else
            build(screen, looks[round]);
        Step();
        EXPECT_TRUE(std::ranges::equal(CaptureWorld(1080 / 4).Pixels(), fresh[round].Pixels())) << "round " << round;
    }
}

TEST_F(UiDrawing, ATextThatSpillsOutOfItsBoxStillShowsInTheClip)
{
    // The viewport ends at 400 and the text's box starts at 410, so going by the box alone the
    // text would be left out.
    Node& viewport = Ui::Image(Root, "Viewport", {.color = Blue, .clip = true}, At({200, 200}, {200, 200})).GetNode();
    // Above the viewport, and too small for the text, which spills out of it on both sides.
    Ui::Label(viewport, "Spilling", "MMM\nMMM\nMMM\nMMM\nMMM\nMMM", {.size = 60, .color = Red},
              Ui::Pinned(Anchor::BottomLeft, {0, 210}, {200, 10}));
    constexpr int Reduction = 4;
    const Bitmap picture = CaptureWorld(1080 / Reduction);
    int red = 0;
    // Counts over the viewport's own 50 by 50 pixels, so that red outside the clip is not taken
    // for success. The background's blue adds nothing to the red channel.
    for (int y = 200 / Reduction; y < 400 / Reduction; ++y)
        for (int x = 200 / Reduction; x < 400 / Reduction; ++x)
            red += picture.At(x, y).R > 128 ? 1 : 0;
    EXPECT_GT(red, 100);
}

TEST_F(UiDrawing, ParticlesAreEmittedUpToTheirLimitAndShow)
{
    // All particles have a size of 100, so one in the middle of the box reaches 50 from (200,
    // 200), and the point 60 away stays black.
    auto& motes = Ui::Box(Root, "Motes", At({0, 0}, {400, 400}))
                      .Add<UiParticles>(UiParticleSettings{.MinSize = 100, .MaxSize = 100, .MaxCount = 3});
    // Time has to pass for particles to appear; a second is enough to reach the limit of three,
    // which must then hold.
    RunFor(1);
    EXPECT_EQ(motes.Count(), 3);
    EXPECT_EQ(ColorsAt({{200, 200}, {260, 200}}), "FFFFFF 000000 ");
}
} // namespace
} // namespace Testing
