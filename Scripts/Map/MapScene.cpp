/*
 * Tells map code which node stands for the avatar, whether one of the listed screens is in the way
 * of a tap, and which material a prop gets. It keeps no state; each call asks the scene again.
 */
#include "Scripts/Map/MapScene.h"

#include "Engine/Render/Shader.h"
#include "Scripts/Character/CuteChibiAnimator.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/UI/Bag/PibboEvolutionModal.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Games/PibboGachaModal.h"
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"

namespace ZuviQuest::Map::MapScene
{
Node* FindAvatar()
{
    // The player's creature: other chibis, such as the one turning on the creation screen, stand elsewhere.
    if (const auto* visuals = FindFirst<PlayerAvatarVisualManager>(Inactive::Include))
    {
        // Hidden visuals end the search here, so the movement fallback below can't hand out a node
        // while the map is hidden.
        if (!visuals->GetNode().IsActive())
            return nullptr;
        // If the model is missing or has no animator, control falls through to the movement
        // component and never to another chibi's animator.
        if (Node* model = visuals->ActiveModelInstance(); model && model->Get<CuteChibiAnimator>())
            return model;
    }
    else if (const CuteChibiAnimator* animator = FindFirst<CuteChibiAnimator>())
        return &animator->GetNode();
    if (const PlayerMovement* movement = FindFirst<PlayerMovement>())
        return &movement->GetNode();
    return nullptr;
}

bool IsAnyScreenOpen()
{
    return PibboModalCoordinator::IsAnyModalOpen() || MapHudPanels::IsAnyPanelOpen() || PibboMiniGameModal::IsOpen() ||
           PibboGachaModal::IsOpen() || PibboStopModal::IsOpen() || PibboEvolutionModal::IsOpen() ||
           PibboNearbySocialSystem::IsModalOpen() || PibboCommerceHubModal::IsOpen();
}

MaterialPtr ToonMaterial(Color color)
{
    return Shader::Find(ShaderNames::Toon) ? Material::Toon(color) : Material::Lit(color);
}
} // namespace ZuviQuest::Map::MapScene
