#pragma once

#include "Engine/Audio/Mixer.h"
#include "Engine/Scene/Component.h"

namespace Engine
{
/// A channel of the world's sound output on a node; see `Channel` for the controls. Sound has no position.
/// It plays nothing by itself, and stops when it is disabled.
class AudioSource : public Component, public Channel
{
public:
    explicit AudioSource(float volume = 1);

private:
    void OnDisable() override { Stop(); }
};
} // namespace Engine
