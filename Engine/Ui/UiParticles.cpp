/*
 * Simulates particles on the CPU and draws each as a quad with one shared, generated dot texture.
 * Every update ages and moves the particles, drops the expired, emits those that have fallen due
 * and marks the mesh dirty, from which BuildMesh then derives size and opacity by age.
 */
#include "Engine/Ui/UiParticles.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Texture.h"

namespace Engine
{
namespace
{
constexpr float GravityUnitsPerSecondSquared = 9.81f;
constexpr int DotPixels = 64;

float Evaluate(const std::vector<UiParticleSettings::Key>& keys, float time)
{
    // Finds the first key later than `time` and blends from the one before it. Keys (0, 0), (0.5,
    // 1), (1, 0) at 0.75 give 0.5; past the last key its value holds.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (time < keys[i].Time)
            return Lerp(keys[i - 1].Value, keys[i].Value, InverseLerp(keys[i - 1].Time, keys[i].Time, time));
    return keys.empty() ? 1 : keys.back().Value;
}

TexturePtr SoftDot()
{
    return Texture::Create(Bitmap::Generate(DotPixels, DotPixels, [](int x, int y) {
        // Distance of the pixel's centre from the middle, 1 at the rim. The ramp below falls from
        // 1 at a third of the radius to 0 at the rim.
        const float fromCenter = Length((Vec2(x, y) + 0.5f) / (DotPixels / 2.0f) - 1.0f);
        return Color::White.WithAlpha(SmoothStep01((1 - fromCenter) * 1.5f));
    }));
}
} // namespace

UiParticles::UiParticles(UiParticleSettings settings) : _settings(std::move(settings)), _dot(SoftDot())
{
    IsHitTarget = false;
}

void UiParticles::OnUpdate()
{
    const float dt = Time::Delta();
    for (Particle& particle : _particles)
    {
        particle.Age += dt;
        // Velocity changes before it is applied, so the move already includes this step's gravity.
        particle.Velocity.y -= _settings.Gravity * GravityUnitsPerSecondSquared * dt;
        particle.Position += particle.Velocity * dt;
    }
    // Done before emitting, so that the expired free their places under MaxCount in the same
    // update.
    std::erase_if(_particles, [this](const Particle& particle) { return particle.Age >= _settings.Lifetime; });
    // Fractions carry over: 10 per second over 0.25 s owes 2.5, which emits two and keeps 0.5.
    // What falls due at MaxCount is dropped rather than saved up for a later burst.
    for (_owed += _settings.PerSecond * dt; _owed >= 1; --_owed)
        if (Count() < _settings.MaxCount)
            Emit();
    MarkMeshDirty();
}

void UiParticles::Emit()
{
    const float angle = Random::Range(0.0f, 2 * Pi);
    // Positions are relative to the rectangle's centre, up to half of EmitterSize to either side.
    _particles.push_back({.Position = (Vec2{Random::Value(), Random::Value()} - 0.5f) * _settings.EmitterSize,
                          .Velocity = Vec2(std::cos(angle), std::sin(angle)) * _settings.Speed,
                          .Color = Lerp(_settings.ColorA, _settings.ColorB, Random::Value()),
                          .Size = Random::Range(_settings.MinSize, _settings.MaxSize)});
}

void UiParticles::BuildMesh(UiMesh& mesh, const Box2& box)
{
    mesh.SetTexture(_dot);
    for (const Particle& particle : _particles)
    {
        const float life = particle.Age / _settings.Lifetime;
        // Size is the full width of the dot, hence the half.
        const float radius = particle.Size * Evaluate(_settings.SizeKeys, life) / 2;
        const Vec2 center = box.Center() + particle.Position;
        const Engine::Color color = particle.Color.WithAlpha(particle.Color.A * Evaluate(_settings.AlphaKeys, life));
        mesh.AddQuad({center - radius, center + radius}, {{0, 0}, {1, 1}},
                     {.Color = color * Color(), .Shading = UiShading::Image});
    }
}
} // namespace Engine
