#pragma once

#include <span>

namespace ZuviQuest::Core
{
/// How one interface sound is made and how loudly it plays.
struct SfxRecipe
{
    const char* Name;
    float Duration; ///< Seconds.
    float VolumeScale;
    double (*Sample)(double t, double duration);
};

/// In the order of `PibboSfx::Sound`.
std::span<const SfxRecipe> SfxRecipes();
} // namespace ZuviQuest::Core
