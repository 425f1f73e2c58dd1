#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Tiles/Geodesy.h"

#include <functional>
#include <optional>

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

/// Two works timed by strict turns, ours first: ours, the peer's, ours, the peer's, and so on, so that each run of
/// either follows one of the other.
struct Turns
{
    std::vector<double> Ours;
    std::vector<double> Peer;

    double OursMedian() const { return Percentile(Ours, 0.5); }
    double PeerMedian() const { return Percentile(Peer, 0.5); }
    /// The median of each of our runs over the peer's run before it and over the one after it, so that neither side
    /// always goes first. A change in the machine's speed falls on both runs of a pair alike and cancels, where a ratio
    /// of the two medians would keep whatever did not fall alike.
    double RatioMedian() const;
};

/// Milliseconds of one run of a work, or none when it failed.
using TimedWork = std::function<std::optional<double>()>;
/// Times `ours` and `peer` by turns, `pairs` times each. None once either failed.
std::optional<Turns> TimeByTurns(int pairs, const TimedWork& ours, const TimedWork& peer);
/// The same for works timed on the machine's clock.
Turns MillisecondsByTurns(int pairs, const std::function<void()>& ours, const std::function<void()>& peer);

/// The time this thread has run; unlike the clock on the wall, it does not count what other programs take.
double ThreadMilliseconds();
/// Runs the app in a real window as the program does, writes "frame" once its first frame is shown and "tappable" after
/// the first frame on which the login's guest button takes a tap, and ends. Returns the exit code.
int ShowLoginWindow();
/// The middle of the densest part of the folder's densest tile, or of the generated town when `folder` is empty.
Engine::GeoPoint DensestPlace(const std::string& folder);
} // namespace Bench
