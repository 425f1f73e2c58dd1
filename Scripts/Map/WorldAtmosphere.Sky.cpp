/*
 * Turns the local hour, the rain and the lightning flash into colours and light for the sky
 * material, the sun, the rim light, the ambient light and the fog. RedrawSky gathers the inputs in
 * one Mood, and the helpers blend from its weights, so the whole scene agrees on the time of day.
 * Horizon and zenith are worked out first because the fog is mixed from them. Nothing is carried
 * over from the last redraw except the time of the next one.
 */
#include "Scripts/Map/WorldAtmosphere.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr float RedrawSeconds = 0.25f;
constexpr float SunAzimuthDegrees = 125;
constexpr Color FlashColor{0.75f, 0.86f, 1};

/// What every colour follows. All but the hour run from 0 to 1.
struct Mood
{
    float Hour;
    float Rain;
    float Flash;
    // Climbs from 0 at 5:00 to 1 at 7:00 and falls back between 17:00 and 19:00, so 6:00 and 18:00
    // both give 0.5. It reads Hour, which must stay declared before it.
    float Day = SmoothStep01((Hour - 5) / 2) * (1 - SmoothStep01((Hour - 17) / 2));
    /// Peaks at sunrise and sunset.
    float Golden = Clamp01(1 - std::min(std::abs(Hour - 6.5f), std::abs(Hour - 17.5f)) / 2);

    Color ByDay(Color night, Color day) const { return Lerp(night, day, Day); }
};

Color Zenith(const Mood& mood)
{
    const Color clear = mood.ByDay({0.012f, 0.025f, 0.075f}, {0.11f, 0.42f, 0.76f});
    return Lerp(clear, {0.2f, 0.29f, 0.56f}, 0.38f * mood.Golden);
}

Color Horizon(const Mood& mood)
{
    const Color clear = mood.ByDay({0.045f, 0.085f, 0.18f}, {0.64f, 0.78f, 0.91f});
    const Color golden = Lerp(clear, {0.98f, 0.49f, 0.28f}, 0.72f * mood.Golden);
    // Rain is blended in last, so it greys a sunset too: at full rain only 28% of the golden
    // colour is left.
    return Lerp(golden, {0.24f, 0.31f, 0.43f}, 0.72f * mood.Rain);
}

Vec3 TowardSun(const Mood& mood)
{
    // The sun stands at -10 degrees until 5:00, reaches -10 + 85 = 75 at 12:00 and is back at -10
    // from 19:00 on.
    const float elevation = -10 + 85 * Clamp01(std::sin(Pi * Clamp01((mood.Hour - 5) / 14)));
    return Euler(-elevation, SunAzimuthDegrees, 0) * Axis::Forward;
}

void PaintSky(Material& sky, const Mood& mood, float cloudCover)
{
    const Color cloud = mood.ByDay({0.16f, 0.19f, 0.27f}, {0.96f, 0.97f, 1});
    sky.SetColor("_CloudColor", Lerp(cloud, {0.32f, 0.38f, 0.48f}, 0.85f * mood.Rain));
    sky.SetColor("_SunColor", {1, 1 - 0.27f * mood.Golden, 1 - 0.57f * mood.Golden});
    sky.SetVector("_SunDirection", Vec4(TowardSun(mood), 0));
    sky.SetFloat("_CloudCover", cloudCover);
    sky.SetFloat("_NightFactor", 1 - mood.Day);
}

void DriveSun(Light& sun, const Mood& mood)
{
    sun.GetNode().SetRotation(LookRotation(-TowardSun(mood)));
    // The flash is added after the rain has dimmed the light, so a storm does not weaken it. Full
    // day in full rain gives 1.35 * 0.7 = 0.945 before the flash.
    sun.Intensity = Lerp(0.75f, 1.35f, mood.Day) * (1 - 0.3f * mood.Rain) + 0.35f * mood.Flash;
    sun.Color = mood.ByDay({0.78f, 0.86f, 1}, {1, 1 - 0.34f * mood.Golden, 1 - 0.62f * mood.Golden});
}

void DriveRimLight(Light& rim, const Mood& mood)
{
    rim.Intensity = Lerp(0.85f, 1.05f, mood.Day) + 0.2f * mood.Rain;
    rim.Color = mood.ByDay({0.65f, 0.85f, 1}, {0.95f, 0.90f, 0.80f});
}

void DriveAmbientAndFog(RenderSettings& settings, const Mood& mood, Color fogColor)
{
    const float gloom = 1 - 0.16f * mood.Rain;
    settings.AmbientMode = AmbientMode::ThreeColor;
    settings.AmbientSky = mood.ByDay({0.62f, 0.70f, 0.88f}, {0.88f, 0.92f, 0.98f}) * gloom;
    settings.AmbientEquator = mood.ByDay({0.55f, 0.62f, 0.75f}, {0.72f, 0.78f, 0.86f}) * gloom;
    settings.AmbientGround = mood.ByDay({0.45f, 0.52f, 0.62f}, {0.58f, 0.62f, 0.68f});

    settings.Fog = true;
    settings.FogMode = FogMode::ExponentialSquared;
    settings.FogColor = fogColor;
    // Ranges from 0.00045 when dry to 0.0052 in full rain.
    settings.FogDensity = 0.00045f + 0.00475f * Clamp01(mood.Rain);
}
} // namespace

void WorldAtmosphere::RedrawSky()
{
    _nextSkyUpdate = Time::Unscaled() + RedrawSeconds;
    const Mood mood{LocalHour(), _rainAmount, _lightningFlash};
    // A flash that has almost faded no longer tints the sky. At a strength of 0.75 the horizon
    // moves 0.45 * 0.75, about a third, toward the flash colour.
    const float flash = _lightningFlash > VisibleFlash ? _lightningFlash : 0;
    const Color horizon = Lerp(Horizon(mood), FlashColor, 0.45f * flash);
    const Color zenith = Lerp(Zenith(mood), FlashColor, 0.3f * flash);

    if (_runtimeSky)
    {
        _runtimeSky->SetColor("_HorizonColor", horizon);
        _runtimeSky->SetColor("_ZenithColor", zenith);
        PaintSky(*_runtimeSky, mood, _cloudAmount);
    }
    if (_options.sun)
        DriveSun(*_options.sun, mood);
    if (_options.rimLight)
        DriveRimLight(*_options.rimLight, mood);
    // Mixed from the tinted colours, so the fog lights up with the sky during a flash.
    DriveAmbientAndFog(RenderSettings::Current(), mood, Lerp(zenith, horizon, 0.7f));
}
} // namespace ZuviQuest::Map
