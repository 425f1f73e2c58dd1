/*
 * Animates each ray's colour and width from one age counter while sparks run beside it; the
 * counter and the sparks restart on enable.
 */
#include "Scripts/AR_Field_Test/Presentation/PortalEnergyPresentation.h"

#include <cmath>

namespace ZuviQuest::ARRaid::Phase0
{
void PortalEnergyPresentation::Configure(std::vector<LineRenderer*> rays, ParticleSystem* sparks)
{
    _rays.assign(rays.begin(), rays.end());
    _sparks = sparks;
}

void PortalEnergyPresentation::OnEnable()
{
    _age = 0;
    if (_sparks)
        _sparks->Play();
}

void PortalEnergyPresentation::OnDisable()
{
    if (!_sparks)
        return;
    _sparks->Stop();
    _sparks->Clear();
}

void PortalEnergyPresentation::OnUpdate()
{
    _age += Time::UnscaledDelta();
    const float y = GetNode().LocalScale().y;
    for (size_t i = 0; i < _rays.size(); ++i)
    {
        LineRenderer* ray = _rays[i].Get();
        if (!ray)
            continue;
        const float index = static_cast<float>(i);
        const float pulse = std::sin(2.4f * index + 5 * _age);
        // Full strength from a height of 2/3 up, where alpha swings between 0.28 and 0.56; at a
        // height of 0.05 the first factor is 0.075. The ray index shifts the phase, so the rays do
        // not pulse together.
        const float alpha = std::clamp(1.5f * y, 0.f, 1.f) * (0.28f + 0.28f * (0.5f + 0.5f * pulse));
        ray->Style.StartColor = {0.3f, 0.8f, 1, alpha};
        ray->Style.EndColor = {0.15f, 0.45f, 1, 0};
        ray->Style.WidthMultiplier = 0.85f + 0.15f * std::sin(4 * _age + index);
    }
}
} // namespace ZuviQuest::ARRaid::Phase0
