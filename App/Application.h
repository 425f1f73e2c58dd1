#pragma once

#include "Engine/Core/Settings.h"
#include "Engine/Scene/World.h"

namespace Engine
{
class Preferences;
}

namespace App
{
/// What one run of the app starts from.
struct Launch
{
    /// One of `SceneNames()`.
    std::string Scene = "main";
    /// Empty for the user's XDG folders.
    std::string DataFolder;
    Engine::Settings Settings;
    /// The link that the app is started with.
    std::string Link;
    Engine::WorldOptions World;
    /// Runs when the devices exist and no game code has run yet; tests script the devices here.
    std::function<void()> Prepare;
    /// Hands over the data folder's preference store, once; unset, the application opens it itself.
    std::function<std::unique_ptr<Engine::Preferences>()> TakePreferences;
};

std::vector<std::string> SceneNames();
/// Starts decoding the pictures of the launch's first frame on a thread of their own. Call it before the window
/// opens, which takes long enough for them.
void PrefetchFirstFrame(const Launch& launch);

/// Starts opening the preference store of the launch's data folder on a thread of its own, for the application to
/// take. Call it before the window opens: a first start creates the store, which waits for the disk.
void OpenPreferencesAhead(Launch& launch);

/// One run of the app: a world with the desktop's devices and one scene, ready for its first frame.
/// The window's loop and the test harness both step it.
class Application
{
public:
    explicit Application(const Launch& launch);

    Engine::World& GetWorld() { return _world; }

private:
    Engine::World _world;
};
} // namespace App
