#include "Engine/Render/Frame.h"
#include "Sandbox/Services/Rides.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tools/Bench/Bench.h"

#include <fstream>
#include <malloc.h>

namespace Bench
{
using namespace Testing;
using namespace ZuviQuest::UI;

namespace
{
constexpr int WindowWidth = 432;
constexpr int WindowHeight = 960;
constexpr double RoundSeconds = 60;
constexpr int WarmUpRounds = 5;
constexpr int MeasuredRounds = 60;
constexpr double StrollMeters = 40;
constexpr double ScreenSeconds = 1;
constexpr double BytesPerMegabyte = 1024.0 * 1024.0;

/// Makes the kernel's high-water mark of this process's resident memory start again from what it holds now.
void ResetPeakResidentMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A size of the kernel's account of this process, such as "VmRSS" or its high-water mark "VmHWM".
double StatusMegabytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::stod(line.substr(line.find_first_not_of(" \t", field.size() + 1))) / 1024;
    return 0;
}

/// What the program holds from malloc. glibc sums it over every arena, the other threads' too.
double HeapMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / BytesPerMegabyte;
}

/// Plays on the running app, and draws a frame now and then so that what drawing keeps counts as well.
class Player
{
public:
    explicit Player(GeoPoint home) : _home(home) {}

    /// A minute of play: there and back along a street, a look at three screens, and the rest of the minute idle.
    void PlayAMinute()
    {
        AppHarness& app = AppHarness::Current();
        const double start = app.TestClock->Monotonic();
        WalkTo(++_round % 2 ? _home : Travel(_home, 100, StrollMeters),
               Platform::SimulatedLocation::WalkMetersPerSecond);
        DrawAFrame();
        Visit<PibboProfileModalView>(PibboProfileModalView::ProfileTab::Avatar);
        Visit<PibboNftMusicPlayerModal>(PibboNftMusicPlayerModal::Tab::MyMusic);
        Visit<PibboCommerceHubModal>(PibboServiceType::Ride, std::string());
        app.Skip(std::max(0.0, start + RoundSeconds - app.TestClock->Monotonic()));
        // What the sandbox keeps, its record of requests and the fares it quoted, is the harness's and not the app's.
        app.Server().ForgetRequests();
        app.Server().State<Sandbox::RidesState>().Quotes.clear();
    }

private:
    template <typename Screen, typename... Args>
    void Visit(Args... args)
    {
        Screen::Show(args...);
        AppHarness::Current().RunFor(ScreenSeconds);
        DrawAFrame();
        Screen::CloseActive();
        AppHarness::Current().RunFor(ScreenSeconds);
    }

    void DrawAFrame()
    {
        AppHarness& app = AppHarness::Current();
        app.Present = [this] { DrawWorld(*_window); };
        app.Step();
        // A window's swap ends the frame's GL work; without one the software driver keeps each frame's memory.
        _window->ReadPixels();
        app.Present = nullptr;
    }

    GeoPoint _home;
    int _round = 0;
    RenderTargetPtr _window = RenderTarget::Create(WindowWidth, WindowHeight);
};
} // namespace

/// The heap's and the resident memory's growth over an hour of play after a warm-up, and the most resident memory that
/// the app took meanwhile.
void MeasureMemory(Run& run)
{
    ResetPeakResidentMemory();
    const GeoPoint home = DensestPlace(run.TilesFolder);
    AppHarness app({.TilesFolder = run.TilesFolder});
    app.Options.Settings.Set("location.at", fmt::format("{},{}", home.Latitude, home.Longitude));
    app.Launch();
    EnterMap();
    ShowTown();
    Player player(home);
    for (int round = 0; round < WarmUpRounds; ++round)
        player.PlayAMinute();
    const double warm = HeapMegabytes();
    const double warmResident = StatusMegabytes("VmRSS");
    for (int round = 0; round < MeasuredRounds; ++round)
        player.PlayAMinute();
    run.Report("heap_growth_mb", HeapMegabytes() - warm);
    // Also what malloc does not see: the GL driver's memory, mapped files and the stacks.
    run.Report("rss_growth_mb", StatusMegabytes("VmRSS") - warmResident);
    run.Report("peak_rss_mb", StatusMegabytes("VmHWM"));
}
} // namespace Bench
