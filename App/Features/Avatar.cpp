/*
 * Equips the player's avatar node with a child for its visuals, an animator and four components of
 * the game. The scene has not woken yet, so all of them are in place before the first one wakes.
 */
#include "App/Feature.h"
#include "Scripts/Character/AvatarBootstrap.h"
#include "Scripts/Character/CharacterFootAnchor.h"
#include "Scripts/Character/CityCatModel.h"
#include "Scripts/Character/PetCompanionFollower.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"

namespace App
{
namespace
{
void Author(MainScene& scene)
{
    Node& avatar = scene.Avatar;
    avatar.AddChild("VisualRoot");
    // The creatures animate themselves, so the root's own animator only stands.
    avatar.Add<Animator>(AnimatorController{.States = {{"Idle_0", MakeClip({.Loops = true})}}});
    avatar.Add<AvatarBootstrap>();
    avatar.Add<CharacterFootAnchor>();
    avatar.Add<PlayerAvatarVisualManager>();
    // BuildCityCat is handed over as a function and not called here.
    avatar.Add<PetCompanionFollower>(PetFollowerOptions{.defaultPetPrefab = BuildCityCat, .enablePetCompanion = true});
}
} // namespace

Feature AvatarFeature()
{
    return {.Author = Author};
}
} // namespace App
