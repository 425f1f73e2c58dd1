/*
 * Completes the avatar's node: components that are found are kept and missing ones are added, so
 * SetupIfNeeded can run again without making duplicates. OnStart separately puts the node on the
 * ground.
 */
#include "Scripts/Character/AvatarBootstrap.h"

#include "Scripts/Character/CharacterFootAnchor.h"
#include "Scripts/Character/PlayerMovement.h"

namespace ZuviQuest::Character
{
namespace
{
template <class T>
T& FoundOrAdded(T* found, Node& player)
{
    if (found)
        return *found;
    Log::Message("[ZuviQuest] Added the missing {} to the avatar.", TypeName(typeid(T)));
    return player.Add<T>();
}
} // namespace

void AvatarBootstrap::SetupIfNeeded()
{
    Node& player = GetNode();
    Animator& animator = FoundOrAdded(player.GetInChildren<Animator>(), player);
    if (!animator.HasController())
    {
        // An animator that has a controller keeps it. Asking again afterwards shows whether there
        // was one to give.
        animator.SetController(_controller);
        if (animator.HasController())
            Log::Message("[ZuviQuest] Gave the avatar's animator its controller.");
        else
            Log::Warning("[ZuviQuest] There is no PlayerAnimator controller for the avatar.");
    }
    FoundOrAdded(player.Get<PlayerMovement>(), player);
    FoundOrAdded(player.Get<CharacterFootAnchor>(), player);
    Log::Message("[ZuviQuest] The avatar is set up.");
}

void AvatarBootstrap::OnStart()
{
    // Flat drops the old height, so the avatar starts at GroundY wherever it was placed.
    GetNode().SetPosition(Flat(GetNode().Position()) + Axis::Up * GroundY);
}
} // namespace ZuviQuest::Character
