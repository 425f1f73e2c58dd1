/*
 * Holds the fixed tables of built-in shaders and their properties, and looks both up by name. Each
 * shader points at a property list, and each property says which components of a material's
 * ShaderValues it fills. The tables are constants, so the pointers and references handed out stay
 * valid for the whole run.
 */
#include "Engine/Render/Shader.h"

#include <algorithm>

namespace Engine
{
namespace
{

// The fields are name, vector, first component, component count and default. Visibility, hit
// flash, eye charge and review time share one vector, a component each, so their places must not
// overlap.
constexpr ShaderProperty MainColor{"_Color", ColorVector, 0, 4, {1, 1, 1, 1}};
constexpr ShaderProperty Emission{"_EmissionColor", EmissionVector, 0, 3, {0, 0, 0, 1}};
constexpr ShaderProperty Visibility{"_Visibility", EffectsVector, 0, 1, {1, 0, 0, 0}};
constexpr ShaderProperty HitFlash{"_HitFlash", EffectsVector, 1, 1};
constexpr ShaderProperty EyeCharge{"_EyeCharge", EffectsVector, 2, 1};
constexpr ShaderProperty ReviewTime{"_ReviewTime", EffectsVector, 3, 1};

constexpr ShaderProperty PlainProperties[] = {MainColor};
constexpr ShaderProperty UnlitProperties[] = {MainColor, Visibility};
constexpr ShaderProperty LitProperties[] = {MainColor, Emission, Visibility, HitFlash, EyeCharge, ReviewTime};
// The fade takes the component that _Visibility has in other shaders; a list must not hold both.
constexpr ShaderProperty BuildingProperties[] = {MainColor, {"_OcclusionFade", EffectsVector, 0, 1, {1, 0, 0, 0}}};
// A default is written from its own first component, not from its place in the vector:
// _OutlineWidth lives in component 3, yet its 0.02 stands first.
constexpr ShaderProperty ToonProperties[] = {
    MainColor,
    Emission,
    Visibility,
    HitFlash,
    EyeCharge,
    ReviewTime,
    // With no alpha, the shade is derived from the main colour.
    {"_ShadowColor", ShadeVector, 0, 4},
    {"_OutlineColor", OutlineVector, 0, 3, {0.09f, 0.13f, 0.22f, 1}},
    {"_OutlineWidth", OutlineVector, 3, 1, {0.02f, 0, 0, 0}},
};
// The sky gives the five vectors meanings of its own, hence plain indices instead of the
// ShaderVector names. _CloudColor fills components 0 to 2 of vector 2 and _CloudCover the
// remaining one.
constexpr ShaderProperty SkyProperties[] = {
    {"_HorizonColor", 0, 0, 3, {0.64f, 0.78f, 0.91f, 1}},
    {"_ZenithColor", 1, 0, 3, {0.11f, 0.42f, 0.76f, 1}},
    {"_CloudColor", 2, 0, 3, {0.96f, 0.97f, 1, 1}},
    {"_CloudCover", 2, 3, 1, {0.2f, 0, 0, 0}},
    {"_SunColor", 3, 0, 3, {1, 1, 1, 1}},
    {"_NightFactor", 3, 3, 1},
    {"_SunDirection", 4, 0, 3, {0.21f, 0.97f, -0.15f, 0}},
};

// The transparent queue, 3000, lies beyond FirstSorted, so these are drawn from far to near, as
// blending needs.
constexpr Shader Translucent(std::string_view name, std::string_view file = "Unlit")
{
    return {.Name = name,
            .File = file,
            .Properties = UnlitProperties,
            .HasTexture = true,
            .IsBlended = true,
            .IsTwoSided = true,
            .Queue = RenderQueues::Transparent};
}

// The error shader must stay first, because Shader::Error returns element 0. Names must be unique,
// as a search stops at the first match.
constexpr Shader Shaders[] = {
    {.Name = ShaderNames::Error, .File = "Error", .IsTwoSided = true},
    {.Name = ShaderNames::Lit, .File = "Lit", .Properties = LitProperties, .HasTexture = true, .IsLit = true},
    {.Name = ShaderNames::Toon, .File = "Toon", .Properties = ToonProperties, .HasOutline = true},
    {.Name = ShaderNames::UnlitColor, .File = "Unlit", .Properties = UnlitProperties, .HasTexture = true},
    {.Name = ShaderNames::Terrain, .File = "Terrain", .Properties = PlainProperties, .IsLit = true},
    {.Name = ShaderNames::Road, .File = "Terrain", .Properties = PlainProperties, .IsLit = true},
    {.Name = ShaderNames::Building, .File = "Building", .Properties = BuildingProperties, .IsLit = true},
    {.Name = ShaderNames::Sky, .File = "Sky", .Properties = SkyProperties},
    Translucent(ShaderNames::Sprite),
    Translucent(ShaderNames::Particle),
    Translucent(ShaderNames::WeatherParticle),
    Translucent(ShaderNames::Text, "Text3D"),
};

// Each name on the right must be in Shaders, or the second name finds nothing.
constexpr std::pair<std::string_view, std::string_view> SecondNames[] = {
    {"Legacy Shaders/Diffuse", ShaderNames::Lit},
    {"PibboGo/BuildingCartoon", ShaderNames::Building},
    {"PibboGo/PibboWeatherParticle", ShaderNames::WeatherParticle},
    {"Unlit/Texture", ShaderNames::UnlitColor},
    {"Unlit/Transparent", ShaderNames::Sprite},
};

} // namespace

const Shader* Shader::Find(std::string_view name)
{
    // "Unlit/Texture" becomes "Unlit/Color" here before the search. The loop runs on after a
    // match, so a first name must not also be listed as a second one, or it could be replaced
    // again.
    for (const auto& [second, first] : SecondNames)
        if (name == second)
            name = first;
    const auto found = std::ranges::find(Shaders, name, &Shader::Name);
    return found == std::end(Shaders) ? nullptr : found;
}

const Shader& Shader::Error()
{
    return Shaders[0];
}

// Null means that this shader lacks the property, even if others have it.
const ShaderProperty* Shader::FindProperty(std::string_view name) const
{
    const auto found = std::ranges::find(Properties, name, &ShaderProperty::Name);
    return found == Properties.end() ? nullptr : &*found;
}

} // namespace Engine
