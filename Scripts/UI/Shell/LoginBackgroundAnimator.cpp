/*
 * Dresses the node's raw image, if there is one, and adds a box of particles when it awakes.
 * Nothing runs per frame here, as the emitter works from the settings it is given once.
 */
#include "Scripts/UI/Shell/LoginBackgroundAnimator.h"

#include "Engine/Ui/Builders.h"
#include "Engine/Ui/RawImage.h"
#include "Engine/Ui/UiParticles.h"

namespace ZuviQuest::UI
{
void LoginBackgroundAnimator::OnAwake()
{
    if (RawImage* raw = GetNode().Get<RawImage>(); raw && _options.bgTexture)
        raw->SetTexture(_options.bgTexture);
    else if (raw)
        raw->SetColor({0.03f, 0.05f, 0.1f, 1});

    _particles = Ui::Box(*this, "LoginParticles");
    // The rate is the particle count divided by the lifetime of 8 seconds, so the number alive
    // settles at the count: 20 gives 2.5 per second, and 2.5 * 8 = 20. Change 0.125 together with
    // the lifetime. Each mote fades in over its first 2.4 seconds and out over its last 2.4.
    _particles->Add<UiParticles>(UiParticleSettings{.Lifetime = 8,
                                                    .Speed = _options.speed,
                                                    .MinSize = 20,
                                                    .MaxSize = 60,
                                                    .ColorA = {0, 0.8f, 1, 0.3f},
                                                    .ColorB = {0, 0.5f, 0.8f, 0.15f},
                                                    .MaxCount = _options.particleCount,
                                                    .Gravity = -0.02f,
                                                    .PerSecond = float(_options.particleCount) * 0.125f,
                                                    .EmitterSize = {1080, 1920},
                                                    .AlphaKeys = {{0, 0}, {0.3f, 1}, {0.7f, 1}, {1, 0}},
                                                    .SizeKeys = {{0, 0.3f}, {1, 1}}});
}

void LoginBackgroundAnimator::OnDestroy()
{
    // The motes live on a node of their own, so the component has to take it along.
    if (_particles)
        _particles->Destroy();
}
} // namespace ZuviQuest::UI
