#pragma once

#include "Engine/Core/Random.h"
#include "Engine/Render/Renderer.h"

namespace Engine
{

/// A particle takes a random value between the two at birth.
template <class T>
struct Between
{
    Between(T value) : Min(value), Max(value) {}
    Between(T min, T max) : Min(min), Max(max) {}

    T Min;
    T Max;
};

enum class Billboard
{
    FacingCamera,
    Horizontal,
    /// Drawn out along the velocity, with the texture's v running that way.
    Stretched
};

/// All of it may be changed at any time; what is called "start" reaches only particles born afterwards.
struct ParticleSettings
{
    /// Points (fraction of life, factor) in rising order, joined by straight lines. None means 1 throughout.
    using OverLife = std::vector<Vec2>;

    bool PlaysOnAwake = true;
    float PerSecond = 10;
    int MaxParticles = 1000;
    /// The box in which particles are born, in the node's space.
    Vec3 Box{1};

    /// Seconds.
    Between<float> StartLifetime = 5;
    /// Metres per second along the node's forward axis.
    Between<float> StartSpeed = 0;
    /// Metres.
    Between<float> StartSize = 1;
    Between<Color> StartColor = Color::White;

    /// In multiples of the earth's; negative rises.
    float Gravity = 0;
    /// Added to every particle's own velocity, in world space.
    Vec3 Velocity;
    OverLife SizeOverLife;
    OverLife AlphaOverLife;

    Engine::Billboard Billboard = Engine::Billboard::FacingCamera;
    /// A stretched particle's length is its size times the first plus its speed times the second.
    float LengthScale = 2;
    float VelocityScale = 0;
};

/// Emits particles without end while it plays. They live in world space and scaled time, and are drawn in one call.
class ParticleSystem : public Renderer
{
public:
    /// A soft round dot for the particle shader.
    static MaterialPtr DotMaterial();

    explicit ParticleSystem(MaterialPtr material = DotMaterial(), ParticleSettings settings = {});

    void Play() { _isPlaying = true; }
    /// Stops emitting; the particles live on.
    void Stop() { _isPlaying = false; }
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _isPlaying; }
    /// Runs ahead by that long at once, emitting whether it plays or not.
    void Simulate(float seconds);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    Engine::Bounds Bounds() const override;

    ParticleSettings Settings;

private:
    struct Particle
    {
        Vec3 Position;
        Vec3 Velocity;
        Engine::Color Color;
        float Size = 0;
        float Age = 0;
        float Lifetime = 0;
    };

    void OnAwake() override;
    void OnLateUpdate() override;
    Mesh* MeshFor(const Pose& eye) override;

    void Advance(float seconds, bool emits);
    void Move(Particle& particle, float seconds) const;
    Particle NewParticle();
    void AddQuad(MeshData& mesh, const Particle& particle, const Pose& eye) const;

    std::vector<Particle> _particles;
    /// Its own, so that how much it rains changes no other chance in the world.
    RandomSource _random;
    float _owed = 0;
    bool _isPlaying = false;
    Mesh _mesh;
};

} // namespace Engine
