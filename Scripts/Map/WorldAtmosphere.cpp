/*
 * Takes over the scene's render settings on enable, eases rain and cloud toward the weather
 * service's targets, and puts the settings and the sun back on disable. Each frame moves the
 * amounts first, then the lightning, which depends on the rain, then the rain effects, and redraws
 * the sky only when its timer is due or a flash shows. _originalSettings also marks that this
 * instance holds the scene, and _rain exists just as long. A changed override snaps to the target,
 * while changed live weather only brings the next redraw forward.
 */
#include "Scripts/Map/WorldAtmosphere.h"

#include "Engine/Render/Camera.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Location/WeatherService.h"
#include "Scripts/Map/RainEffects.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr float FairCloudCover = 0.2f;
constexpr float CloudChangePerSecond = 0.16f;
constexpr float RainChangePerSecond = 0.35f;
constexpr float StormRain = 0.72f;
constexpr float FlashStrength = 0.75f;
constexpr float MinLightningSeconds = 6.5f;
constexpr float MaxLightningSeconds = 12;

struct ActiveAtmosphere
{
    Ref<WorldAtmosphere> Holder;
};

Node* FindAvatar()
{
    const PlayerMovement* player = FindFirst<PlayerMovement>(Inactive::Include);
    return player ? &player->GetNode() : nullptr;
}
} // namespace

WorldAtmosphere::WorldAtmosphere(WorldAtmosphereOptions options) : _options(std::move(options)) {}

// Defined here, where RainEffects is a complete type, as the unique_ptr needs that to delete it.
WorldAtmosphere::~WorldAtmosphere() = default;

WorldAtmosphere* WorldAtmosphere::Instance()
{
    return Static<ActiveAtmosphere>().Holder.Get();
}

void WorldAtmosphere::SnapToTargetNow()
{
    // Without the takeover there is no _rain, which UpdateRain dereferences.
    if (!_originalSettings)
        return;
    _rainAmount = TargetRain();
    _cloudAmount = TargetCloud();
    UpdateRain(true);
    RedrawSky();
    _cloudAmount = std::max(_cloudAmount, FairCloudCover);
}

bool WorldAtmosphere::IsEffectsOff() const
{
    return Weather() && Weather()->OverrideMode() == WeatherOverrideMode::Off;
}

int WorldAtmosphere::GetActiveParticleCount() const
{
    return _rain ? _rain->ParticleCount() : 0;
}

void WorldAtmosphere::OnEnable()
{
    // A second instance leaves before it saves anything. Its empty _originalSettings then keeps
    // its OnDisable from clearing the holder or restoring the lighting under the first one.
    if (Instance())
        return DestroyComponent();
    Static<ActiveAtmosphere>().Holder = this;
    // Must come before the sun is saved below, since the sun may only be found here.
    FillInDefaults();

    RenderSettings& settings = RenderSettings::Current();
    _originalSettings = settings;
    if (const Light* sun = _options.sun.Get())
        _originalSun = {sun->Intensity, sun->Color, sun->GetNode().Rotation()};
    // RedrawSky writes into the copy, so the material in the options keeps its values.
    if (_options.skyMaterial)
        settings.Skybox = _runtimeSky = _options.skyMaterial->Copy();

    Subscribe();
    _rain = std::make_unique<RainEffects>(GetNode());
    // Needs both _originalSettings and _rain, so it comes last.
    SnapToTargetNow();
}

void WorldAtmosphere::OnDisable()
{
    Unsubscribe();
    if (!_originalSettings)
        return;
    Static<ActiveAtmosphere>().Holder = nullptr;
    // Restores the settings and empties the mark in one step, so a later snap does nothing.
    RenderSettings::Current() = *std::exchange(_originalSettings, std::nullopt);
    if (Light* sun = _options.sun.Get())
    {
        sun->Intensity = _originalSun.Intensity;
        sun->Color = _originalSun.Color;
        sun->GetNode().SetRotation(_originalSun.Rotation);
    }
    _runtimeSky = nullptr;
    _rain->Destroy();
    _rain = nullptr;
}

void WorldAtmosphere::OnUpdate()
{
    // The service may turn up after this component, so the subscription is tried each frame until
    // it holds.
    if (!_subscribedWeather)
        Subscribe();
    // A full swing from 0 to 1 takes 1 / 0.16 = 6.25 s for cloud and, below, 1 / 0.35, about 2.9
    // s, for rain.
    _cloudAmount = StepToward(_cloudAmount, TargetCloud(), CloudChangePerSecond * Time::Delta());
    _rainAmount = StepToward(_rainAmount, TargetRain(), RainChangePerSecond * Time::Delta());
    UpdateLightning();
    UpdateRain(false);
    if (_lightningFlash > VisibleFlash || Time::Unscaled() >= _nextSkyUpdate)
        RedrawSky();
}

void WorldAtmosphere::FillInDefaults()
{
    if (!_options.weather)
        _options.weather = GetNode().Get<WeatherService>();
    if (!_options.sun)
        _options.sun = RenderSettings::Current().Sun;
    if (const Node* rim = _options.rimLight ? nullptr : FindNode("Fill_RimLight"))
        _options.rimLight = rim->Get<Light>();
}

WeatherService* WorldAtmosphere::Weather() const
{
    // The running service wins over the one in the options.
    WeatherService* weather = WeatherService::Instance();
    return weather ? weather : _options.weather.Get();
}

void WorldAtmosphere::Subscribe()
{
    WeatherService* weather = Weather();
    if (!weather || _subscribedWeather == weather)
        return;
    // Drops the previous service first, so its events no longer reach this component.
    Unsubscribe();
    _subscribedWeather = weather;
    weather->OnOverrideChanged.Subscribe(this, &WorldAtmosphere::SnapToTargetNow);
    weather->OnWeatherChanged.Subscribe(this, &WorldAtmosphere::OnLiveWeatherUpdated);
}

void WorldAtmosphere::Unsubscribe()
{
    if (const Ref<WeatherService> weather = std::exchange(_subscribedWeather, nullptr))
    {
        weather->OnOverrideChanged.Unsubscribe(this);
        weather->OnWeatherChanged.Unsubscribe(this);
    }
}

float WorldAtmosphere::TargetRain() const
{
    return Weather() ? Weather()->EffectiveRainStrength() : 0;
}

float WorldAtmosphere::TargetCloud() const
{
    return Weather() ? Weather()->EffectiveCloudCover01() : FairCloudCover;
}

void WorldAtmosphere::UpdateLightning()
{
    // Tests the eased amount, not the target, so lightning waits until the rain has grown to 0.72.
    const bool isStorm = _rainAmount >= StormRain;
    if (isStorm && Time::Now() >= _nextLightningTime)
    {
        _lightningFlash = FlashStrength;
        _nextLightningTime = Time::Now() + Random::Range(MinLightningSeconds, MaxLightningSeconds);
    }
    else
        _lightningFlash = StepToward(_lightningFlash, 0, (isStorm ? 3 : 4) * Time::Delta());
}

void WorldAtmosphere::UpdateRain(bool immediate)
{
    if (IsEffectsOff())
        return _rain->Clear();
    // Looked up until an avatar is found, then kept.
    if (!_options.weatherFocus)
        _options.weatherFocus = FindAvatar();

    const Camera* camera = Camera::Main();
    const Node& fallback = camera ? camera->GetNode() : GetNode();
    const Vec3 focus = (_options.weatherFocus ? *_options.weatherFocus : fallback).Position();
    _rain->Update(_rainAmount, focus, camera ? camera->GetNode().Position() : focus - Vec3(0, 0, 9), immediate);
}

float WorldAtmosphere::LocalHour() const
{
    constexpr std::int64_t DaySeconds = 24 * 3600;
    const WeatherService* weather = Weather();
    const bool knowsZone = weather && weather->Current() && !weather->IsStale();
    // A missing or stale reading falls back to the device's own offset.
    const std::int64_t offset = knowsZone ? weather->Current()->UtcOffsetSeconds : Time::LocalOffset().count();
    // The remainder is taken in whole seconds, because a float cannot hold a present-day Unix time
    // to the second. At 20:00 UTC with an offset of 25200 s, 27 h wraps to 3.
    return static_cast<float>((Time::UnixSeconds() + offset) % DaySeconds) / 3600;
}
} // namespace ZuviQuest::Map
