#pragma once

#include <functional>

namespace App
{
struct Scene
{
    /// Provides the desktop's stand-ins for the devices that only this scene uses.
    std::function<void()> ProvideDevices;
    /// Authors the nodes inactive, wires them, then activates them.
    std::function<void()> Build;
};

#define SCENE(name, function) Scene function();
#include "App/Scenes/Scenes.def"
#undef SCENE
} // namespace App
