#pragma once

#include "Engine/Render/PropertyBlock.h"

namespace Engine
{

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// A shader with its values. Renderers share it, so a change shows on all of them. Materials are cheap: things that
/// differ only in colours and numbers are still drawn together.
class Material
{
public:
    /// Switches "_EmissionColor" on.
    static constexpr std::string_view EmissionKeyword = "_EMISSION";

    /// An unknown name gives the error shader.
    static MaterialPtr Create(std::string_view shaderName, Engine::Color color = Engine::Color::White);
    static MaterialPtr Lit(Engine::Color color, std::optional<Engine::Color> emission = {});
    /// The outline's width is in metres; 0 draws none. A colour with alpha below 1 is see-through.
    static MaterialPtr Toon(Engine::Color color, float outlineWidth = 0.02f,
                            std::optional<Engine::Color> emission = {});
    /// Alpha-blended and two-sided.
    static MaterialPtr Unlit(Engine::Color color = Engine::Color::White, TexturePtr texture = nullptr);

    explicit Material(const Engine::Shader& shader);
    MaterialPtr Copy() const;

    const Engine::Shader& Shader() const { return *_shader; }
    bool HasProperty(std::string_view name) const;

    /// A property that the shader lacks is ignored, and reads as zero.
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetColor(std::string_view name, Engine::Color c) { SetVector(name, {c.R, c.G, c.B, c.A}); }
    void SetVector(std::string_view name, Vec4 value);
    float GetFloat(std::string_view name) const { return _values.GetFloat(name); }
    Engine::Color GetColor(std::string_view name) const { return _values.GetColor(name); }
    Vec4 GetVector(std::string_view name) const { return _values.GetVector(name); }

    /// The main colour, "_Color".
    Engine::Color Color() const { return GetColor("_Color"); }
    void SetColor(Engine::Color color) { SetColor("_Color", color); }
    /// Sets "_EmissionColor" and enables its keyword.
    void SetEmission(Engine::Color color);

    void SetKeyword(std::string_view keyword, bool isEnabled);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// What the shader receives for a renderer with these overrides.
    ShaderValues ValuesWith(const PropertyBlock& overrides) const;

    std::string Name;
    /// "_MainTex"; null draws as white.
    TexturePtr MainTexture;
    /// Both start as the shader's.
    int RenderQueue;
    bool IsTwoSided;

private:
    const Engine::Shader* _shader;
    PropertyBlock _values;
    ShaderValues _packed;
    std::vector<std::string> _keywords;
};

} // namespace Engine
