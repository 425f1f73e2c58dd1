/*
 * Drives the real app one frame at a time on a clock that moves only when a frame is run. `Launch`
 * builds the application from `Options`, and the calls that let time pass come down to `RunFrame`,
 * which needs a launched app. The sandbox server and the data folder belong to the harness, not to
 * the application, so they outlive `Quit` and `Restart`.
 */
#include "Tests/Support/App/AppHarness.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Frame.h"
#include "Engine/Storage/Files.h"
#include "Platform/Desktop/DesktopLinks.h"
#include "Tests/Support/Settle.h"

namespace Testing
{
namespace
{
// Set by the constructor and cleared by the destructor; `Current()` may be called only in between.
AppHarness* current = nullptr;
}

AppHarness::AppHarness(Sandbox::Server::Options server) : _temporaryFolder(std::make_unique<Folders>())
{
    current = this;
    // App and server share one clock, so both agree on the time after every step.
    server.Clock = TestClock;
    _server = std::make_unique<Sandbox::Server>(std::move(server));
    Options.DataFolder = _temporaryFolder->DataFolder();
    Options.World = {.clock = TestClock, .seed = 1, .log = &Logged};
    Options.Settings.Set("sandbox.host", _server->Host());
    // Most tests never look at the streets; see `ShowTown`.
    Options.Settings.Set("map.tileUrl", "");
}

AppHarness::~AppHarness()
{
    // Before `current` is cleared, so that `Current()` still works for whatever runs while the app
    // ends.
    Quit();
    current = nullptr;
}

AppHarness& AppHarness::Current()
{
    return *current;
}

void AppHarness::Launch()
{
    // A copy, because the wrapper below calls `Options.Prepare`; stored in `Options` itself it
    // would call itself without end. The copy also precedes the increment of the seed, so the
    // first run has seed 1 and the second 2.
    App::Launch launch = Options;
    launch.Prepare = [this] {
        Static<FrameRunner>().RunFrame = [this] { Step(); };
        Service<Platform::DesktopLinks>().OnOpened.Subscribe(this,
                                                             [this](std::string url) { OpenedLinks.push_back(url); });
        if (Options.Prepare)
            Options.Prepare();
    };
    // The next run must not repeat this one's ids and idempotency keys.
    ++*Options.World.seed;
    _application = std::make_unique<App::Application>(launch);
    Step();
}

void AppHarness::Quit()
{
    // A repeated call finds no application and does nothing, so a test may quit before its fixture
    // does.
    if (_application)
        _application->GetWorld().AnnounceQuit();
    _application.reset();
}

void AppHarness::Restart()
{
    Quit();
    Launch();
}

void AppHarness::RunFrame(double seconds)
{
    // The clock moves first, so that work which falls due in this frame can settle before the
    // world steps.
    TestClock->Advance(seconds);
    Settle(_application->GetWorld(), *_server);
    _application->GetWorld().Step(Present);
}

void AppHarness::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        RunFrame(FrameSeconds);
}

void AppHarness::RunFor(double seconds)
{
    // Part of a frame counts as a whole one: 0.05 s at 30 frames a second is 1.5 frames and runs
    // 2. The small subtraction keeps a rounding error from turning an exact 30 into 31.
    Step(int(std::ceil(seconds / FrameSeconds - 1e-6)));
}

bool AppHarness::RunUntil(const std::function<bool()>& condition, double seconds)
{
    // The condition is tested before the time limit, so one that already holds costs no frame, and
    // one that comes true on the last frame still counts.
    for (const double end = TestClock->Monotonic() + seconds; !condition(); Step())
        if (TestClock->Monotonic() >= end)
            return false;
    return true;
}

void AppHarness::Skip(double seconds)
{
    // What is in flight arrives first; otherwise it would time out.
    Settle(_application->GetWorld(), *_server);
    RunFrame(seconds);
}

void AppHarness::Minimise(double seconds)
{
    World& world = _application->GetWorld();
    world.SetFocus(false);
    world.SetPaused(true);
    Skip(seconds);
    world.SetPaused(false);
    world.SetFocus(true);
    Step();
}

void AppHarness::Press(Key key)
{
    // Down and up get a frame each, so that the app sees the key held in one and released in the
    // next.
    for (const bool isDown : {true, false})
    {
        Input::Get().Push(KeyChanged{key, isDown});
        Step();
    }
}

void AppHarness::DeliverLink(std::string url)
{
    Service<Platform::DesktopLinks>().Deliver(std::move(url));
    Step();
}

Bitmap AppHarness::TakePicture(const std::string& name, int width)
{
    const std::string path = name.ends_with(".png") ? name : Folders::Resources("../../pictures/" + name + ".png");
    Files::CreateFolder(Files::FolderOf(path));
    Bitmap picture = CaptureWorld(width);
    EXPECT_TRUE(picture.SavePng(path)) << path;
    return picture;
}
} // namespace Testing
