/*
 * Draws rain with three particle systems, for streaks, splashes and mist, whose pictures are
 * computed here. The constructor adds them idle; Update then turns the rain amount into an
 * intensity from 0 to 1 and derives wind, looks, positions and rates from it, so it must run
 * regularly for the rain to follow focus and camera. Clear empties the systems, whereas Update
 * without rain lets living particles finish. Update, Clear and ParticleCount use the systems
 * without a null test, so they must not follow Destroy.
 */
#include "Scripts/Map/RainEffects.h"

#include "Engine/Render/ParticleSystem.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr float MinRain = 0.02f;
/// Intensity runs from drizzle at the first amount of rain to a downpour this much above it.
constexpr float DrizzleRain = 0.24f;
// Full intensity is reached at 0.24 + 0.61 = 0.85, and rain of 0.545 gives 0.5. Amounts above
// MinRain up to 0.24 give 0 but still fall, at the lowest rates.
constexpr float DownpourSpan = 0.61f;
constexpr float GustIntensity = 0.35f;
constexpr float MistIntensity = 0.38f;
constexpr float StreakHeadStartSeconds = 0.45f;
constexpr float SplashHeadStartSeconds = 0.25f;

float Square(float value)
{
    return value * value;
}

/// 1 at the edge of a 32-pixel picture.
float RadiusAt(Vec2 pixel)
{
    return Length((pixel - 15.5f) / 15.5f);
}

float StreakAlpha(Vec2 pixel)
{
    // 63 and 7.5 belong to a picture of 16 by 64 pixels and must change with it. Clamp01 keeps the
    // base of pow from going negative, which would give NaN.
    return std::sin(Pi * pixel.y / 63) * std::pow(Clamp01(1 - std::abs(pixel.x - 7.5f) / 7.5f), 1.6f);
}

float SplashAlpha(Vec2 pixel)
{
    const float r = RadiusAt(pixel);
    // A ring that peaks at r = 0.76, plus a fainter spot of 0.45 in the middle.
    return r > 0.98f ? 0 : std::exp(-Square((r - 0.76f) / 0.14f)) + 0.45f * std::exp(-Square(r / 0.22f));
}

float MistAlpha(Vec2 pixel)
{
    const float r = RadiusAt(pixel);
    return r >= 1 ? 0 : std::exp(-3.5f * r * r);
}

MaterialPtr WhiteShape(int width, int height, float (*alphaAt)(Vec2))
{
    MaterialPtr material = Material::Create(ShaderNames::WeatherParticle);
    material->MainTexture = Texture::Create(
        Bitmap::Generate(width, height, [&](int x, int y) { return Color::White.WithAlpha(alphaAt(Vec2(x, y))); }));
    return material;
}

ParticleSystem& AddSystem(Node& parent, std::string name, MaterialPtr material, ParticleSettings settings)
{
    settings.PlaysOnAwake = false;
    settings.PerSecond = 0;
    return parent.AddChild(std::move(name)).Add<ParticleSystem>(std::move(material), std::move(settings));
}

Vec3 Wind(float intensity)
{
    // At full intensity the x wind swings by 1.9 either way around -6.8, about once every 4.5 s.
    const float gust = intensity > GustIntensity ? 1.9f * intensity * std::sin(1.4f * Time::Now()) : 0;
    return {-0.65f - 6.15f * intensity + gust, 0, -0.2f - 2.1f * intensity + 0.35f * gust};
}

void ShapeStreaks(ParticleSettings& streaks, float intensity, Vec3 wind)
{
    // Lifetime shrinks as the fall gets faster, yet still covers the 10.5 m drop to the focus:
    // 1.05 · 11.5 ≈ 12.1 m in drizzle, 0.5 · 27.5 ≈ 13.8 m in a downpour.
    streaks.StartLifetime = Lerp(1.05f, 0.5f, intensity);
    streaks.StartSize = {Lerp(0.042f, 0.068f, intensity), Lerp(0.062f, 0.098f, intensity)};
    streaks.StartColor = Lerp(Color{0.84f, 0.94f, 1, 0.58f}, Color{0.92f, 0.97f, 1, 0.88f}, intensity);
    streaks.Velocity = {wind.x, -11.5f - 16 * intensity, wind.z};
    streaks.LengthScale = 1.9f + 2.2f * intensity;
    streaks.VelocityScale = 0.055f + 0.07f * intensity;
}

void ShapeSplashes(ParticleSettings& splashes, float intensity)
{
    splashes.StartLifetime = Lerp(0.58f, 0.30f, intensity);
    splashes.StartSize = {Lerp(0.24f, 0.48f, intensity), Lerp(0.38f, 0.78f, intensity)};
    splashes.StartColor = Lerp(Color{0.84f, 0.95f, 1, 0.56f}, Color{0.93f, 0.98f, 1, 0.90f}, intensity);
}

/// A rate of 0 lets the living particles finish.
void Emit(ParticleSystem& system, float perSecond, float headStartSeconds = 0)
{
    system.Settings.PerSecond = perSecond;
    if (perSecond <= 0)
        return system.Stop();
    system.Play();
    // The count test keeps repeated immediate updates from fast-forwarding again while particles
    // are alive.
    if (headStartSeconds > 0 && system.ParticleCount() == 0)
        system.Simulate(headStartSeconds);
}
} // namespace

RainEffects::RainEffects(Node& parent)
{
    _streaks = AddSystem(parent, "Weather_RainStreaks", WhiteShape(16, 64, StreakAlpha),
                         {.MaxParticles = 1400, .Box = {22, 0.6f, 22}, .Billboard = Billboard::Stretched});
    _splashes = AddSystem(parent, "Weather_RainSplashes", WhiteShape(32, 32, SplashAlpha),
                          {.MaxParticles = 300,
                           .Box = {15, 0.05f, 15},
                           .SizeOverLife = {{0, 0.28f}, {1, 1}},
                           .AlphaOverLife = {{0, 0}, {0.2f, 1}, {1, 0}},
                           .Billboard = Billboard::Horizontal});
    _mist = AddSystem(parent, "Weather_RainMist", WhiteShape(32, 32, MistAlpha),
                      {.MaxParticles = 45,
                       .Box = {20, 1.8f, 20},
                       .StartLifetime = 2,
                       .StartSize = {3.4f, 5.2f},
                       .StartColor = Color{0.78f, 0.86f, 0.96f, 0.13f},
                       .AlphaOverLife = {{0, 0}, {0.35f, 1}, {1, 0}}});
}

void RainEffects::Update(float rain, Vec3 focus, Vec3 camera, bool immediate) const
{
    const float intensity = Clamp01((rain - DrizzleRain) / DownpourSpan);
    const bool isRaining = rain > MinRain;
    const Vec3 wind = Wind(intensity);

    // Toward the camera and upwind, so that the streaks fall through the picture.
    _streaks->GetNode().SetPosition(focus + 0.25f * Flat(camera - focus) - 0.42f * wind + Vec3(0, 10.5f, 0));
    ShapeStreaks(_streaks->Settings, intensity, wind);
    Emit(*_streaks, isRaining ? 185 + 965 * intensity : 0, immediate ? StreakHeadStartSeconds : 0);

    _splashes->GetNode().SetPosition(focus + Vec3(0, 0.065f, 0));
    ShapeSplashes(_splashes->Settings, intensity);
    Emit(*_splashes, isRaining ? 30 + 200 * intensity : 0, immediate ? SplashHeadStartSeconds : 0);

    _mist->GetNode().SetPosition(focus + Vec3(0, 1.4f, 0));
    _mist->Settings.Velocity = 0.45f * wind + Vec3(0, 0.08f, 0);
    // Mist needs rain above 0.24 + 0.38 · 0.61 ≈ 0.47. At full intensity, 22 a second living 2 s
    // make 44, just under the MaxParticles of 45, so a higher rate or lifetime needs a higher cap.
    Emit(*_mist, intensity > MistIntensity ? 4 + 18 * intensity : 0);
}

void RainEffects::Clear() const
{
    for (const auto& system : {_streaks, _splashes, _mist})
    {
        // Stop alone would leave the living particles to finish; Clear removes those too.
        system->Stop();
        system->Clear();
    }
}

void RainEffects::Destroy() const
{
    for (const auto& system : {_streaks, _splashes, _mist})
        if (system)
            system->GetNode().Destroy();
}

int RainEffects::ParticleCount() const
{
    return _streaks->ParticleCount() + _splashes->ParticleCount() + _mist->ParticleCount();
}
} // namespace ZuviQuest::Map
