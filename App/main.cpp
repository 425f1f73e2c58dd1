#include "App/CommandLine.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Input/EventPump.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Frame.h"
#include "Engine/Render/Resources.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Window.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Desktop/DesktopHost.h"
#include "Platform/Desktop/DesktopLinks.h"
#include "Platform/Desktop/LinkInbox.h"

#include <csignal>
#include <thread>

using namespace Engine;
using namespace Platform;
using SteadyClock = std::chrono::steady_clock;

namespace
{
constexpr int DefaultFrameRate = 60;
constexpr int PausedStepRate = 10;

Window& OpenWindow(const App::CommandLine& options)
{
    const int width = options.Launch.Settings.All()["window.width"].Int();
    Window& window = Window::Open({.Title = "PibboGo", .Width = width, .Offscreen = options.IsHeadless});
    if (const auto file = Resources::Read("PibboGo/UI/AppIcon_PibboGo.png"))
        if (const auto icon = Bitmap::Decode(*file))
            window.SetIcon(*icon);
    return window;
}

void Forward(const WindowEvents& events, World& world, DesktopHost& host)
{
    if (events.Minimised)
        world.SetPaused(*events.Minimised);
    if (events.Focused)
        world.SetFocus(*events.Focused);
    for (const std::string& file : events.DroppedFiles)
        host.OnFileDropped.Raise(file);
    if (events.Quit)
        host.Quit();
}

void WaitForNextFrame(SteadyClock::time_point frameStart, const World& world)
{
    const int wanted = Screen::TargetFrameRate();
    const int rate = world.IsPaused() ? PausedStepRate : wanted > 0 ? wanted : DefaultFrameRate;
    std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / rate));
}

void RunFrames(World& world, Window& window, LinkInbox& inbox, double quitAfterSeconds)
{
    auto& host = Service<DesktopHost>();
    EventPump pump(Input::Get(), Screen::FromWindow);
    while (!host.WantsToQuit && (quitAfterSeconds <= 0 || Time::RealPrecise() < quitAfterSeconds))
    {
        const auto frameStart = SteadyClock::now();
        window.FitScreen();
        Forward(pump.Pump(), world, host);
        for (std::string& link : inbox.Take())
            Service<DesktopLinks>().Deliver(std::move(link));
        world.Step([&] { window.Present(); });
        WaitForNextFrame(frameStart, world);
    }
}

/// For a second program on a folder that the app already holds: hands the link over whole, or says why not.
int HandOver(const std::string& dataFolder, const std::string& link)
{
    if (link.empty())
    {
        Log::Message("[App] PibboGo is already running on {}.", dataFolder);
        return 0;
    }
    if (LinkInbox::Send(dataFolder, link))
    {
        Log::Message("[App] PibboGo is already running and has the link.");
        return 0;
    }
    Log::Error("[App] PibboGo is already running on {}, but the link could not be handed to it; nothing was opened.",
               dataFolder);
    return 1;
}

int Run(App::CommandLine options)
{
    // Two programs must not share one data folder.
    const std::string dataFolder = Folders(options.Launch.DataFolder).DataFolder();
    const std::unique_ptr<LinkInbox> inbox = LinkInbox::Claim(dataFolder);
    if (!inbox)
        return HandOver(dataFolder, options.Launch.Link);

    App::PrefetchFirstFrame(options.Launch);
    Window& window = OpenWindow(options);
    options.Launch.Prepare = [&] {
        window.FitScreen();
        if (options.IsHeadless)
            return;
        Service<DesktopLinks>().UseSystemBrowser();
        Audio::Get().OpenDevice();
    };
    App::Application application(options.Launch);
    World& world = application.GetWorld();
    RunFrames(world, window, *inbox, options.QuitAfterSeconds);

    const bool failed = !options.Screenshot.empty() && !CaptureWorld().SavePng(options.Screenshot);
    if (failed)
        Log::Error("[App] The picture could not be saved as {}.", options.Screenshot);
    world.AnnounceQuit();
    return failed ? 1 : 0;
}
} // namespace

int main(int argc, char** argv)
try
{
    std::signal(SIGPIPE, SIG_IGN);
    auto parsed = App::ParseCommandLine(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    return Run(std::get<App::CommandLine>(std::move(parsed)));
}
catch (const std::exception& error)
{
    Log::Error("[App] {}", error.what());
    return 1;
}
