/*
 * Holds the creatures' presets in one constant table and finds them by id or by index. Both
 * lookups fall back on a classic preset chosen by gender, so callers get a usable creature even
 * for input that matches nothing. Results are returned as copies, so changing one leaves the table
 * as it was.
 */
#include "Scripts/Character/ChibiCharacterProfile.h"

#include "Engine/Core/Text.h"

namespace ZuviQuest::Character
{
namespace
{
// The order matters twice: it is the order of the catalogue indices, and `ClassicOf` expects the
// female classic at 0 and the male one at 1. Ids must be written in lower case, because `GetById`
// lowers the text it searches for. Personalities may repeat, as `BouncyCheer` does, so they do not
// identify a preset. The fields must be named in the order in which the struct declares them.
const ChibiCharacterProfile Presets[ChibiCharacterProfile::PresetCount] = {
    {.Id = "classic-female",
     .DisplayName = "PIBBO",
     .Title = "CLOUD EXPLORER",
     .Gender = CharacterGender::Female,
     .Personality = ChibiAnimPersonality::BouncyCheer,
     .Accessory = ChibiAccessoryType::SideBunAndScarf,
     .BodyColor = {0.42f, 0.92f, 0.88f},
     .BellyColor = {0.95f, 1.00f, 0.99f},
     .CheekColor = {1.00f, 0.56f, 0.68f},
     .PrimaryAccent = {1.00f, 0.44f, 0.46f},
     .SecondaryAccent = {1.00f, 0.85f, 0.28f},
     .GlowColor = {0.45f, 0.96f, 0.95f},
     .BaseHoverY = 0.22f,
     .BodyWidth = 1.06f,
     .BodyHeight = 1.00f},
    {.Id = "classic-male",
     .DisplayName = "BIBO",
     .Title = "SKY SCOUT",
     .Gender = CharacterGender::Male,
     .Personality = ChibiAnimPersonality::ScoutSteady,
     .Accessory = ChibiAccessoryType::TechVisor,
     .BodyColor = {0.36f, 0.72f, 1.00f},
     .BellyColor = {0.92f, 0.97f, 1.00f},
     .CheekColor = {1.00f, 0.60f, 0.56f},
     .PrimaryAccent = {1.00f, 0.72f, 0.18f},
     .SecondaryAccent = {0.16f, 0.24f, 0.38f},
     .GlowColor = {1.00f, 0.92f, 0.30f},
     .BaseHoverY = 0.30f,
     .BodyWidth = 1.02f,
     .BodyHeight = 1.04f},
    {.Id = "trailblazer-boy",
     .DisplayName = "SPROUT",
     .Title = "KID BOY • LEAF KID",
     .Gender = CharacterGender::Male,
     .Personality = ChibiAnimPersonality::EnergeticDash,
     .Accessory = ChibiAccessoryType::ExplorerCap,
     .BodyColor = {0.76f, 0.94f, 0.52f},
     .BellyColor = {1.00f, 0.98f, 0.86f},
     .CheekColor = {1.00f, 0.58f, 0.48f},
     .PrimaryAccent = {0.24f, 0.76f, 0.36f},
     .SecondaryAccent = {0.96f, 0.34f, 0.30f},
     .GlowColor = {0.60f, 1.00f, 0.45f},
     .BaseHoverY = 0.20f,
     .BodyWidth = 0.90f,
     .BodyHeight = 0.84f},
    {.Id = "trailblazer-girl",
     .DisplayName = "LUMI",
     .Title = "STAR FAIRY",
     .Gender = CharacterGender::Female,
     .Personality = ChibiAnimPersonality::TwirlGrace,
     .Accessory = ChibiAccessoryType::TwinPigtails,
     .BodyColor = {1.00f, 0.72f, 0.86f},
     .BellyColor = {1.00f, 0.96f, 0.99f},
     .CheekColor = {1.00f, 0.48f, 0.66f},
     .PrimaryAccent = {0.68f, 0.52f, 0.98f},
     .SecondaryAccent = {1.00f, 0.88f, 0.30f},
     .GlowColor = {1.00f, 0.90f, 0.42f},
     .BaseHoverY = 0.34f,
     .BodyWidth = 1.00f,
     .BodyHeight = 1.02f},
    {.Id = "red-vanguard",
     .DisplayName = "BLAZE",
     .Title = "HERO PUFF",
     .Gender = CharacterGender::Male,
     .Personality = ChibiAnimPersonality::HeroicCape,
     .Accessory = ChibiAccessoryType::HeroCrestAndCape,
     .BodyColor = {0.98f, 0.36f, 0.38f},
     .BellyColor = {1.00f, 0.93f, 0.82f},
     .CheekColor = {1.00f, 0.64f, 0.36f},
     .PrimaryAccent = {0.86f, 0.16f, 0.22f},
     .SecondaryAccent = {1.00f, 0.82f, 0.22f},
     .GlowColor = {1.00f, 0.68f, 0.24f},
     .BaseHoverY = 0.28f,
     .BodyWidth = 1.08f,
     .BodyHeight = 1.04f},
    {.Id = "kid-girl",
     .DisplayName = "BERRY",
     .Title = "KID GIRL • DAISY KID",
     .Gender = CharacterGender::Female,
     .Personality = ChibiAnimPersonality::BouncyCheer,
     .Accessory = ChibiAccessoryType::DaisyKidHat,
     .BodyColor = {1.00f, 0.86f, 0.58f},
     .BellyColor = {1.00f, 0.98f, 0.94f},
     .CheekColor = {1.00f, 0.48f, 0.58f},
     .PrimaryAccent = {1.00f, 0.42f, 0.56f},
     .SecondaryAccent = {1.00f, 0.98f, 0.96f},
     .GlowColor = {1.00f, 0.86f, 0.26f},
     .BaseHoverY = 0.20f,
     .BodyWidth = 0.88f,
     .BodyHeight = 0.82f},
};

const ChibiCharacterProfile& ClassicOf(CharacterGender gender)
{
    // Anything but `Male` gives the first preset.
    return Presets[gender == CharacterGender::Male ? 1 : 0];
}
} // namespace

ChibiCharacterProfile ChibiCharacterProfile::GetById(std::string_view characterId, CharacterGender fallback)
{
    // " Classic-Male " is trimmed and lowered to "classic-male" and finds the second preset. The
    // comparison is with whole ids, so "classic" alone finds none and ends in the fallback.
    const auto* preset = std::ranges::find(Presets, Text::ToLower(Text::Trim(characterId)), &ChibiCharacterProfile::Id);
    return preset == std::end(Presets) ? ClassicOf(fallback) : *preset;
}

std::string ChibiCharacterProfile::GetIdForCatalogIndex(int index, CharacterGender fallback)
{
    // Index 3 gives "trailblazer-girl". Both -1 and 6 fail the range test, which comes before the
    // table is read, and give "classic-female" or "classic-male".
    return (index >= 0 && index < PresetCount ? Presets[index] : ClassicOf(fallback)).Id;
}
} // namespace ZuviQuest::Character
