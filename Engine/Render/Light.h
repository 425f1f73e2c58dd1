#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Scene/Component.h"

namespace Engine
{

enum class LightType
{
    Directional,
    Point
};

/// Shines along its node's forward axis, or all round from its position. A picture uses the three strongest
/// directional lights and the four point lights nearest to the camera.
class Light : public Component
{
public:
    explicit Light(LightType type = LightType::Directional, Engine::Color color = Engine::Color::White,
                   float intensity = 1, float range = 10)
        : Type(type), Color(color), Intensity(intensity), Range(range)
    {}

    LightType Type;
    Engine::Color Color;
    float Intensity;
    /// Metres at which a point light has faded out.
    float Range;
    /// Only remembered.
    bool CastsShadows = false;
};

} // namespace Engine
