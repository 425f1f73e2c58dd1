#pragma once

#include "App/Application.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Storage/Folders.h"
#include "Sandbox/Server.h"
#include "Scripts/Game.h"
#include "Tests/Support/UiDriver.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
using namespace ZuviQuest;

/// The real app, headless, against a sandbox in the same process, with seeded chance and time stepped by hand.
/// Tests use it as `Journey`; the tour, the benchmark and the monkey use it directly.
///
/// A feature's own moves are free functions in a header of their own beside this one, which reach `Current()`.
class AppHarness : public Object
{
public:
    explicit AppHarness(Sandbox::Server::Options server = {});
    ~AppHarness() override;

    /// The harness that exists now.
    static AppHarness& Current();

    /// Starts the app from `Options` and runs its first frame.
    void Launch();
    /// Ends the app as closing its window does. The data folder and the sandbox stay.
    void Quit();
    void Restart();

    /// Runs frames. Each first waits until all transfers, socket messages and jobs have finished or are held.
    void Step(int frames = 1);
    void RunFor(double seconds);
    /// Runs frames until `condition` holds; false when it does not within `seconds`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds = 10);
    /// Runs one frame of that length: the quick way to let minutes or days pass.
    void Skip(double seconds);
    /// Minimises the app for that long and brings it back.
    void Minimise(double seconds);

    void Press(Key key);
    void PressBack() { Press(Key::Escape); }
    /// As if another app had opened the link.
    void DeliverLink(std::string url);

    /// Draws the screen into build/pictures/NAME.png, or into NAME itself if that has an extension, and returns it.
    Engine::Bitmap TakePicture(const std::string& name, int width = 540);

    Sandbox::Server& Server() { return *_server; }

    /// Read at every launch.
    App::Launch Options;
    double FrameSeconds = 1.0 / 30;
    /// When set it draws each frame.
    std::function<void()> Present;
    RecordedLog Logged;
    std::shared_ptr<ManualClock> TestClock = std::make_shared<ManualClock>();
    /// Every link that the app has opened.
    std::vector<std::string> OpenedLinks;

private:
    void RunFrame(double seconds);

    std::unique_ptr<Folders> _temporaryFolder;
    std::unique_ptr<Sandbox::Server> _server;
    std::unique_ptr<App::Application> _application;
};
} // namespace Testing
