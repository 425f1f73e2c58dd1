#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Tiles/Geodesy.h"

#include <functional>

/// A measurement is one file here and one line in Measurements.def. It makes its own world.
namespace Bench
{
struct Run
{
    /// Real map tiles to measure on; empty for the generated town.
    std::string TilesFolder;
    Engine::Json Figures;

    void Report(std::string_view key, double value);
    /// A figure that this machine cannot measure, and why.
    void ReportUnavailable(std::string_view key, std::string_view reason);
};

/// How long `work` takes on the machine's clock.
double Milliseconds(const std::function<void()>& work);
/// The sample under which that `fraction` of them lies.
double Percentile(std::vector<double> samples, double fraction);
double MedianMilliseconds(int repeats, const std::function<void()>& work);
/// The time this thread has run; unlike the clock on the wall, it does not count what other programs take.
double ThreadMilliseconds();
/// Runs the app in a real window as the program does, writes "frame" once its first frame is shown and "tappable" after
/// the first frame on which the login's guest button takes a tap, and ends. Returns the exit code.
int ShowLoginWindow();
/// The middle of the densest part of the folder's densest tile, or of the generated town when `folder` is empty.
Engine::GeoPoint DensestPlace(const std::string& folder);
} // namespace Bench
