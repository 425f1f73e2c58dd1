/*
 * Keeps a login background slowly zooming and drifting under a layer of soft particles. OnAwake
 * sets the starting scale and time and makes the particles; each update then advances both and
 * writes them to the rect.
 */
#include "Scripts/UI/Shell/AnimatedLoginBackground.h"

#include "Engine/Ui/Builders.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/UiParticles.h"

namespace ZuviQuest::UI
{
void AnimatedLoginBackground::OnAwake()
{
    if (RawImage* raw = GetNode().Get<RawImage>(); raw && _options.bgTexture)
        raw->SetTexture(_options.bgTexture);
    _currentScale = _options.minScale;
    // A random starting time begins the drift at a different point of its path.
    _currentTime = Random::Range(0.0f, 100.0f);
    CreateParticles();
}

void AnimatedLoginBackground::OnUpdate()
{
    _currentTime += Time::Delta();
    Zoom(Time::Delta());

    const float angle = _currentTime * _options.panSpeed;
    // The vertical part has half the reach and 0.7 of the speed, so the path does not close after
    // one turn. The offset is a fraction of the rect's size: a range of 0.02 on a width of 1000
    // moves it at most 20 units sideways.
    const Vec2 panOffset = Vec2(std::sin(angle), 0.5f * std::cos(0.7f * angle)) * _options.panRange;
    UiRect& rect = Ui::RectOf(*this);
    rect.SetScale(_currentScale);
    rect.SetPosition(panOffset * rect.Size());
}

void AnimatedLoginBackground::OnDestroy()
{
    if (_particles)
        _particles->Destroy();
}

void AnimatedLoginBackground::CreateParticles()
{
    _particles = Ui::Box(*this, "LoginParticles");
    // Emission matches the lifetime of 10 seconds: a count of 40 gives 4 per second, which levels
    // off at 40 alive.
    _particles->Add<UiParticles>(UiParticleSettings{.Lifetime = 10,
                                                    .Speed = _options.particleSpeed,
                                                    .MinSize = 15,
                                                    .MaxSize = 45,
                                                    .ColorA = {1, 0.95f, 0.8f, 0.25f},
                                                    .ColorB = {0.8f, 0.95f, 1, 0.15f},
                                                    .MaxCount = _options.particleCount,
                                                    .Gravity = -0.01f,
                                                    .PerSecond = float(_options.particleCount) / 10,
                                                    .EmitterSize = {1200, 2000},
                                                    .AlphaKeys = {{0, 0}, {0.2f, 0.6f}, {0.7f, 0.6f}, {1, 0}},
                                                    .SizeKeys = {{0, 0.3f}, {1, 1}}});
}

void AnimatedLoginBackground::Zoom(float dt)
{
    _currentScale += _zoomDirection * _options.zoomSpeed * dt;
    // The direction turns at either limit, and the clamp below removes any overshoot from a long
    // frame.
    if (_currentScale >= _options.maxScale)
        _zoomDirection = -1;
    else if (_currentScale <= _options.minScale)
        _zoomDirection = 1;
    _currentScale = Clamp(_currentScale, _options.minScale, _options.maxScale);
}
} // namespace ZuviQuest::UI
