#include "App/Run.h"
#include "Engine/Render/Frame.h"
#include "Scripts/Core/PibboSplashOverlay.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tools/Bench/Bench.h"
#include "Tools/Bench/Child.h"

#include <csignal>
#include <filesystem>

namespace Bench
{
using namespace Testing;

namespace
{
constexpr int WindowWidth = 432;
constexpr int WindowHeight = 960;
constexpr int MaxFrames = 300;
constexpr int WindowRuns = 7;
constexpr double MaxWindowSeconds = 20;
/// The splash's own times before the login takes a tap, which no start-up work can shorten.
constexpr double SplashBlocksMs =
    1000.0 * (ZuviQuest::Core::PibboSplashOverlay::PulseSeconds + ZuviQuest::Core::PibboSplashOverlay::HoldSeconds);
constexpr std::array WindowFigures{"floor_first_frame_ms", "start_first_frame_ms", "start_over_floor",
                                   "login_tappable_ms", "login_beyond_floor_ms"};

/// From the app's start to the end of the first frame that shows the login screen's guest button, drawn, on the
/// harness's stepped clock.
void MeasureInProcess(Run& run)
{
    AppHarness app;
    const RenderTargetPtr window = RenderTarget::Create(WindowWidth, WindowHeight);
    app.Present = [&window] { DrawWorld(*window); };
    run.Report("start_to_login_frame_ms", Milliseconds([&] {
                   app.Launch();
                   for (int frame = 0; frame < MaxFrames && !CanTap(Named{"Btn_Guest"}); ++frame)
                       app.Step();
                   window->ReadPixels();
               }));
}

/// Milliseconds from starting the program to each of the lines `marks` that it writes, in their order; none when it
/// failed or left one out. Other lines, such as logs, are passed over.
std::vector<double> MarkTimes(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                              const std::vector<std::string>& marks)
{
    const auto start = std::chrono::steady_clock::now();
    Child child(arguments, environment);
    std::vector<double> times;
    while (const std::optional<std::string> line = child.ReadLine())
        if (times.size() < marks.size() && *line == marks[times.size()])
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!child.Wait() || times.size() != marks.size())
        times.clear();
    return times;
}

/// A display for the windows: the one there is, or else a virtual one that lives as long as this object.
class Display
{
public:
    Display()
    {
        if (const char* display = std::getenv("DISPLAY"); display && *display)
            return;
        // Xvfb writes the number of the display that it found free to the descriptor given, once it takes clients.
        _server.emplace(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (const std::optional<std::string> number = _server->ReadLine())
            _variable = "DISPLAY=:" + *number;
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display()
    {
        if (_server && _server->Pid() > 0)
            kill(_server->Pid(), SIGTERM);
    }

    /// What the windows' programs need added to their environment.
    std::vector<std::string> Environment() const
    {
        return _variable.empty() ? std::vector<std::string>{} : std::vector{_variable};
    }
    bool Exists() const { return !_server || !_variable.empty(); }

private:
    std::optional<Child> _server;
    std::string _variable;
};

/// The app and the floor program in real windows by turns: each's first frame shown, and when the login takes a tap.
void MeasureInWindows(Run& run)
{
    const Display display;
    if (!display.Exists())
    {
        for (const char* key : WindowFigures)
            run.ReportUnavailable(key, "no display");
        return;
    }
    const std::filesystem::path bench = std::filesystem::read_symlink("/proc/self/exe");
    const std::string floor = (bench.parent_path() / "bench-floor").string();
    std::vector<double> floors;
    std::vector<double> firstFrames;
    std::vector<double> tappable;
    std::vector<double> ratios;
    std::vector<double> beyond;
    for (int i = 0; i < WindowRuns; ++i)
    {
        const std::vector<double> floorTimes = MarkTimes({floor}, display.Environment(), {"frame"});
        const std::vector<double> appTimes =
            MarkTimes({bench.string(), "--login-window"}, display.Environment(), {"frame", "tappable"});
        if (floorTimes.empty() || appTimes.empty())
            continue;
        floors.push_back(floorTimes[0]);
        firstFrames.push_back(appTimes[0]);
        tappable.push_back(appTimes[1]);
        ratios.push_back(appTimes[0] / floorTimes[0]);
        beyond.push_back(appTimes[1] - floorTimes[0] - SplashBlocksMs);
    }
    if (ratios.empty())
    {
        for (const char* key : WindowFigures)
            run.ReportUnavailable(key, "the windows failed");
        return;
    }
    run.Report("floor_first_frame_ms", Percentile(floors, 0.5));
    run.Report("start_first_frame_ms", Percentile(firstFrames, 0.5));
    run.Report("start_over_floor", Percentile(ratios, 0.5));
    run.Report("login_tappable_ms", Percentile(tappable, 0.5));
    run.Report("login_beyond_floor_ms", Percentile(beyond, 0.5));
}
} // namespace

void MeasureStart(Run& run)
{
    MeasureInProcess(run);
    MeasureInWindows(run);
}

int ShowLoginWindow()
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / fmt::format("bench-login-{}", getpid());
    const std::string dataOption = data.string();
    const char* const arguments[] = {"pibbogo", "--data-dir", dataOption.c_str()};
    auto parsed = App::ParseCommandLine(3, arguments);
    if (!std::holds_alternative<App::CommandLine>(parsed))
        return 1;
    const auto start = std::chrono::steady_clock::now();
    bool isFirst = true;
    bool isTappable = false;
    const int exitCode = App::RunInWindow(std::get<App::CommandLine>(std::move(parsed)), [&] {
        if (std::exchange(isFirst, false))
            fmt::print("frame\n");
        isTappable = CanTap(Named{"Btn_Guest"});
        if (isTappable)
            fmt::print("tappable\n");
        std::fflush(stdout);
        return !isTappable &&
               std::chrono::steady_clock::now() - start < std::chrono::duration<double>(MaxWindowSeconds);
    });
    std::filesystem::remove_all(data);
    return exitCode == 0 && isTappable ? 0 : 1;
}
} // namespace Bench
