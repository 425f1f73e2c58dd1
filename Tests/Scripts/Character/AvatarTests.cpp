/*
 * Checks what the player's avatar displays: the chosen model, the pieces gained by level, the worn
 * item and the pet that follows. The Avatar tests sign in or enter the map and act through the
 * game's managers, while StoredAvatar builds the visual manager in a plain world with its own
 * model templates. Many checks count active nodes by name, so they notice a leftover duplicate as
 * well as a missing part. Ref handles are kept across changes to tell whether a node was reused or
 * destroyed.
 */
#include "Engine/Render/Animation/Animator.h"
#include "Engine/Render/Primitives.h"
#include "Sandbox/Services/Pets.h"
#include "Scripts/Character/CuteChibiAnimator.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PetManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
// World height on which the model has to stand, checked to within 0.0006.
constexpr float RoadTop = 0.1835f;

class Avatar : public Journey
{
protected:
    // Includes inactive nodes, so the manager is found even while its node is switched off.
    static PlayerAvatarVisualManager& Visuals() { return *FindFirst<PlayerAvatarVisualManager>(Inactive::Include); }
    static Node& Player() { return Visuals().GetNode(); }
    static PibboCareSystem& Care() { return *PibboCareSystem::Instance(); }

    /// How many nodes of that name the avatar shows.
    static int Shown(std::string_view name)
    {
        return std::ranges::count_if(Player().Subtree(), [&](Node* n) { return n->IsActive() && n->Name() == name; });
    }

    static void GrowTo(int level)
    {
        // The missing experience is known for the current level only, so each pass awards exactly
        // that amount and climbs one level. A level already reached is left as it is.
        while (Care().Level() < level)
            Care().AwardDirectReward(0, Care().XpForNextLevel() - Care().Xp());
    }
};

TEST_F(Avatar, ShowsTheCreatedCharacterOnTheRoadAndRebuildsOnlyWhenItMust)
{
    SignInAsGuest();
    AppManager::Instance()->CompleteCharacterCreation(
        std::make_shared<CharacterCreationData>(CharacterCreationData{.CharacterId = "kid-girl", .Nickname = "Berry"}));
    ASSERT_TRUE(RunUntil([] { return Shown("Visual_Chibi_kid-girl") == 1; }));
    const Ref<Node> first = Visuals().ActiveModelInstance();
    // The same scale that NormalizeAndGroundModel gives the kid-girl rig for a height of 2.05.
    EXPECT_NEAR(first->WorldScale().y, 1.464f, 0.001f);

    // Displaces both the player and the model. One step must undo both: with the local offset back
    // at zero, the right height can no longer come from a shift of the model itself.
    Player().SetPosition(Player().Position() + Axis::Up);
    first->SetLocalPosition({0.5f, 0, 0});
    Step();
    EXPECT_NEAR(first->Position().y, RoadTop, 0.0006f);
    EXPECT_EQ(first->LocalPosition(), Vec3());

    // Applying the character already shown keeps the instance; the extra true below forces a
    // rebuild.
    Visuals().ApplyCharacter("kid-girl", CharacterGender::Female);
    EXPECT_TRUE(first.IsAlive());
    Visuals().ApplyCharacter("kid-girl", CharacterGender::Female, true);
    EXPECT_FALSE(first.IsAlive());
    Visuals().ApplyCharacter(CharacterGender::Male);
    EXPECT_EQ(Shown("Visual_Chibi_classic-male"), 1);
    // A second RigRoot would mean that the former rig was still showing beside the new one.
    EXPECT_EQ(Shown("RigRoot"), 1);
}

TEST_F(Avatar, GainsPiecesAsItEvolvesAndKeepsThemOnAnotherPreset)
{
    EnterMap();
    const struct
    {
        // The crown comes at level 3, wings and four cubes at 6, two more cubes and the core at
        // 10.
        int Level, Crowns, Wings, Cubes, Cores;
    } stages[] = {{2, 0, 0, 0, 0}, {3, 1, 0, 0, 0}, {6, 1, 1, 4, 0}, {10, 1, 1, 6, 1}};
    for (const auto& [level, crowns, wings, cubes, cores] : stages)
    {
        GrowTo(level);
        for (const auto preset : {"red-vanguard", "trailblazer-boy"})
        {
            EXPECT_THAT((std::vector{Shown("PibboEvolutionCrown"), Shown("PibboEvolutionWings"), Shown("OrbitCube"),
                                     Shown("QuantumCrystalCore")}),
                        testing::ElementsAre(crowns, wings, cubes, cores))
                << level;
            // Applied after the check, so the first round sees the pieces appear on the preset
            // worn while levelling, and the second sees them restored after a change to
            // red-vanguard. The next level then starts on trailblazer-boy.
            Visuals().ApplyCharacter(preset, CharacterGender::Male);
        }
    }
    RunFor(1);
    // The last ApplyCharacter rebuilt the avatar, so the angle is what the halo turned in the
    // second since then.
    EXPECT_NEAR(EulerAngles(Player().FindDescendant("StarlightHaloOrbit")->LocalRotation()).y, 42, 2);
}

TEST_F(Avatar, WearsOneItemAtATimeAndHidesTheCrownUnderAHat)
{
    EnterMap();
    // The ribbon is put on before the crown is earned, so reaching level 3 must not bring the
    // crown out from under it.
    Care().UnlockAndEquipWardrobe("star_ribbon");
    GrowTo(3);
    EXPECT_EQ(Shown("PibboEvolutionCrown"), 0);

    for (const auto& item : PibboCareSystem::WardrobeCatalog)
    {
        SCOPED_TRACE(item.Id);
        Care().UnlockAndEquipWardrobe(item.Id);
        // Equipping what is already worn must neither take it off nor add a second one.
        Care().EquipWardrobe(item.Id);
        const bool isNone = item.Id == "none", isOnBack = item.Id == "angel_wings" || item.Id == "quantum_cape";
        EXPECT_EQ(Shown("PibboEvolutionCrown"), isNone || isOnBack);
        // The bool compares as 0 or 1, so two hats at once fail as surely as none.
        ASSERT_EQ(Shown("PibboWardrobeHat"), !isNone);
        if (const Node* hat = Player().FindDescendant("PibboWardrobeHat"))
        {
            EXPECT_GT(hat->ChildCount(), 0);
            // Wings and cape use the same node name as the hats but hang from the back, which is
            // why they leave the crown visible.
            EXPECT_EQ(hat->Parent()->Name(), isOnBack ? "BackWingAnchor" : "HeadCrownAnchor");
        }
    }
}

TEST_F(Avatar, IsTrailedByTheCatWhileThatIsTheEquippedPet)
{
    const std::string userId = EnterMap().Id;
    // Written straight into the server's state, so the game does not know of the owl until it
    // refreshes.
    Server().State<Sandbox::PetState>().ByUser[userId].Pets.push_back({"pet-owl", "OWL", "Hoot", "Rare"});
    // Spawns a coroutine and runs the world until it has finished. WithoutResult drops the return
    // value, so routines with different results can pass through here.
    const auto finish = [this](auto routine) {
        const auto handle = World::Spawn(WithoutResult(std::move(routine)));
        ASSERT_TRUE(RunUntil([&] { return !handle.IsRunning(); }));
    };
    PetManager& pets = *PetManager::Instance();
    finish(pets.Refresh());
    EXPECT_FALSE(FindNode("ActivePet_CityCat"));

    finish(pets.EquipPet("pet-cat"));
    const Ref<Node> cat = FindNode("ActivePet_CityCat");
    ASSERT_TRUE(cat);
    Walker().WalkTo(FromStart(20, 0), 2);
    EXPECT_TRUE(RunUntil([&] { return cat->Get<Animator>()->CurrentState() == "Trot"; }));
    RunFor(20);
    // Measured in the player's own space, so the resting place beside the player turns along with
    // the player.
    EXPECT_LT(Distance(Player().InverseTransformPoint(cat->Position()), Vec3(-1.15f, 0, -0.8f)), 0.05f);
    EXPECT_EQ(cat->Get<Animator>()->CurrentState(), "Idle");

    // A refresh that changes nothing must keep the same cat node; equipping another pet must
    // destroy it.
    finish(pets.Refresh());
    EXPECT_TRUE(cat.IsAlive());
    finish(pets.EquipPet("pet-owl"));
    EXPECT_FALSE(cat.IsAlive());
}

using StoredAvatar = WorldTest;

TEST_F(StoredAvatar, TakesTheCataloguesModelThenTheGendersAndReportsWhenThereIsNone)
{
    // The shape is captured by value because the template is called later, when this lambda's
    // parameter is gone.
    const auto modelOf = [](Primitive shape) -> ModelTemplate {
        return [shape](Node& root) { AddPrimitive(root, "Body", shape, nullptr); };
    };
    // The first box entry has no model, so the lookup must go on to the second one. No male model
    // is given, which the end of the test relies on.
    auto& visuals = Node::Create("Player").Add<PlayerAvatarVisualManager>(
        PlayerAvatarOptions{.useCuteChibiCharacters = false,
                            .femaleModel = modelOf(Primitive::Capsule),
                            .catalog = {{"box", nullptr}, {"box", modelOf(Primitive::Cube)}}});
    Step(2);
    EXPECT_EQ(visuals.ActiveModelInstance()->Name(), "Visual_classic-female");
    // The target height is 2.05. A capsule is 2 high and gets 2.05 / 2 = 1.025, while the cube
    // below is 1 high and gets 2.05.
    EXPECT_NEAR(visuals.ActiveModelInstance()->LocalScale().y, 1.025f, 0.001f);

    visuals.ApplyCharacter("box", CharacterGender::Male);
    EXPECT_NEAR(visuals.ActiveModelInstance()->LocalScale().y, 2.05f, 0.001f);
    // Without a character id the gender's model is wanted, and there is none. The old box must go,
    // and the two steps must log the lack once, not once per frame.
    visuals.ApplyCharacter(CharacterGender::Male);
    Step(2);
    EXPECT_FALSE(visuals.ActiveModelInstance());
    EXPECT_EQ(Logged.Count("No model is assigned for the gender Male"), 1);
}
} // namespace
} // namespace Testing
