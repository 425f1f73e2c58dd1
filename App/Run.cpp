#include "App/Run.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Input/EventPump.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/Http.h"
#include "Engine/Render/Frame.h"
#include "Engine/Render/Resources.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Window.h"
#include "Engine/Storage/Folders.h"
#include "Platform/Desktop/DesktopHost.h"
#include "Platform/Desktop/DesktopLinks.h"
#include "Platform/Desktop/LinkInbox.h"

#include <thread>

using namespace Engine;
using namespace Platform;
using SteadyClock = std::chrono::steady_clock;

namespace App
{
namespace
{
constexpr int DefaultFrameRate = 60;
constexpr int PausedStepRate = 10;

void ShowIcon(Window& window)
{
    if (const auto file = Resources::Read("PibboGo/UI/AppIcon_PibboGo.png"))
        if (const auto icon = Bitmap::Decode(*file))
            window.SetIcon(*icon);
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

/// How the run starts its frames.
struct FirstFrame
{
    /// The world's clock, which stands still until the first frame begins, so that the time spent making the app
    /// does not count as played: what starts with the first frame, such as the splash's pulse, shows from its
    /// beginning.
    HeldClock& Clock;
    /// What the first frame does not need, done once it has been shown, so as not to hold it up.
    std::function<void()> AfterShown;
};

void RunFrames(World& world, Window& window, LinkInbox& inbox, double quitAfterSeconds, const FrameShown& shown,
               const FirstFrame& first)
{
    first.Clock.Start();
    auto& host = Service<DesktopHost>();
    EventPump pump(Input::Get(), Screen::FromWindow);
    for (bool isFirst = true; !host.WantsToQuit && (quitAfterSeconds <= 0 || Time::RealPrecise() < quitAfterSeconds);
         isFirst = false)
    {
        const auto frameStart = SteadyClock::now();
        window.FitScreen();
        Forward(pump.Pump(), world, host);
        for (std::string& link : inbox.Take())
            Service<DesktopLinks>().Deliver(std::move(link));
        world.Step([&] { window.Present(); });
        if (shown && !shown())
            return;
        if (isFirst)
            first.AfterShown();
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
} // namespace

int RunInWindow(CommandLine options, const FrameShown& shown)
{
    // Two programs must not share one data folder.
    const std::string dataFolder = Folders(options.Launch.DataFolder).DataFolder();
    const std::unique_ptr<LinkInbox> inbox = LinkInbox::Claim(dataFolder);
    if (!inbox)
        return HandOver(dataFolder, options.Launch.Link);

    PrefetchFirstFrame(options.Launch);
    OpenPreferencesAhead(options.Launch);
    // The first frame sends a request, so the library must be loaded by then. While it loads, starting a thread waits
    // for it: beside the making of the app that cost as long as the loading, beside the window's opening a few
    // milliseconds.
    Http::Preload();
    Window& window = Window::Open({.Title = "PibboGo",
                                   .Width = options.Launch.Settings.All()["window.width"].Int(),
                                   .Offscreen = options.IsHeadless});
    options.Launch.Prepare = [&] {
        window.FitScreen();
        if (!options.IsHeadless)
            Service<DesktopLinks>().UseSystemBrowser();
    };
    const auto clock = std::make_shared<HeldClock>();
    options.Launch.World.clock = clock;
    Application application(options.Launch);
    World& world = application.GetWorld();
    const FirstFrame first{.Clock = *clock, .AfterShown = [&] {
                               // Until the device opens, what plays follows the clock unheard: the first frame's
                               // sounds would be skipped only on a device opened after the next frame began.
                               if (!options.IsHeadless)
                                   Audio::Get().OpenDevice();
                               ShowIcon(window);
                           }};
    RunFrames(world, window, *inbox, options.QuitAfterSeconds, shown, first);

    const bool failed = !options.Screenshot.empty() && !CaptureWorld().SavePng(options.Screenshot);
    if (failed)
        Log::Error("[App] The picture could not be saved as {}.", options.Screenshot);
    world.AnnounceQuit();
    return failed ? 1 : 0;
}
} // namespace App
