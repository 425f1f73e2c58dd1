/*
 * Draws small scenes into a picture of 200 by 200 pixels and compares the colours at chosen points
 * and the number of draw calls. The tests of mesh data build meshes by hand and check index
 * widths, vertex kinds, merging and bounds without drawing. In the scene tests Add or AddMesh
 * places a shape on Stage, Draw resets the counters and captures the picture through Eye, and At
 * reads a point given in metres. Draw doesn't step the world, so what needs time, such as freeing
 * a destroyed node, needs a Step or RunFor before it.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Frame.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/RenderBatch.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

// Colours match if no channel is more than 4 of 255 away, which leaves room for rounding and
// blending; a failure prints the actual values.
MATCHER_P(Looks, color, "")
{
    const Color32 expected = color;
    *result_listener << fmt::format("is ({}, {}, {}, {})", arg.R, arg.G, arg.B, arg.A);
    return std::max({std::abs(arg.R - expected.R), std::abs(arg.G - expected.G), std::abs(arg.B - expected.B),
                     std::abs(arg.A - expected.A)}) <= 4;
}

/// A camera far out on -z that sees 10 by 10 metres around the origin, at 20 pixels to the metre.
class SceneDrawing : public WorldTest
{
protected:
    SceneDrawing()
    {
        Eye.GetNode().SetPosition({0, 0, -50});
        // The tangent of half the angle is 0.1, so at 50 metres the camera sees 5 metres up and
        // down; 200 pixels for 10 metres makes 20 to the metre.
        Eye.FieldOfView = 2 * std::atan(0.1f) * RadToDeg;
        Eye.Background = Color::Black;
    }

    void Draw()
    {
        DrawStats::Current() = {};
        Picture = Eye.Capture(200, 200);
    }
    // Right for points at z = 0, from -5 up to just under 5: x = 3 is column 160, while 5 would be
    // column 200, outside the picture.
    Color32 At(float x, float y) const { return Picture.At(int(100 + 20 * x), int(100 + 20 * y)); }

    static MaterialPtr Plain(Color color) { return Material::Create(ShaderNames::UnlitColor, color); }
    MeshRenderer& Add(Primitive shape, MaterialPtr material, const LocalTransform& transform = {})
    {
        return *AddPrimitive(Stage, "Shape", shape, std::move(material), transform).Get<MeshRenderer>();
    }

    Node& Stage = Node::Create("Stage");
    Camera& Eye = Node::Create("Eye").Add<Camera>();
    Bitmap Picture;
};

TEST_F(SceneDrawing, ShowsTheOutsideOfEveryPrimitiveEvenWhenMirrored)
{
    Node::Create("Sun").Add<Light>();
    auto& settings = RenderSettings::Current();
    // With ambient light off, the sun alone lights the shapes, so an inside face or a normal
    // turned the wrong way comes out dark.
    settings.AmbientSky = settings.AmbientEquator = settings.AmbientGround = Color::Black;
    for (const auto shape : {Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder, Primitive::Cube,
                             Primitive::Quad, Primitive::SoftCylinder})
        for (const float mirror : {1.0f, -1.0f})
        {
            // A negative scale reverses the winding of the triangles, which would show the inside
            // if it weren't allowed for. Scaled to 3, the shapes reach 1.5 metres to the side, so
            // 1.7 is background.
            auto& renderer = Add(shape, Material::Lit(Red), {.Scale = {3 * mirror, 3, 3}});
            Draw();
            EXPECT_GT(At(0, 0).R, 100) << int(shape);
            EXPECT_THAT(At(1.7f, 0), Looks(Color::Black));
            renderer.GetNode().Destroy();
        }
}

TEST_F(SceneDrawing, BlendsFarToNearUnlessAQueueSaysOtherwise)
{
    const auto near = Material::Unlit(Red.WithAlpha(0.5f));
    // The camera looks along +z, so -2 is the nearest. Drawn last, half red over green gives (0.5,
    // 0.5, 0), and green hides the blue behind it.
    Add(Primitive::Quad, near, {{0, 0, -2}});
    Add(Primitive::Quad, Material::Unlit(Green));
    Add(Primitive::Quad, Plain(Blue), {{0, 0, 2}, Vec3(4)});
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Color{0.5f, 0.5f, 0}));

    // A lower queue goes first whatever the distance: the red is drawn before the green, which
    // then covers it.
    near->RenderQueue = RenderQueues::Transparent - 1;
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Green));
}

TEST_F(SceneDrawing, SkipsWhatIsDisabledMaskedOrOutOfView)
{
    // Five cubes, five reasons to be skipped: disabled, on an inactive node, on a layer the mask
    // leaves out, at x = 8 outside the 5 metres in view, and at z = -60 behind the camera at -50.
    Add(Primitive::Cube, Plain(Red)).SetEnabled(false);
    Add(Primitive::Cube, Plain(Red)).GetNode().SetActive(false);
    Add(Primitive::Cube, Plain(Red)).GetNode().SetLayer(Layers::UI);
    Add(Primitive::Cube, Plain(Red), {{8, 0, 0}});
    Add(Primitive::Cube, Plain(Red), {{0, 0, -60}});
    Eye.CullingMask = Layers::Mask(Layers::Default);
    Draw();
    EXPECT_EQ(DrawStats::Current().DrawCalls, 0);
}

TEST_F(SceneDrawing, KeepsOverridesAndOwnMaterialsToOneRenderer)
{
    const auto shared = Plain(Red);
    // The override colours this renderer while the shared material stays red, as the second cube
    // shows.
    Add(Primitive::Cube, shared, {{-2, 0, 0}}).Overrides.SetColor("_BaseColor", Green);
    Add(Primitive::Cube, shared);
    Add(Primitive::Cube, shared, {{2, 0, 0}}).OwnMaterial().SetColor(Blue);
    Add(Primitive::Cube, nullptr, {{4, 0, 0}});
    Draw();
    EXPECT_THAT(At(-2, 0), Looks(Green));
    EXPECT_THAT(At(0, 0), Looks(Red));
    EXPECT_THAT(At(2, 0), Looks(Blue));
    EXPECT_THAT(At(4, 0), Looks(Color{1, 0, 1}));
}

TEST_F(SceneDrawing, EmitsOnlyWithTheKeyword)
{
    const auto material = Material::Lit(Color::Black);
    // The colour alone has no effect: the shader adds it once the keyword is on.
    material->SetColor("_EmissionColor", Green);
    Add(Primitive::Cube, material);
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Color::Black));
    material->SetKeyword("_EMISSION", true);
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Green));
}

TEST_F(SceneDrawing, OutlinesStretchedShapesEvenly)
{
    const auto material = Material::Toon(Red, 0.5f);
    material->SetColor("_OutlineColor", Green);
    for (const auto shape : {Primitive::Sphere, Primitive::Cylinder, Primitive::Cube})
    {
        // A cylinder is 2 high at scale 1, so 0.5 gives all three shapes a height of 1, and their
        // edges lie at x = 3 and y = 0.5.
        auto& renderer = Add(shape, material, {.Scale = {6, shape == Primitive::Cylinder ? 0.5f : 1, 0.4f}});
        Draw();
        for (const Vec2& edge : {Vec2(3, 0), Vec2(0, 0.5f)})
        {
            // The outline is 0.5 wide: 0.35 past the edge is inside it and 0.65 is outside, and
            // both hold along x and y although the shape is stretched 6 to 1.
            const Vec2 inside = edge + 0.35f * Normalized(edge), outside = edge + 0.65f * Normalized(edge);
            EXPECT_THAT(At(inside.x, inside.y), Looks(Green)) << int(shape);
            EXPECT_THAT(At(outside.x, outside.y), Looks(Color::Black)) << int(shape);
        }
        EXPECT_GT(At(0, 0).R, 150);
        renderer.GetNode().Destroy();
    }
}

TEST_F(SceneDrawing, BatchesManyMaterialsAndManyBuildingsAndFadesOneAlone)
{
    const auto walls = Material::Create("PibboGo/BuildingCartoon", Red);
    ASSERT_EQ(walls->Shader().Name, "ZuviQuest/StylizedBuilding");
    Node* last = nullptr;
    for (int i = 0; i < 80; ++i)
    {
        const float x = -4 + 0.1f * i;
        // 80 hues give 80 materials here, and Mesh::Create below gives 80 separate meshes, so the
        // 3 draw calls can't rest on shared ones.
        Add(Primitive::Sphere, Material::Toon(Color::FromHsv({i / 80.0f, 1, 1})), {{x, 3, 0}});
        last = &AddMesh(Stage, "Building", Mesh::Create(PrimitiveMesh(Primitive::Cube)->Data()), walls, {{x, -3, 0}});
    }
    // The last building moves to the middle, away from the row, so that its colour can be read
    // alone.
    last->SetPosition({});
    Draw();
    EXPECT_EQ(DrawStats::Current().DrawCalls, 3);
    const Color32 opaque = At(0, 0);
    EXPECT_GT(opaque.R, 100);

    // A fade of 0.25 leaves a quarter of its red over the black background, while its neighbours,
    // which share the material, keep theirs.
    last->Get<Renderer>()->Overrides.SetFloat("_OcclusionFade", 0.25f);
    Draw();
    EXPECT_NEAR(At(0, 0).R, opaque.R / 4, 3);
    EXPECT_GT(At(0, -3).R, 90); // still lit red: its shading differs a little between rasterisers
}

TEST_F(SceneDrawing, FogsByDistance)
{
    Add(Primitive::Quad, Material::Lit(Color::Black));
    auto& settings = RenderSettings::Current();
    // At a distance of 50 the density makes 50 × 0.02 = 1, so 1 - 1/e, about 0.63, of the colour
    // is fog. The linear fog below gives (50 - 40) / (80 - 40) = 0.25. The black quad adds nothing
    // of its own.
    settings = {.Fog = true, .FogColor = Blue, .FogDensity = 0.02f, .FogStart = 40, .FogEnd = 80};
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Color{0, 0, 1 - std::exp(-1.0f)}));
    settings.FogMode = FogMode::Linear;
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Color{0, 0, 0.25f}));
}

TEST_F(SceneDrawing, ShowsTheSkyOnScreenButLeavesASecondCamerasTargetTransparent)
{
    const auto sky = RenderSettings::Current().Skybox = Material::Create(ShaderNames::Sky);
    sky->SetColor("_HorizonColor", Green);
    // 100 metres to the side, the quad and the second camera are out of Eye's sight.
    Add(Primitive::Quad, Material::Unlit(Red.WithAlpha(0.5f)), {{100, 0, 1}, Vec3(0.5f)});
    auto& second = Node::Create("Second").SetPosition({100, 0, 0}).Add<Camera>();
    second.Background = Color::Clear;
    second.Target = RenderTarget::Create(32, 32);

    EXPECT_THAT(CaptureWorld(90).At(45, 20), Looks(Green));
    EXPECT_EQ(Camera::Main(), &Eye);
    // Over a clear background the half transparent red keeps its own colour and its alpha of 0.5,
    // rather than being darkened by the blend.
    EXPECT_THAT(second.Target->ReadPixels().At(16, 16), Looks(Red.WithAlpha(0.5f)));
    EXPECT_THAT(second.Target->ReadPixels().At(1, 1), Looks(Color::Clear));
}

TEST_F(SceneDrawing, ProjectsWhereItDraws)
{
    // A slanted view and a target that isn't square would show a mix-up of axes or of width and
    // height, which the fixture's straight view could hide.
    Eye.GetNode().SetPosition({20, 30, -40}).LookAt({});
    Eye.Target = RenderTarget::Create(120, 200);
    const Vec3 place(1.5f, 2, -1);
    Add(Primitive::Sphere, Plain(Red), {place, Vec3(0.4f)});
    Eye.Render();

    const Vec3 point = Eye.WorldToScreenPoint(place);
    EXPECT_THAT(Eye.Target->ReadPixels().At(int(point.x), int(point.y)), Looks(Red));
    EXPECT_LT(Distance(Eye.ViewportToWorldPoint(Eye.WorldToViewportPoint(place)), place), 0.001f);
    const Ray ray = Eye.ScreenPointToRay(point);
    EXPECT_LT(Distance(ray.At(Distance(ray.Origin, place)), place), 0.001f);
    // Twice as far out on the line from the origin through the camera, this point lies behind it,
    // which a negative z tells.
    EXPECT_LT(Eye.WorldToViewportPoint({40, 60, -80}).z, 0);
}

TEST_F(SceneDrawing, DeformsOneRendererOfASharedMesh)
{
    MeshData data = PrimitiveMesh(Primitive::Quad)->Data();
    // The shape lifts all four corners by 4; at weight 50 it is applied by half, so the red quad
    // is drawn at y = 2.
    data.BlendShapes = {{"Rise", std::vector(4, Vec3(0, 4, 0))}};
    const auto mesh = Mesh::Create(data);
    auto& moved = *AddMesh(Stage, "Moved", mesh, Plain(Red)).Get<MeshRenderer>();
    AddMesh(Stage, "Still", mesh, Plain(Green));
    moved.SetBlendShapeWeight(moved.BlendShapeIndex("Rise"), 50);
    Draw();
    EXPECT_THAT(At(0, 2), Looks(Red));
    EXPECT_THAT(At(0, 0), Looks(Green));

    data.Indices.back() = 4;
    EXPECT_THROW(Mesh::Create(data), std::invalid_argument);
}

TEST_F(SceneDrawing, RoundsALinesBendsAndEndsAndBlendsItsColours)
{
    auto& line = Stage.Add<LineRenderer>(
        Plain(Color::White),
        RibbonStyle{.WidthMultiplier = 2, .StartColor = Red, .EndColor = Blue, .CornerVertices = 3, .CapVertices = 3});
    // The double point is a stretch of no length, which must not spoil the bend. Of the 12 metres,
    // the bends lie at 3 and 9, so the colours there are a quarter and three quarters of the way
    // from red to blue.
    line.Points = {{-3, -3, 0}, {0, -3, 0}, {0, -3, 0}, {0, 3, 0}, {3, 3, 0}};
    for (const auto alignment : {LineAlignment::Flat, LineAlignment::FacingCamera})
    {
        line.Alignment = alignment;
        Draw();
        EXPECT_THAT(At(-3.7f, -3), Looks(Red));
        EXPECT_THAT(At(3.7f, 3), Looks(Blue));
        // Half the width is 1. This point is 0.85 from the corner and inside the rounding; (0.9,
        // -3.9) is 1.27 away, and a square corner would cover it.
        EXPECT_THAT(At(0.6f, -3.6f), Looks(Color{0.75f, 0, 0.25f}));
        EXPECT_THAT(At(-0.6f, 3.6f), Looks(Color{0.25f, 0, 0.75f}));
        EXPECT_THAT(At(0.9f, -3.9f), Looks(Color::Black));
    }
}

TEST_F(SceneDrawing, TrailsOnlyTheRecentWay)
{
    // The trail lasts half a second. At 60 frames to the second the node covers 8 metres a second
    // and ends at x = 4, so the trail reaches back to 0.
    Stage.Add<TrailRenderer>(Plain(Green), 0.5f);
    for (int frame = 0; frame <= 60; ++frame)
    {
        Stage.SetPosition({-4 + 8 * frame / 60.0f, 0, 0});
        Step();
    }
    Draw();
    EXPECT_THAT(At(1, 0), Looks(Green));
    EXPECT_THAT(At(-1, 0), Looks(Color::Black));
}

TEST_F(SceneDrawing, RainsAtItsRateInOneCallAndRunsDryWhenStopped)
{
    auto& rain = Stage.SetPosition({0, 4, 0}).Add<ParticleSystem>(Material::Unlit(Blue),
                                                                  ParticleSettings{.PlaysOnAwake = false,
                                                                                   .PerSecond = 2000,
                                                                                   .MaxParticles = 1500,
                                                                                   .StartLifetime = 1,
                                                                                   .StartSize = 0.2f,
                                                                                   .Velocity = {0, -8, 0},
                                                                                   .Billboard = Billboard::Stretched});
    RunFor(0.2);
    EXPECT_EQ(rain.ParticleCount(), 0);
    // 2,000 a second for half a second makes 1,000, and at 8 metres a second the first drops have
    // come from y = 4 down to 0: hence blue at 2 and black at -2.
    rain.Simulate(0.5f);
    EXPECT_NEAR(rain.ParticleCount(), 1000, 1);
    Draw();
    EXPECT_EQ(DrawStats::Current().DrawCalls, 1);
    EXPECT_THAT(At(0, 2), Looks(Blue));
    EXPECT_THAT(At(0, -2), Looks(Color::Black));

    rain.Play();
    // Another 800 would make 1,800, but the limit is 1,500. No drop is older than 0.9 of its 1
    // second yet, so none has run out.
    RunFor(0.4);
    EXPECT_EQ(rain.ParticleCount(), 1500);
    rain.Stop();
    RunFor(1.1);
    EXPECT_EQ(rain.ParticleCount(), 0);
}

TEST_F(SceneDrawing, DrawsSeeThroughThingsThatFollowEachOtherInOneCallFarToNear)
{
    // Labels from near on the left to far on the right, the way a street of markers looks.
    for (int i = 0; i < 9; ++i)
        Stage.AddChild("Label")
            .SetLocalPosition({-4 + float(i), 0, float(i)})
            .Add<TextMesh>("I", TextStyle{.size = 60, .color = Green, .align = Align::Center});
    Draw();
    EXPECT_EQ(DrawStats::Current().DrawCalls, 1);

    // A pane among them splits the labels behind it from those before it, and the far ones still show through it.
    Add(Primitive::Quad, Material::Create(ShaderNames::Sprite, Color{1, 0, 0, 0.5f}), {{0, 0, 4.5f}, Vec3(12)});
    Draw();
    // The pane at 4.5 lies between the labels up to 4 and those from 5 on, so the order is far
    // labels, pane, near labels: 3 calls.
    EXPECT_EQ(DrawStats::Current().DrawCalls, 3);
    // The camera is 50 in front of z = 0, so a point at depth z shrinks by 50 / (50 + z): the last
    // label, at x = 4 and z = 8, shows at 3.45.
    const auto onScreen = [](float x, float z) { return x * 50 / (50 + z); };
    EXPECT_THAT(At(onScreen(-4, 0), 0), Looks(Green));
    const Color32 behind = At(onScreen(4, 8), 0);
    EXPECT_GT(behind.R, 100);
    EXPECT_GT(behind.G, 100);
    EXPECT_THAT(At(0, 3), Looks(Color(0.5f, 0, 0)));
}

TEST_F(SceneDrawing, DrawsABatchsRenderersFromItsMatricesWhileEnabledAndSeen)
{
    MeshRenderer& red = Add(Primitive::Quad, Plain(Red));
    Add(Primitive::Quad, Plain(Blue), {{-3, 0, 0}});
    float shift = 3;
    int seen = 0;
    RenderBatch::Member member = 0;
    std::optional<RenderBatch> batch;
    // The callback runs as the picture is drawn and reads shift and member by reference, so both
    // may change after the batch is made. The radius 0.8 covers the quad's half diagonal of 0.71.
    batch.emplace([&](const RenderBatch::View& view, std::vector<RenderBatch::Part>& parts) {
        const Vec3 place(shift, 0, 0);
        if (view.SightOf(place, 0.8f) == RenderBatch::Sight::None)
            return;
        ++seen;
        parts.push_back({member, glm::translate(Mat4(1), place)});
    });
    member = batch->Add(red);
    Draw();
    // Its matrix, not its node, places it; a renderer outside the batch draws from its node as ever.
    EXPECT_THAT(At(3, 0), Looks(Red));
    EXPECT_THAT(At(0, 0), Looks(Color::Black));
    EXPECT_THAT(At(-3, 0), Looks(Blue));

    // Disabled, or on a node switched off, it is skipped; back on, it is drawn again.
    for (const auto& [hide, show] : std::initializer_list<std::pair<std::function<void()>, std::function<void()>>>{
             {[&] { red.SetEnabled(false); }, [&] { red.SetEnabled(true); }},
             {[&] { red.GetNode().SetActive(false); }, [&] { red.GetNode().SetActive(true); }}})
    {
        hide();
        EXPECT_FALSE(batch->IsShown(member));
        Draw();
        EXPECT_THAT(At(3, 0), Looks(Color::Black));
        EXPECT_THAT(At(0, 0), Looks(Color::Black));
        show();
        EXPECT_TRUE(batch->IsShown(member));
        Draw();
        EXPECT_THAT(At(3, 0), Looks(Red));
    }

    // Out of view the owner leaves it out before anything else.
    shift = 30;
    seen = 0;
    Draw();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(DrawStats::Current().DrawCalls, 1);

    shift = 3;
    // Taken out of the batch, the renderer is placed by its node again; the callback still lists
    // the old member, which draws nothing.
    batch->Remove(member);
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Red));
    EXPECT_THAT(At(3, 0), Looks(Color::Black));
    EXPECT_THROW(batch->Remove(member), std::logic_error);

    // A batch that goes hands its renderers back to their nodes.
    member = batch->Add(red);
    EXPECT_THROW(batch->Add(red), std::logic_error);
    batch.reset();
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Red));
}

TEST(RenderBatchView, TellsWhetherItSeesASphereWholePartlyOrNotAtAll)
{
    // Down the z axis, 90 degrees wide and high, from 1 to 100 metres: the sides lie where |x| = z.
    const RenderBatch::View view(glm::perspectiveLH_NO(90 * DegToRad, 1.0f, 1.0f, 100.0f));
    using enum RenderBatch::Sight;
    // The distance to a side is |x - z| / sqrt(2). At (46, 0, 50) that is 2.8, less than the
    // radius 5, so Part; at (60, 0, 50) it is 7.1 on the outside, so None. An endless radius is
    // Part, and a NaN in centre or radius gives None.
    const struct
    {
        Vec3 Center;
        float Radius;
        RenderBatch::Sight Sight;
    } cases[] = {
        {{0, 0, 50}, 5, Whole},       {{46, 0, 50}, 5, Part},           {{0, -50, 51}, 2, Part},
        {{0, 0, 98}, 5, Part},        {{60, 0, 50}, 5, None},           {{0, 0, -10}, 5, None},
        {{0, 0, 50}, Infinity, Part}, {{0, 0, std::nanf("")}, 5, None}, {{0, 0, 50}, std::nanf(""), None},
    };
    for (const auto& [center, radius, sight] : cases)
        EXPECT_EQ(view.SightOf(center, radius), sight)
            << center.x << " " << center.y << " " << center.z << " " << radius;
}

TEST_F(SceneDrawing, ForgetsABatchsRendererOnceDestroyedAndGivesItsPlaceToTheNext)
{
    MeshRenderer& red = Add(Primitive::Quad, Plain(Red));
    std::vector<RenderBatch::Member> members;
    // The callback goes on naming the member after its renderer is gone, as an owner that hasn't
    // noticed would; the batch has to skip it.
    RenderBatch batch([&](const RenderBatch::View&, std::vector<RenderBatch::Part>& parts) {
        for (const RenderBatch::Member member : members)
            parts.push_back({member, glm::translate(Mat4(1), Vec3(3, 0, 0))});
    });
    members.push_back(batch.Add(red));
    red.GetNode().Destroy();
    // Hidden at once, in the frame of its destruction, and forgotten when it is freed.
    Draw();
    EXPECT_THAT(At(3, 0), Looks(Color::Black));
    Step();
    EXPECT_FALSE(batch.IsShown(members[0]));
    Draw();
    EXPECT_THAT(At(3, 0), Looks(Color::Black));

    // Its place, once freed, goes to another renderer, which the old name then draws.
    batch.Remove(members[0]);
    MeshRenderer& green = Add(Primitive::Quad, Plain(Green));
    // The freed number is handed out again, so an owner must forget a member once it has removed
    // it.
    EXPECT_EQ(batch.Add(green), members[0]);
    Draw();
    EXPECT_THAT(At(3, 0), Looks(Green));
    EXPECT_THAT(At(0, 0), Looks(Color::Black));
}

TEST_F(SceneDrawing, DrawsABatchsOpaquePartsAsInstancesOfOneCallEachInItsOwnColour)
{
    // Two materials and an override among parts that share a mesh, as a crowd of markers has.
    const MaterialPtr red = Plain(Red), blue = Plain(Blue);
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 6; ++i)
        parts.push_back(&Add(Primitive::Quad, i % 2 ? blue : red));
    // Part 4 would be red by its material; the override makes it green inside the same call.
    parts[4]->Overrides.SetColor("_Color", Green);
    const auto placeOf = [](int i) { return Vec3(-4 + 1.6f * float(i), 0, 0); };
    std::vector<RenderBatch::Member> members;
    RenderBatch batch([&](const RenderBatch::View&, std::vector<RenderBatch::Part>& list) {
        for (int i = 0; i < std::ssize(members); ++i)
            list.push_back({members[i], glm::translate(Mat4(1), placeOf(i))});
    });
    for (MeshRenderer* part : parts)
        members.push_back(batch.Add(*part));
    parts[3]->SetEnabled(false);
    Draw();

    EXPECT_EQ(DrawStats::Current().DrawCalls, 1);
    const std::array<Color, 6> expected{Red, Blue, Red, Color::Black, Green, Blue};
    for (int i = 0; i < std::ssize(parts); ++i)
        EXPECT_THAT(At(placeOf(i).x, 0), Looks(expected[i])) << "part " << i;
}

TEST_F(SceneDrawing, DrawsABatchsLabelsFromThePoolInOneCallWhereItsMatricesPutThem)
{
    // Near on the left to far on the right; the batch, not the nodes, places them, one step down.
    std::vector<TextMesh*> labels;
    for (int i = 0; i < 5; ++i)
        labels.push_back(&Stage.AddChild("Label").Add<TextMesh>(
            "I", TextStyle{.size = 60, .color = i == 2 ? Red : Green, .align = Align::Center}));
    // The nodes all stay at the origin, so a label found here was placed by its matrix.
    const auto placeOf = [](int i) { return Vec3(-4 + 2 * float(i), -1, float(i)); };
    std::vector<RenderBatch::Member> members;
    RenderBatch batch([&](const RenderBatch::View&, std::vector<RenderBatch::Part>& parts) {
        for (int i = 0; i < std::ssize(members); ++i)
            parts.push_back({members[i], glm::translate(Mat4(1), placeOf(i))});
    });
    for (TextMesh* label : labels)
        members.push_back(batch.Add(*label));
    const auto onScreen = [&](int i) {
        const Vec3 place = placeOf(i);
        return Vec2(place.x * 50 / (50 + place.z), place.y * 50 / (50 + place.z));
    };
    const auto at = [&](Vec2 point) { return At(point.x, point.y); };

    Draw();
    EXPECT_EQ(DrawStats::Current().DrawCalls, 1);
    EXPECT_THAT(at(onScreen(0)), Looks(Green));
    EXPECT_THAT(at(onScreen(2)), Looks(Red));
    EXPECT_THAT(at(onScreen(4)), Looks(Green));
    EXPECT_THAT(at((onScreen(0) + onScreen(1)) / 2.0f), Looks(Color::Black));

    // A changed text takes its new glyphs, and a destroyed label leaves the pool and the picture.
    labels[2]->SetText("");
    labels[4]->GetNode().Destroy();
    Step();
    Draw();
    EXPECT_THAT(at(onScreen(2)), Looks(Color::Black));
    EXPECT_THAT(at(onScreen(4)), Looks(Color::Black));
    EXPECT_THAT(at(onScreen(3)), Looks(Green));
    labels[2]->SetText("I");
    Draw();
    EXPECT_THAT(at(onScreen(2)), Looks(Red));
}

TEST_F(SceneDrawing, WritesTextAroundItsNode)
{
    auto& text = Stage.Add<TextMesh>("I", TextStyle{.size = 60, .color = Green, .align = Align::Center});
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Green));
    EXPECT_THAT(At(2, 0), Looks(Color::Black));
    text.SetText("");
    Draw();
    EXPECT_THAT(At(0, 0), Looks(Color::Black));
}

/// A square of `across` by `across` cells in the plane z = 0, of flat vertices or of whole ones that face up.
MeshData Grid(Vec2 corner, float side, int across, bool isFlat)
{
    MeshData grid;
    // Vertices go row by row from the corner, across + 1 to a row: 4 for one cell, 961 for 30 by
    // 30.
    for (int y = 0; y <= across; ++y)
        for (int x = 0; x <= across; ++x)
        {
            const Vec3 at(corner + Vec2(x, y) * (side / float(across)), 0);
            if (isFlat)
                grid.FlatVertices.push_back({at, Color::White});
            else
                grid.Vertices.push_back({at, Axis::Up, {}, Color::White});
        }
    const auto place = [across](int x, int y) { return uint32_t(y * (across + 1) + x); };
    for (int y = 0; y < across; ++y)
        for (int x = 0; x < across; ++x)
            grid.AddQuad(place(x, y), place(x, y + 1), place(x + 1, y + 1), place(x + 1, y));
    return grid;
}

TEST_F(SceneDrawing, DrawsFlatVerticesAsWholeOnesFacingUp)
{
    // Lit from above and in front, so that a normal other than up would show. A mesh of four vertices is merged with
    // others, and one of many is drawn by itself; each is drawn again once it has changed to the other kind.
    Node::Create("Sun").Add<Light>().GetNode().SetRotation(LookRotation(Vec3(0, -1, 1)));
    auto& settings = RenderSettings::Current();
    settings.AmbientSky = settings.AmbientEquator = settings.AmbientGround = Color::Black;
    for (const int across : {1, 30})
    {
        SCOPED_TRACE(across);
        // One grid spans x from -4 to -1 and the other 1 to 4, so -2.5 and 2.5 are like points of
        // the two, and 0 is the gap between.
        const MeshPtr flat = Mesh::Create(Grid({-4, -2}, 3, across, true));
        const MeshPtr whole = Mesh::Create(Grid({1, -2}, 3, across, false));
        for (const MeshPtr& mesh : {flat, whole})
            Stage.AddChild("Grid").Add<MeshRenderer>(mesh, Material::Lit(Red));
        for (int turn = 0; turn < 2; ++turn)
        {
            Draw();
            EXPECT_GT(At(-2.5f, 0).R, 60);
            EXPECT_THAT(At(-2.5f, 0), Looks(At(2.5f, 0)));
            EXPECT_THAT(At(0, 0), Looks(Color::Black));
            // After the first turn the kinds are swapped, so the second turn draws what was flat
            // as whole and the other way round.
            flat->Edit([&](MeshData& data) { data = Grid({-4, -2}, 3, across, turn == 1); });
            whole->Edit([&](MeshData& data) { data = Grid({1, -2}, 3, across, turn == 0); });
        }
        Stage.DestroyChildren();
    }
}

TEST_F(SceneDrawing, DrawsShortIndicesAsTheirWholeTwins)
{
    // A mesh of four vertices is merged with others; one of many, in two sub-meshes of two colours, is drawn by itself
    // from an offset into its indices that counts in their own size.
    for (const int across : {1, 30})
    {
        SCOPED_TRACE(across);
        MeshData whole = Grid({1, -2}, 3, across, false);
        // For 30 cells across, half of the 5,400 indices is 2,700, the end of row 15: the lower
        // half takes the first material, the upper the second.
        if (across > 1)
            whole.SubMeshStarts = {uint32_t(whole.Indices.size() / 2)};
        MeshData shortOne = Grid({-4, -2}, 3, across, false);
        shortOne.SubMeshStarts = whole.SubMeshStarts;
        shortOne = shortOne.CompactCopy();
        ASSERT_TRUE(shortOne.HasShortIndices());
        for (MeshData* data : {&shortOne, &whole})
        {
            auto& renderer = Stage.AddChild("Grid").Add<MeshRenderer>(Mesh::Create(std::move(*data)), Plain(Green));
            renderer.Materials.push_back(Plain(Red));
        }
        Draw();
        for (const float y : {-1.25f, 0.25f})
        {
            EXPECT_THAT(At(-2.5f, y), testing::Not(Looks(Color::Black))) << y;
            EXPECT_THAT(At(-2.5f, y), Looks(At(2.5f, y))) << y;
        }
        if (across > 1)
            EXPECT_THAT(At(-2.5f, -1.25f), testing::Not(Looks(At(-2.5f, 0.25f))));
        EXPECT_THAT(At(0, 0), Looks(Color::Black));
        Stage.DestroyChildren();
    }
}

TEST(MeshData, HoldsOneKindOfIndexAndNarrowsThemWhereTheyFit)
{
    MeshData both = Grid({0, 0}, 1, 1, false);
    // Both kinds of index at once are refused, and so, below, is index 4 into four vertices.
    both.ShortIndices = {0, 1, 2};
    EXPECT_THROW(Mesh::Create(std::move(both)), std::invalid_argument);
    MeshData beyond = Grid({0, 0}, 1, 1, false);
    beyond.Indices.clear();
    beyond.ShortIndices = {0, 1, 4};
    EXPECT_THROW(Mesh::Create(std::move(beyond)), std::invalid_argument);

    // Up to 65,536 vertices, the last of which a 16-bit index still reaches.
    for (const size_t count : {MeshData::MaxShortIndexVertices, MeshData::MaxShortIndexVertices + 1})
    {
        MeshData data;
        data.Vertices.resize(count);
        // The middle index names the last vertex: 65,535 fits in 16 bits, 65,536 doesn't, and then
        // the copy keeps its full indices.
        data.Indices = {0, uint32_t(count - 1), 1};
        const MeshData copy = data.CompactCopy();
        EXPECT_EQ(copy.HasShortIndices(), count <= MeshData::MaxShortIndexVertices) << count;
        EXPECT_EQ(copy.FullIndices(), data.Indices) << count;
        EXPECT_NO_THROW(Mesh::Create(copy));
    }

    MeshData part = Grid({0, 0}, 1, 1, false).CompactCopy();
    MeshData merged;
    merged.Vertices.resize(3);
    merged.Append(part, Mat4(1));
    // The square's triangles 0 2 3 and 0 3 1 move up by the 3 vertices already there, and its
    // short indices come out widened.
    EXPECT_EQ(merged.Indices, (std::vector<uint32_t>{3, 5, 6, 3, 6, 4}));
    EXPECT_TRUE(merged.ShortIndices.empty());
}

TEST(MeshData, HoldsOneKindOfVertexAndMergesFlatOnesAsFacingUp)
{
    MeshData both = Grid({0, 0}, 1, 1, true);
    both.Vertices.push_back({{0, 0, 0}});
    EXPECT_THROW(Mesh::Create(std::move(both)), std::invalid_argument);
    MeshData flat = Grid({0, 0}, 1, 1, true);
    flat.Indices.push_back(4);
    EXPECT_THROW(Mesh::Create(std::move(flat)), std::invalid_argument);

    MeshData part = Grid({0, 0}, 1, 1, true);
    part.FlatVertices[2].Tint = Color32{10, 20, 30, 40};
    MeshData merged;
    merged.Vertices.resize(1);
    merged.Append(part, glm::translate(Mat4(1), Vec3(5, 0, 0)));
    ASSERT_EQ(merged.Vertices.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
    {
        const Vertex& vertex = merged.Vertices[1 + i];
        EXPECT_EQ(Vec3(vertex.Position), Vec3(part.FlatVertices[i].Position) + Vec3(5, 0, 0)) << i;
        EXPECT_EQ(Vec3(vertex.Normal), Axis::Up);
        EXPECT_EQ(Vec2(vertex.Uv), Vec2(0));
        EXPECT_EQ(vertex.Tint, part.FlatVertices[i].Tint);
    }
}

TEST(MeshAppend, TurnsEachNormalWithItsSurface)
{
    // Runs of equal normals, a change back to an earlier one and a zero normal, under a squashing, mirroring turn.
    const Mat4 transform = glm::scale(glm::rotate(Mat4(1), 0.7f, Vec3(0, 1, 0)), Vec3(2, -0.5f, 3));
    const std::vector<Vec3> normals{Axis::Up, Axis::Up, {1, 0, 0}, {1, 0, 0}, {0.6f, 0, 0.8f}, Axis::Up, {0, 0, 0}};
    MeshData part;
    for (size_t i = 0; i < normals.size(); ++i)
        part.Vertices.push_back({{float(i), 1, -2}, normals[i]});
    // Shifted by the 3 vertices already there, these become 3 4 5 7 8 9. Vertex 3 of the part is
    // in no triangle, yet its normal is checked too.
    part.Indices = {0, 1, 2, 4, 5, 6};
    MeshData merged;
    merged.Vertices.resize(3);
    merged.Append(part, transform);

    // The cofactors: a mirror turns the normals inside out along with the triangles' winding.
    const glm::mat3 linear(transform);
    // The determinant is 2 × -0.5 × 3 = -3; its sign is what turns the normals, and its size goes
    // away in the normalising.
    const glm::mat3 turn = glm::determinant(linear) * glm::transpose(glm::inverse(linear));
    ASSERT_EQ(merged.Vertices.size(), 3 + normals.size());
    for (size_t i = 0; i < normals.size(); ++i)
    {
        const Vertex& vertex = merged.Vertices[3 + i];
        // A zero normal can't be normalised, so it is expected to come out as up.
        const Vec3 expected = normals[i] == Vec3(0) ? Axis::Up : glm::normalize(turn * normals[i]);
        EXPECT_NEAR(Distance(vertex.Normal, expected), 0, 1e-5f) << i;
        EXPECT_NEAR(Distance(vertex.Position, Vec3(transform * Vec4(Vec3(part.Vertices[i].Position), 1))), 0, 1e-5f);
    }
    EXPECT_EQ(merged.Indices, (std::vector<uint32_t>{3, 4, 5, 7, 8, 9}));
}

TEST(MeshBounds, HoldEveryVertex)
{
    // The vertices are taken two at a time, so the lowest and highest corners may lie at an even or an odd place, or
    // be the last one of an odd count. Each vertex's normal lies outside the bounds, which only its position makes;
    // flat vertices have none, and their tints follow their positions.
    for (const bool isFlat : {false, true})
        for (size_t count = 1; count <= 5; ++count)
            for (size_t extreme = 0; extreme < count; ++extreme)
            {
                MeshData data;
                for (size_t i = 0; i < count; ++i)
                {
                    // The extreme vertex sits at 9 and the others at a tenth of their index; y is
                    // the negative and z one more.
                    const float reach = i == extreme ? 9 : float(i) / 10;
                    if (isFlat)
                        data.FlatVertices.push_back({{reach, -reach, 1 + reach}, Color32{255, 255, 255, 255}});
                    else
                        data.Vertices.push_back({{reach, -reach, 1 + reach}, {-50, 50, -50}});
                }
                const Bounds bounds = Mesh(std::move(data)).Bounds();
                // A lone vertex is its own minimum. If vertex 0 is the extreme, the least of the
                // rest is vertex 1 with 0.1; otherwise it is vertex 0 with 0.
                const float least = count == 1 ? 9 : extreme == 0 ? 0.1f : 0;
                EXPECT_EQ(bounds.Min, Vec3(least, -9, 1 + least)) << isFlat << " " << count << " " << extreme;
                EXPECT_EQ(bounds.Max, Vec3(9, -least, 10)) << isFlat << " " << count << " " << extreme;
            }
}

} // namespace
} // namespace Testing
