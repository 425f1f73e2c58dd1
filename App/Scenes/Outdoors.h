#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/Node.h"

#include <cstdint>

namespace App
{
/// The sky, fog and sun of an outdoor scene.
struct OutdoorLight
{
    Engine::Color Horizon;
    Engine::Color Zenith;
    Engine::Color Clouds;
    float FogDensity = 0;
    Engine::Vec3 SunAngles; ///< The sun's Euler angles, in degrees.
    Engine::Color Sunlight;
    float SunIntensity = 1;
};

/// Sets the current sky and fog (the fog takes the horizon's colour) and adds a directional "Sun" under `scene`.
void AddOutdoorLight(Engine::Node& scene, const OutdoorLight& light);

/// A ring of round trees on the horizon, one every `SpacingDegrees` of bearing.
struct TreeRing
{
    std::uint32_t Seed = 0;
    float SpacingDegrees = 5;
    float BearingJitterDegrees = 0; ///< Each bearing moves by up to this much either way; 0 keeps them even.
    float MinDistance = 0;
    float MaxDistance = 0;
    float MinScale = 1;
    float MaxScale = 1;
};

/// Adds the ring's "Tree" nodes under `parent`. The same seed grows the same trees.
void AddTreeRing(Engine::Node& parent, const TreeRing& ring);
} // namespace App
