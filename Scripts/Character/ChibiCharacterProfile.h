#pragma once

#include "Scripts/Data/CharacterGender.h"
#include "Scripts/Game.h"

#include <string>

namespace ZuviQuest::Character
{
/// Which family of poses the animator plays.
enum class ChibiAnimPersonality
{
    BouncyCheer = 0,
    ScoutSteady = 1,
    EnergeticDash = 2,
    TwirlGrace = 3,
    HeroicCape = 4
};

/// Which accessory parts the rig builder adds.
enum class ChibiAccessoryType
{
    SideBunAndScarf = 0,
    TechVisor = 1,
    ExplorerCap = 2,
    TwinPigtails = 3,
    HeroCrestAndCape = 4,
    DaisyKidHat = 5
};

/// One of the six creatures: all that is needed to build it and to move it.
struct ChibiCharacterProfile
{
    static constexpr int PresetCount = 6;

    std::string Id;
    std::string DisplayName;
    std::string Title;
    CharacterGender Gender = CharacterGender::Female;
    ChibiAnimPersonality Personality = ChibiAnimPersonality::BouncyCheer;
    ChibiAccessoryType Accessory = ChibiAccessoryType::SideBunAndScarf;
    Color BodyColor; ///< Body, paws and ears.
    Color BellyColor;
    Color CheekColor; ///< Cheeks, mouth and inner ears.
    Color PrimaryAccent;
    Color SecondaryAccent;
    Color GlowColor;
    /// The resting height of the body above its shadow, in metres of rig space.
    float BaseHoverY = 0;
    /// Factors on the body's parts.
    float BodyWidth = 1;
    float BodyHeight = 1;

    /// Ignores case and surrounding blanks. An unknown id gives the classic preset of the gender.
    static ChibiCharacterProfile GetById(std::string_view characterId,
                                         CharacterGender fallback = CharacterGender::Female);
    /// By place in the carousel. An index outside it gives the classic preset of the gender.
    static std::string GetIdForCatalogIndex(int index, CharacterGender fallback = CharacterGender::Female);
};
} // namespace ZuviQuest::Character
