/*
 * Keeps named vectors in a small list that is searched from the front, and copies them into a
 * shader's values. Floats and colours are stored as vectors too. Each access first maps the name
 * to the one it is stored under, so "_BaseColor" and "_Color" share a single entry.
 */
#include "Engine/Render/PropertyBlock.h"

#include <algorithm>

namespace Engine
{
namespace
{

auto FindValue(auto& values, std::string_view name)
{
    return std::ranges::find_if(values, [&](const auto& value) { return value.first == name; });
}

std::string_view FirstName(std::string_view name)
{
    return name == "_BaseColor" ? "_Color" : name;
}

} // namespace

void PropertyBlock::SetVector(std::string_view name, Vec4 value)
{
    if (const auto found = FindValue(_values, FirstName(name)); found != _values.end())
        found->second = value;
    else
        _values.emplace_back(FirstName(name), value);
}

Color PropertyBlock::GetColor(std::string_view name) const
{
    const Vec4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

Vec4 PropertyBlock::GetVector(std::string_view name) const
{
    const auto found = FindValue(_values, FirstName(name));
    return found == _values.end() ? Vec4() : found->second;
}

bool PropertyBlock::HasValue(std::string_view name) const
{
    return FindValue(_values, FirstName(name)) != _values.end();
}

// Writes only as many components as the property has, so a float stored as (v, 0, 0, 0) leaves its
// neighbours in the same vector alone.
void PropertyBlock::WriteTo(ShaderValues& values, const Shader& shader) const
{
    for (const auto& [name, value] : _values)
        if (const auto* property = shader.FindProperty(name))
            for (int i = 0; i < property->Components; ++i)
                values[property->Vector][property->FirstComponent + i] = value[i];
}

} // namespace Engine
