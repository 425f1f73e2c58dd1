#pragma once

#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture.h"

namespace Engine
{

/// Shader values by name, such as "_Color". Those that the shader lacks have no effect.
class PropertyBlock
{
public:
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetColor(std::string_view name, Color value) { SetVector(name, {value.R, value.G, value.B, value.A}); }
    void SetVector(std::string_view name, Vec4 value);

    /// Zero for a value that is not there.
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Color GetColor(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    bool HasValue(std::string_view name) const;

    /// Writes the values that `shader` knows into their places.
    void WriteTo(ShaderValues& values, const Shader& shader) const;

    /// "_MainTex"; null draws as white.
    TexturePtr MainTexture;

private:
    std::vector<std::pair<std::string, Vec4>> _values;
};

} // namespace Engine
