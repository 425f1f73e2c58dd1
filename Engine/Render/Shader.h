#pragma once

#include "Engine/Core/Math.h"

#include <array>
#include <span>
#include <string_view>

namespace Engine
{

/// The shaders there are, with the properties each has besides "_Color" (also "_BaseColor").
namespace ShaderNames
{
/// Softly lit: "_MainTex", "_EmissionColor", and the effects "_Visibility" (opacity), "_HitFlash" (0..1, toward white),
/// "_EyeCharge" (boosts the emission) and "_ReviewTime" (seconds that drive a shimmer of the emission).
inline constexpr std::string_view Lit = "Standard";
/// Two-tone with an ink line: "_ShadowColor", "_OutlineWidth" (metres), "_OutlineColor", "_EmissionColor" and the
/// effects of the lit shader.
inline constexpr std::string_view Toon = "PibboGo/ToonOutline";
/// Unlit, alpha-blended and two-sided: "_MainTex", "_Visibility". Also found as "Unlit/Transparent".
inline constexpr std::string_view Sprite = "Sprites/Default";
/// Unlit and opaque: "_MainTex". Also found as "Unlit/Texture".
inline constexpr std::string_view UnlitColor = "Unlit/Color";
inline constexpr std::string_view Particle = "Particles/Standard Unlit";
inline constexpr std::string_view WeatherParticle = "PibboGo/WeatherParticle";
/// "_HorizonColor", "_ZenithColor", "_CloudColor", "_CloudCover", "_SunColor", "_SunDirection", "_NightFactor".
inline constexpr std::string_view Sky = "PibboGo/Sky";
/// The map's ground and roads, coloured by their vertices.
inline constexpr std::string_view Terrain = "PibboGo/Terrain";
inline constexpr std::string_view Road = "ZuviQuest/RoadStylizedFog";
/// "_OcclusionFade" (opacity). Also found as "PibboGo/BuildingCartoon".
inline constexpr std::string_view Building = "ZuviQuest/StylizedBuilding";
/// Glyphs from a distance field in "_MainTex".
inline constexpr std::string_view Text = "PibboGo/Text";
/// Plain magenta: what a broken material is drawn with.
inline constexpr std::string_view Error = "Hidden/Error";
} // namespace ShaderNames

/// Lower queues are drawn first; from `FirstSorted` on, far things are drawn before near ones.
namespace RenderQueues
{
inline constexpr int Opaque = 2000;
inline constexpr int FirstSorted = 2501;
inline constexpr int Transparent = 3000;
} // namespace RenderQueues

/// A material's numbers as its shader receives them. They travel with each instance, so things that differ only in
/// these are drawn together. Surface.vert names the five vectors.
using ShaderValues = std::array<Vec4, 5>;
enum ShaderVector
{
    ColorVector,
    EmissionVector,
    ShadeVector,
    OutlineVector,
    EffectsVector
};

struct ShaderProperty
{
    std::string_view Name;
    /// Its place in `ShaderValues`: a vector, and a run of that vector's components.
    int Vector = 0;
    int FirstComponent = 0;
    int Components = 4;
    Vec4 Default;
};

/// One way of drawing a surface. All are built in and live for ever.
struct Shader
{
    /// Null for an unknown name. A shader found by a second name still reports its first.
    static const Shader* Find(std::string_view name);
    static const Shader& Error();

    const ShaderProperty* FindProperty(std::string_view name) const;

    std::string_view Name;
    /// The fragment shader in Assets/Shaders.
    std::string_view File;
    std::span<const ShaderProperty> Properties;
    bool HasTexture = false;
    bool IsLit = false;
    bool IsBlended = false;
    bool IsTwoSided = false;
    bool HasOutline = false;
    int Queue = RenderQueues::Opaque;
};

} // namespace Engine
