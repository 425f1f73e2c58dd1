#pragma once

#include <functional>
#include <string>
#include <vector>

namespace App
{
struct Scene
{
    /// Provides the desktop's stand-ins for the devices that only this scene uses.
    std::function<void()> ProvideDevices;
    /// Authors the nodes inactive, wires them, then activates them.
    std::function<void()> Build;
    /// The resource pictures that its first frame shows.
    std::vector<std::string> FirstPictures;
};

#define SCENE(name, function) Scene function();
#include "App/Scenes/Scenes.def"
#undef SCENE
} // namespace App
