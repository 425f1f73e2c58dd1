#pragma once

#include "Engine/Render/RenderSettings.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Location
{
class WeatherService;
}

namespace ZuviQuest::Map
{
class RainEffects;

/// All are optional.
struct WorldAtmosphereOptions
{
    /// Copied; without one the scene's sky stays.
    MaterialPtr skyMaterial;
    /// By default the scene's sun, the light on "Fill_RimLight", the avatar and the world's weather service.
    Ref<Light> sun;
    Ref<Light> rimLight;
    Ref<Node> weatherFocus;
    Ref<WeatherService> weather;
};

/// Gives the map a sky, light and fog that follow the local time, and rain and lightning that follow the live weather.
/// It takes over the scene's lighting while enabled, and gives it back as it found it.
class WorldAtmosphere final : public Component
{
public:
    explicit WorldAtmosphere(WorldAtmosphereOptions options = {});
    ~WorldAtmosphere() override;

    /// The enabled one, or null.
    static WorldAtmosphere* Instance();

    /// Jumps to the current weather instead of easing into it.
    void SnapToTargetNow();
    bool IsEffectsOff() const;
    int GetActiveParticleCount() const;

private:
    static constexpr float VisibleFlash = 0.01f;

    struct SavedSun
    {
        float Intensity = 0;
        Engine::Color Color;
        Quat Rotation;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void FillInDefaults();
    WeatherService* Weather() const;
    void Subscribe();
    void Unsubscribe();
    void OnLiveWeatherUpdated() { _nextSkyUpdate = 0; }
    float TargetRain() const;
    float TargetCloud() const;

    void UpdateLightning();
    void UpdateRain(bool immediate);
    float LocalHour() const;
    void RedrawSky();

    WorldAtmosphereOptions _options;
    Ref<WeatherService> _subscribedWeather;
    std::optional<RenderSettings> _originalSettings; ///< Held while the lighting is taken over.
    SavedSun _originalSun;
    MaterialPtr _runtimeSky;
    std::unique_ptr<RainEffects> _rain;

    float _rainAmount = 0;
    float _cloudAmount = 0;
    float _nextSkyUpdate = 0;
    float _lightningFlash = 0;
    float _nextLightningTime = 4;
};
} // namespace ZuviQuest::Map
