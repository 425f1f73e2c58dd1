#pragma once

#include "Scripts/Game.h"

/// The pieces that the care economy hangs on a creature. Each function fills an empty root that the caller has placed.
namespace ZuviQuest::Character::CareAccessories
{
/// The late form, from level 10 on, is crystal blue where the early one is gold.
enum class EvolutionForm
{
    Early,
    Late
};

inline constexpr auto HaloOrbitName = "StarlightHaloOrbit";

void BuildEvolutionCrown(Node& root, EvolutionForm form);
/// Adds the child `HaloOrbitName`, for the caller to turn, to a crown's root.
void BuildHaloOrbit(Node& crownRoot, EvolutionForm form);
void BuildEvolutionWings(Node& root, EvolutionForm form);

/// Whether a wardrobe item is worn on the back, and so leaves room for the crown.
bool IsBackItem(std::string_view wardrobeId);
/// An unknown item adds nothing.
void BuildWardrobeItem(Node& root, std::string_view wardrobeId, Color primaryColor, Color accentColor);
} // namespace ZuviQuest::Character::CareAccessories
