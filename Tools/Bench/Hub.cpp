#include "Engine/Ui/UiSystem.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tests/Support/App/SignIn.h"
#include "Tools/Bench/Bench.h"

#include <algorithm>
#include <cstdlib>

namespace Bench
{
using namespace Testing;

namespace
{
constexpr int Repeats = 101;

/// For profiling: BENCH_HUB_REPEATS says how often to rebuild. Unset, the hub rebuilds as measured.
int HubRepeats()
{
    const char* repeats = std::getenv("BENCH_HUB_REPEATS");
    return repeats ? std::max(1, std::atoi(repeats)) : Repeats;
}
} // namespace

/// The commerce hub's ride booking, its fullest view, destroyed, built again and laid out, with the frame that follows:
/// the one that frees the old nodes and lists the new ones for drawing.
void MeasureHub(Run& run)
{
    AppHarness app;
    app.Launch();
    EnterMap();
    PibboCommerceHubModal::Show();
    app.Step();
    PibboCommerceHubModal& hub = *PibboCommerceHubModal::Active();
    hub.OpenService(PibboServiceType::Ride, PibboVehicleType::Motor, PibboCommerceHubModal::JastipTab::Send);
    app.Step();
    // Drawn inside the frame, before its end frees the old nodes, as the app's window draws.
    app.Present = [] { UiSystem::Get().DrawList(); };
    run.Report("hub_rebuild_ms", MedianMilliseconds(HubRepeats(), [&] {
                   hub.RebuildAll();
                   app.Step();
               }));
    app.Present = nullptr;
}
} // namespace Bench
