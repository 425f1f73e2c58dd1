/*
 * Sets up one run of the app. The constructor registers the services shared by the scenes, starts
 * the desktop shell, lets the chosen scene provide its own devices and then builds that scene.
 * Scenes come from a table filled by Scenes.def, which maps each name to a function that makes the
 * scene. Two functions can start slow work on other threads beforehand; the opened preference
 * store comes back through the launch's TakePreferences.
 */
#include "App/Application.h"

#include "App/Scenes/Scenes.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Texture.h"
#include "Engine/Storage/Folders.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/Text/Font.h"
#include "Platform/Desktop/DesktopApps.h"
#include "Platform/Desktop/DesktopHost.h"
#include "Platform/Desktop/DesktopKeyStore.h"
#include "Platform/Desktop/DesktopLinks.h"
#include "Platform/Desktop/DesktopShell.h"

#include <future>

using namespace Engine;
using namespace Platform;

namespace App
{
namespace
{
const std::map<std::string, Scene (*)()> Scenes = {
#define SCENE(name, function) {name, function},
#include "App/Scenes/Scenes.def"
#undef SCENE
};

void ProvidePreferences(const Launch& launch)
{
    if (!launch.TakePreferences)
        Provide<Preferences>();
    else
        Services::Add(Services::KeyOf<Preferences>(), std::shared_ptr<Preferences>(launch.TakePreferences()));
}

void ProvideCommonServices(const Launch& launch)
{
    Provide<Folders>(launch.DataFolder);
    Provide<Settings>(launch.Settings);
    ProvidePreferences(launch);
    Input::Get();
    Provide<Host, DesktopHost>();
    Provide<KeyStore, DesktopKeyStore>();
    Provide<Links, DesktopLinks>(launch.Link);
    Provide<InstalledApps, DesktopApps>();
}

void StartDesktopShell()
{
    Gui::Get().DefaultFont = Font::Load("PibboGo/Fonts/Nunito-Bold");
    DesktopShell& shell = DesktopShell::Ensure();
    // Needs DesktopLinks to be registered already, so it runs after ProvideCommonServices. The
    // handler holds the shell by reference, so the shell must outlive the subscription.
    Service<DesktopLinks>().OnUnclaimed.Subscribe(
        &shell, [&shell](const std::string& url) { shell.Show({"Another app", "A phone would now open\n" + url}); });
}
} // namespace

std::vector<std::string> SceneNames()
{
    // The names come out sorted, as the map keeps its keys in order.
    std::vector<std::string> names;
    for (const auto& [name, make] : Scenes)
        names.push_back(name);
    return names;
}

void PrefetchFirstFrame(const Launch& launch)
{
    // An unknown name is passed over here; the constructor's at() throws for it.
    if (const auto found = Scenes.find(launch.Scene); found != Scenes.end())
        Texture::Prefetch(found->second().FirstPictures);
}

void OpenPreferencesAhead(Launch& launch)
{
    const std::string file = Preferences::FileIn(Folders(launch.DataFolder).DataFolder());
    // std::function needs a callable that can be copied and a future can only be moved, hence the
    // shared pointer. Copies of the launch share the one future, whose get() works once.
    auto opening = std::make_shared<std::future<std::unique_ptr<Preferences>>>(
        std::async(std::launch::async, [file] { return std::make_unique<Preferences>(file); }));
    launch.TakePreferences = [opening] { return opening->get(); };
}

Application::Application(const Launch& launch) : _world(launch.World)
{
    const Scene scene = Scenes.at(launch.Scene)();
    ProvideCommonServices(launch);
    StartDesktopShell();
    if (scene.ProvideDevices)
        scene.ProvideDevices();
    if (launch.Prepare)
        launch.Prepare();
    scene.Build();
}
} // namespace App
