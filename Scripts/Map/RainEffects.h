#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class ParticleSystem;
}

namespace ZuviQuest::Map
{
/// The atmosphere's rain: falling streaks, splashes on the ground and low mist, which travel with a point.
class RainEffects
{
public:
    /// Adds the three particle systems as children.
    explicit RainEffects(Node& parent);

    /// `rain` runs from 0 to 1. With `immediate`, rain that starts is already falling.
    void Update(float rain, Vec3 focus, Vec3 camera, bool immediate) const;
    /// Ends the rain at once.
    void Clear() const;
    void Destroy() const;
    int ParticleCount() const;

private:
    Ref<ParticleSystem> _streaks;
    Ref<ParticleSystem> _splashes;
    Ref<ParticleSystem> _mist;
};
} // namespace ZuviQuest::Map
