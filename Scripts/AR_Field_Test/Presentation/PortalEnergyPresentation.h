#pragma once

#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Scripts/Game.h"

#include <vector>

namespace ZuviQuest::ARRaid::Phase0
{
/// The portal's pulsing rays and sparks. The rays fade with the portal root's height, so they follow its opening and
/// closing.
class PortalEnergyPresentation : public Component
{
public:
    void Configure(std::vector<LineRenderer*> rays, ParticleSystem* sparks);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    std::vector<Ref<LineRenderer>> _rays;
    Ref<ParticleSystem> _sparks;
    float _age = 0;
};
} // namespace ZuviQuest::ARRaid::Phase0
