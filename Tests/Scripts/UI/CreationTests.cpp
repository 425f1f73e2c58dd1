/*
 * Takes a guest through the character creation screen and checks what reaches the stored record,
 * the stage and the map. Most tests sign in through the app and work the screen by taps, typing
 * and swipes, then read the view's data, the preview's model and the app state. The preview is
 * also built alone in a bare world, where templates given as options replace the app's creatures.
 * Texture sizes are plain arithmetic and need no scene.
 */
#include "Engine/Render/Primitives.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Character/CuteChibiAnimator.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/UI/Creation/CharacterCreationView.h"
#include "Scripts/UI/Creation/CharacterPreview3D.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
const Named Start{"StartBtn"};
const Named NameField{"InputBg"};

// Fixture for the tests that run the whole app. Its lookups include inactive nodes, so they also
// find a screen that is hidden; they dereference the result, so the screen must have been built by
// then.
class Creation : public Journey
{
protected:
    /// A point of the stage that nothing covers; it takes drags, not taps.
    static constexpr Vec2 Stage{540, 1500};
    static void Swipe(float by) { DragBetween(Stage, Stage + Vec2(by, 0)); }

    static CharacterCreationView& View() { return *FindFirst<CharacterCreationView>(Inactive::Include); }
    static CharacterPreview3D& Preview() { return *FindFirst<CharacterPreview3D>(Inactive::Include); }
    static AppState State() { return AppManager::Instance()->CurrentState(); }
    /// The creature on the stage, by the preset it was built from.
    static std::string Shown() { return Preview().CurrentModel() ? Preview().CurrentModel()->Name() : "none"; }
};

TEST_F(Creation, AGuestPicksACreatureNamesItAndWalksOntoTheMapWithIt)
{
    SignInAsGuest();
    ASSERT_EQ(State(), AppState::CharacterCreation);
    ExpectText("PIBBO");
    ExpectText("●  ○  ○  ○  ○  ○");
    EXPECT_EQ(Shown(), "Pibbo_classic-female");

    // The carousel opens on the first of six creatures, so one step back wraps to the last.
    Tap(Named{"PrevBtn"});
    ExpectText("BERRY");
    ExpectText("KID GIRL  •  DAISY KID");
    EXPECT_EQ(Shown(), "Pibbo_kid-girl");

    TypeInto(NameField, "ab");
    ExpectText("Minimum 3 characters (2/3)");
    Tap(Start);
    EXPECT_EQ(State(), AppState::CharacterCreation);

    // The blanks at both ends are dropped: the record, the player and the log line all carry
    // "Berry Bop".
    TypeInto(NameField, "  Berry Bop ");
    ExpectText("Unique name available");
    Tap(Start);
    ASSERT_TRUE(RunUntil([] { return State() == AppState::MainMap; }));
    const auto& record = *AppManager::Instance()->CharacterData;
    EXPECT_EQ(record.Nickname, "Berry Bop");
    EXPECT_EQ(record.CharacterId, "kid-girl");
    EXPECT_EQ(AppManager::Instance()->Player->Username, "Berry Bop");
    EXPECT_EQ(Logged.Count("Character confirmed: Berry Bop (Female)"), 1);
    // The avatar and its model may not be there yet when the map state begins, so the condition
    // checks both for null and waits.
    ASSERT_TRUE(RunUntil([] {
        const auto* avatar = FindFirst<PlayerAvatarVisualManager>();
        const Node* model = avatar ? avatar->ActiveModelInstance() : nullptr;
        return model && model->Name() == "Visual_Chibi_kid-girl";
    }));
}

TEST_F(Creation, AnUnknownStoredCreatureBecomesTheClassicOfItsGenderAndTheCarouselWraps)
{
    // Saved before the sign-in, because the screen takes up the stored record when it opens. The
    // unknown id falls back by gender, here to classic-male.
    CharacterCreationData{.Gender = CharacterGender::Male, .CharacterId = "retired-preset", .Nickname = "Old Hand"}
        .Save();
    SignInAsGuest();
    ExpectText("BIBO");
    EXPECT_EQ(View().Data()->CharacterId, "classic-male");
    EXPECT_EQ(Shown(), "Pibbo_classic-male");

    // The start is index 1. Two steps back go over 0 to the last creature, and one step forward
    // from there returns to 0.
    const std::pair<int, const char*> wraps[] = {{-2, "BERRY"}, {1, "PIBBO"}};
    for (const auto& [steps, name] : wraps)
    {
        for (int i = 0; i < std::abs(steps); ++i)
            Tap(Named{steps < 0 ? "PrevBtn" : "NextBtn"});
        ExpectText(name);
    }
    EXPECT_EQ(View().Data()->CharacterId, "classic-female");
}

TEST_F(Creation, TheFieldTakesTwentyCharactersWhereTheRegistryAllowsEighteen)
{
    SignInAsGuest();
    TypeInto(NameField, "Abcdefghij Klmnopqrstuvw");
    // Ten letters, a blank and nine more letters make the 20 characters the field keeps. That is
    // still over the limit of 18, so Start does nothing.
    EXPECT_EQ(View().Data()->Nickname, "Abcdefghij Klmnopqrs");
    ExpectText("Maximum 18 characters");
    Tap(Start);
    EXPECT_EQ(State(), AppState::CharacterCreation);

    Tap(Named{"RandomBtn"});
    EXPECT_NE(View().Data()->Nickname, "Abcdefghij Klmnopqrs");
    ExpectText("Unique name available");
}

TEST_F(Creation, TheNameCardRisesOverTheKeyboardAndSettlesWhenThePlayerTapsAway)
{
    SignInAsGuest();
    const UiRect& card = UiRect::Of(*FindNode("BottomCard"));
    // The resting height is read before the first tap, while the card is still down.
    const float rest = card.Position().y;
    Tap(NameField);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(card.Position().y, rest + CharacterCreationView::CardLift);

    Tap(NameField);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(card.Position().y, rest + CharacterCreationView::CardLift) << "a tap on the field keeps the typing";

    TapAt({540, 1800});
    // 0.14 s after the tap the card is still on its way down; after 0.34 s it has arrived.
    RunFor(0.14);
    EXPECT_GT(card.Position().y, rest);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(card.Position().y, rest);
}

TEST_F(Creation, AClickOnTheRaisedCardWhileTypingConfirmsAtOnce)
{
    SignInAsGuest();
    TypeInto(NameField, "Berry Bop");
    // Gives the card time to rise fully, so that the press below meets the button at its raised
    // place.
    RunFor(0.4);
    // A click with the mouse lasts a few frames; the card must not sink away from under it in between.
    Hold(Start, 0.15);
    EXPECT_TRUE(RunUntil([] { return State() == AppState::MainMap; }));
}

TEST_F(Creation, ADragTurnsTheCreatureAndALongerOneShowsTheNext)
{
    SignInAsGuest();
    RunFor(1); // the splash takes no drags
    const float facing = Preview().CurrentRotationY();
    EXPECT_EQ(facing, 180);

    Swipe(-50);
    // The creature turns 0.35 degrees for each pixel, against the sign of the swipe: -50 gives
    // +17.5 and -60 gives +21, together 38.5. The swipe of 50 leaves the index alone, while the
    // one of 60 also moves on to the next creature.
    EXPECT_NEAR(Preview().CurrentRotationY(), facing + 17.5f, 0.01f);
    EXPECT_EQ(View().CurrentIndex(), 0);

    Swipe(-60);
    EXPECT_NEAR(Preview().CurrentRotationY(), facing + 17.5f + 21, 0.01f);
    EXPECT_EQ(View().CurrentIndex(), 1);
    EXPECT_EQ(Shown(), "Pibbo_classic-male");
    RunFor(0.3);
    EXPECT_NEAR(Preview().CurrentRotationY(), facing + 38.5f, 0.01f) << "the turn survives the next creature";

    Swipe(80);
    EXPECT_EQ(View().CurrentIndex(), 0);
}

TEST_F(Creation, ThePreviewPopsInShowsOffAndKeepsOneStage)
{
    SignInAsGuest();
    Node& root = *Preview().ModelRoot();
    View().OnNextClicked();
    // The pop starts in the same call, before any frame has run. It scales the root while the
    // model below keeps its own scale of 1.464, so the two must not be mixed up.
    EXPECT_FLOAT_EQ(root.LocalScale().x, 0.88f);
    float peak = 0;
    // Ten frames cover the whole pop: from 0.88 it overshoots to about 1.012 and ends at exactly
    // 1.
    for (int frame = 0; frame < 10; ++frame, Step())
        peak = std::max(peak, root.LocalScale().x);
    EXPECT_NEAR(peak, 1.012f, 0.004f);
    EXPECT_EQ(root.LocalScale().x, 1);
    EXPECT_NEAR(Preview().CurrentModel()->LocalScale().x, 1.464f, 0.001f);
    EXPECT_TRUE(Preview().CurrentModel()->Get<CuteChibiAnimator>());

    // Completing the creation takes the screen away, and the stage must go out of sight with it.
    AppManager::Instance()->CompleteCharacterCreation(std::make_shared<CharacterCreationData>());
    RunFor(1);
    EXPECT_FALSE(FindNode(CharacterPreview3D::StageRootName)) << "the stage sleeps while the screen is away";

    Ui::RootCanvas("Another").Add<CharacterPreview3D>();
    Step(2);
    // Counts the root nodes that bear the stage's name. A second preview on another canvas has to
    // share the stage, not add a root of its own.
    EXPECT_EQ(std::ranges::count(World::Current().Roots(), std::string(CharacterPreview3D::StageRootName), &Node::Name),
              1);
}

using StoredPreview = WorldTest;

// Runs without the app, on options that set a female template and a catalogue whose entries 0 and
// 1 are empty.
TEST_F(StoredPreview, ShowsTheCataloguesModelAtItsHeightOrAPlaceholder)
{
    const ModelTemplate cube = [](Node& root) { AddPrimitive(root, "Body", Primitive::Cube, nullptr); };
    Node& screen = Ui::RootCanvas("Screen");
    auto& preview = Ui::Picture(screen, "Preview", nullptr)
                        .GetNode()
                        .Add<CharacterPreview3D>(CharacterPreviewOptions{
                            .useCuteChibiCharacters = false, .femaleModel = cube, .catalog = {nullptr, nullptr, cube}});
    Step(2);
    // A unit cube is 1 high, so its scale equals the height the preview gives to a model, 2.05.
    EXPECT_NEAR(preview.CurrentModel()->LocalScale().y, 2.05f, 0.001f) << "the female template, a unit cube";

    // The root is still scaled by the first pop at this moment. If that scale entered the measured
    // height, the second cube would come out at another size.
    preview.SpawnModel(2, CharacterGender::Male, false);
    EXPECT_NEAR(preview.CurrentModel()->LocalScale().y, 2.05f, 0.001f) << "measured while the first still popped";
    // Entry 5 lies past the three of the catalogue. The placeholder takes the place of the cube at
    // once, so the root has a single child without a frame in between.
    preview.SpawnModel(5, CharacterGender::Male, false);
    EXPECT_EQ(preview.CurrentModel()->Name(), "PreviewPlaceholder");
    EXPECT_EQ(preview.ModelRoot()->Children().size(), 1);
    EXPECT_EQ(Logged.Count("[CharacterPreview3D] No model for entry 5"), 1);
}

TEST(CreationPreview, TheTextureFollowsTheScreensShape)
{
    const struct
    {
        // The width is the screen's shape times 1920: 1080 / 2400 * 1920 = 864, and 2400 / 1080 *
        // 1920 = 4266.7, rounded to 4267. For 100 by 2000 that gives 96, which a resize lifts to
        // its minimum of 512. A screen of no size must not lead to a division by zero: it starts
        // at 1080 and resizes to 512.
        Vec2 Screen;
        int Initial, Resized;
    } cases[] = {{{1080, 2400}, 864, 864}, {{2400, 1080}, 4267, 4267}, {{100, 2000}, 96, 512}, {{0, 0}, 1080, 512}};
    for (const auto& [screen, initial, resized] : cases)
    {
        EXPECT_EQ(CharacterPreview3D::InitialTextureWidth(screen), initial) << screen.x;
        EXPECT_EQ(CharacterPreview3D::ResizedTextureWidth(screen), resized) << screen.x;
    }
    // 1 / 3840 * 1920 is exactly 0.5. The initial width has no lower bound, so 0 is a possible
    // result.
    EXPECT_EQ(CharacterPreview3D::InitialTextureWidth({1, 3840}), 0) << "half rounds to even";
}
} // namespace
} // namespace Testing
