/*
 * Holds a shader's property values twice: by name, for reading back, and packed into the shader's
 * vectors, for drawing. A setter changes the named value and then packs again, so the two agree.
 * For a draw, the packed values are copied, a renderer's overrides are laid over them, and
 * emission is cleared unless its keyword is on.
 */
#include "Engine/Render/Material.h"

#include <algorithm>

namespace Engine
{

MaterialPtr Material::Create(std::string_view shaderName, Engine::Color color)
{
    const auto* shader = Engine::Shader::Find(shaderName);
    auto material = std::make_shared<Material>(shader ? *shader : Engine::Shader::Error());
    material->SetColor(color);
    return material;
}

MaterialPtr Material::Lit(Engine::Color color, std::optional<Engine::Color> emission)
{
    auto material = Create(ShaderNames::Lit, color);
    if (emission)
        material->SetEmission(*emission);
    return material;
}

MaterialPtr Material::Toon(Engine::Color color, float outlineWidth, std::optional<Engine::Color> emission)
{
    auto material = Create(ShaderNames::Toon, color);
    material->SetFloat("_OutlineWidth", outlineWidth);
    if (emission)
        material->SetEmission(*emission);
    return material;
}

MaterialPtr Material::Unlit(Engine::Color color, TexturePtr texture)
{
    auto material = Create(ShaderNames::Sprite, color);
    material->MainTexture = std::move(texture);
    return material;
}

Material::Material(const Engine::Shader& shader)
    : Name(shader.Name), RenderQueue(shader.Queue), IsTwoSided(shader.IsTwoSided), _shader(&shader)
{
    // Every surface is opaque until a property of its own says otherwise.
    _packed[EffectsVector].x = 1;
    // Gives each declared property a value, which is how HasValue later tells the shader's own
    // names from unknown ones.
    for (const auto& property : shader.Properties)
        _values.SetVector(property.Name, property.Default);
    _values.WriteTo(_packed, shader);
}

MaterialPtr Material::Copy() const
{
    return std::make_shared<Material>(*this);
}

bool Material::HasProperty(std::string_view name) const
{
    // The texture is a member of its own and never appears among the named values.
    return name == "_MainTex" ? _shader->HasTexture : _values.HasValue(name);
}

void Material::SetVector(std::string_view name, Vec4 value)
{
    // Storing an unknown name would make HasProperty report it from then on.
    if (!_values.HasValue(name))
        return;
    _values.SetVector(name, value);
    _values.WriteTo(_packed, *_shader);
}

void Material::SetEmission(Engine::Color color)
{
    SetKeyword(EmissionKeyword, true);
    SetColor("_EmissionColor", color);
}

void Material::SetKeyword(std::string_view keyword, bool isEnabled)
{
    // Erasing first keeps a keyword in the list at most once, so one call is enough to disable it.
    std::erase(_keywords, keyword);
    if (isEnabled)
        _keywords.emplace_back(keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::ranges::find(_keywords, keyword) != _keywords.end();
}

ShaderValues Material::ValuesWith(const PropertyBlock& overrides) const
{
    ShaderValues values = _packed;
    overrides.WriteTo(values, *_shader);
    // Comes after the overrides, so an overridden emission colour stays dark too while the keyword
    // is off.
    if (const auto* emission = _shader->FindProperty("_EmissionColor"); emission && !IsKeywordEnabled(EmissionKeyword))
        values[emission->Vector] = {};
    return values;
}

} // namespace Engine
