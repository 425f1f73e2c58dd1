#pragma once

#include "Scripts/Game.h"

/// Switches its node's glow, a component of a class named `Halo`, off and on for ever.
class BlinkLight final : public Engine::Component
{
public:
    float blinkDuration = 2; ///< Scaled seconds between switches.

private:
    void OnStart() override { Start(Blink()); }
    Engine::Routine<> Blink();
};

/// Destroys a node, if there is one, at the end of the frame.
inline void Destroy(Engine::Node* node)
{
    if (node)
        node->Destroy();
}
