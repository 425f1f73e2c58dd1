/*
 * Moves, retires and spawns particles on the CPU, then turns them into one mesh of quads. A late
 * update advances them by the frame's time and emits while playing; Simulate runs the same step
 * several times in a row. Drawing asks for the mesh with the eye's pose and rebuilds it from the
 * current particles, so no state lives in the mesh between calls.
 */
#include "Engine/Render/ParticleSystem.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Node.h"

namespace Engine
{
namespace
{

constexpr Vec3 EarthGravity{0, -9.81f, 0};
constexpr float SimulationStepSeconds = 1.0f / 30;
constexpr int DotPixels = 32;

// Before the first key and from the last one on, the factor is constant. In between, the keys (0,
// 0) and (0.5, 1) give 0.5 at life 0.25. The strict comparison keeps the two keys' x apart, so the
// interpolation never divides by zero.
float FactorAt(const ParticleSettings::OverLife& keys, float life)
{
    if (keys.empty())
        return 1;
    const auto next = std::ranges::find_if(keys, [&](const Vec2& key) { return key.x > life; });
    if (next == keys.begin() || next == keys.end())
        return (next == keys.begin() ? keys.front() : keys.back()).y;
    return Lerp(next[-1].y, next->y, InverseLerp(next[-1].x, next->x, life));
}

} // namespace

MaterialPtr ParticleSystem::DotMaterial()
{
    auto material = Material::Create(ShaderNames::Particle);
    material->MainTexture = Texture::Create(Bitmap::Generate(DotPixels, DotPixels, [](int x, int y) {
        const float radius = Length((Vec2(x, y) + 0.5f) / (DotPixels / 2.0f) - 1.0f);
        return Color::White.WithAlpha(SmoothStep01(1 - radius));
    }));
    return material;
}

ParticleSystem::ParticleSystem(MaterialPtr material, ParticleSettings settings)
    : Renderer(std::move(material)), Settings(std::move(settings)), _random(Random::Source().Bits())
{}

void ParticleSystem::OnAwake()
{
    if (Settings.PlaysOnAwake)
        Play();
}

void ParticleSystem::OnLateUpdate()
{
    Advance(Time::Delta(), _isPlaying);
}

void ParticleSystem::Simulate(float seconds)
{
    // Rounding up keeps a step within the limit: 0.05 seconds become two steps of 0.025. Zero or
    // negative time gives no steps, so the division is not reached.
    const int steps = static_cast<int>(std::ceil(seconds / SimulationStepSeconds));
    for (int i = 0; i < steps; ++i)
        Advance(seconds / steps, true);
}

void ParticleSystem::Advance(float seconds, bool emits)
{
    for (auto& particle : _particles)
        Move(particle, seconds);
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    if (!emits)
        return;

    // Fractions of a particle carry over to later steps: at 10 per second, 0.25 seconds owe 2.5,
    // so two are born and 0.5 remains. The whole part is taken off before the loop, so births
    // refused at `MaxParticles` are dropped and do not burst out later.
    _owed += std::max(Settings.PerSecond, 0.0f) * seconds;
    const float due = std::floor(_owed);
    _owed -= due;
    for (int i = 0; i < due && ParticleCount() < Settings.MaxParticles; ++i)
    {
        // Births are spread over the step, or a slow frame would show as a sheet of rain.
        Move(_particles.emplace_back(NewParticle()), seconds * _random.Value());
    }
}

// The common `Settings.Velocity` is added to the movement and not stored in the particle, so a
// change to it reaches living particles at once.
void ParticleSystem::Move(Particle& particle, float seconds) const
{
    particle.Age += seconds;
    particle.Velocity += EarthGravity * (Settings.Gravity * seconds);
    particle.Position += (particle.Velocity + Settings.Velocity) * seconds;
}

ParticleSystem::Particle ParticleSystem::NewParticle()
{
    // One random value serves a whole range, so a colour lies on the line between the two ends and
    // its channels do not vary separately.
    const auto pick = [this](const auto& range) { return Lerp(range.Min, range.Max, _random.Value()); };
    const Vec3 inBox = (Vec3{_random.Value(), _random.Value(), _random.Value()} - 0.5f) * Settings.Box;
    return {.Position = GetNode().WorldMatrix() * Vec4(inBox, 1),
            .Velocity = GetNode().Forward() * pick(Settings.StartSpeed),
            .Color = pick(Settings.StartColor),
            .Size = pick(Settings.StartSize),
            .Lifetime = pick(Settings.StartLifetime)};
}

Bounds ParticleSystem::Bounds() const
{
    // Starts at a real position, or the box would stretch to the origin. Without particles it is a
    // point at the node.
    const Vec3 first = _particles.empty() ? GetNode().Position() : _particles.front().Position;
    Engine::Bounds bounds{first, first};
    float largest = 0;
    for (const auto& particle : _particles)
    {
        bounds.Encapsulate(particle.Position);
        largest = std::max(largest, particle.Size);
    }
    return {bounds.Min - largest, bounds.Max + largest};
}

// Rebuilt at every call because the quads may turn with the eye. The result is the system's own
// mesh, which the next call overwrites.
Mesh* ParticleSystem::MeshFor(const Pose& eye)
{
    _mesh.Edit([&](MeshData& mesh) {
        mesh.Clear();
        for (const auto& particle : _particles)
            AddQuad(mesh, particle, eye);
    });
    return &_mesh;
}

void ParticleSystem::AddQuad(MeshData& mesh, const Particle& particle, const Pose& eye) const
{
    const float life = InverseLerp(0, particle.Lifetime, particle.Age);
    const float size = particle.Size * FactorAt(Settings.SizeOverLife, life);
    const Color32 tint = particle.Color.WithAlpha(particle.Color.A * FactorAt(Settings.AlphaOverLife, life));

    Vec3 right = Axis::Right * size, up = Axis::Forward * size;
    if (Settings.Billboard == Billboard::FacingCamera)
    {
        right = eye.Rotation * right;
        up = eye.Rotation * Axis::Up * size;
    }
    else if (Settings.Billboard == Billboard::Stretched)
    {
        // Size 0.1, length scale 2, velocity scale 0.5 and speed 4 give a length of 0.2 + 2 = 2.2.
        // The cross product is at right angles to both the motion and the line of sight, which
        // turns the strip's broad side to the eye.
        const Vec3 velocity = particle.Velocity + Settings.Velocity;
        up = Normalized(velocity) * (size * Settings.LengthScale) + velocity * Settings.VelocityScale;
        right = Normalized(Cross(velocity, particle.Position - eye.Position)) * size;
    }

    const auto first = static_cast<uint32_t>(mesh.Vertices.size());
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
        mesh.AddVertex({particle.Position + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), Axis::Up, uv, tint});
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

} // namespace Engine
