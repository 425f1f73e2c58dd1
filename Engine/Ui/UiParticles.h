#pragma once

#include "Engine/Ui/Graphic.h"

#include <vector>

namespace Engine
{
struct UiParticleSettings
{
    struct Key
    {
        float Time = 0; ///< Fraction of the lifetime.
        float Value = 0;
    };

    float Lifetime = 5; ///< Seconds.
    float Speed = 0;    ///< Units per second, in a random direction.
    float MinSize = 10;
    float MaxSize = 10;
    Color ColorA = Color::White; ///< Each particle takes a random blend of the two.
    Color ColorB = Color::White;
    int MaxCount = 50;
    float Gravity = 0; ///< In multiples of 9.81 units per second squared; negative rises.
    float PerSecond = 10;
    Vec2 EmitterSize{}; ///< A box around the rectangle's centre.
    /// Factors over a particle's life, by rising time; none means 1.
    std::vector<Key> AlphaKeys{};
    std::vector<Key> SizeKeys{};
};

/// Soft dots that are emitted without end, in canvas units and scaled time. Not a hit target.
class UiParticles final : public Graphic
{
public:
    explicit UiParticles(UiParticleSettings settings);

    const UiParticleSettings& Settings() const { return _settings; }
    int Count() const { return static_cast<int>(_particles.size()); }

private:
    struct Particle
    {
        Vec2 Position;
        Vec2 Velocity;
        Engine::Color Color;
        float Size = 0;
        float Age = 0;
    };

    void OnUpdate() override;
    void BuildMesh(UiMesh& mesh, const Box2& box) override;
    void Emit();

    UiParticleSettings _settings;
    std::vector<Particle> _particles;
    std::shared_ptr<Texture> _dot;
    float _owed = 0;
};
} // namespace Engine
