#include "Engine/Render/Frame.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tools/Bench/Bench.h"

namespace Bench
{
using namespace Testing;

namespace
{
constexpr int WindowWidth = 432;
constexpr int WindowHeight = 960;
constexpr int MaxFrames = 300;
} // namespace

/// From the app's start to the end of the first frame that shows the login screen's guest button, drawn.
void MeasureStart(Run& run)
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
} // namespace Bench
