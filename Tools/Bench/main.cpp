/*
 * Runs each measurement of a list several times over and prints the median and spread of its
 * figures. Without `--only`, the process measures nothing itself: it starts itself again with
 * `--only` for one measurement at a time, reads the JSON line that child ends with and merges it
 * into the round. Within a child, the measurement fills the figures of its `Run`, which become
 * that line. The helpers for timing and percentiles stand apart from this path and keep no state.
 */
#include "Tools/Bench/Bench.h"
#include "Tools/Bench/Child.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <csignal>
#include <ctime>
#include <map>

namespace Bench
{
#define MEASUREMENT(name) void Measure##name(Run&);
#include "Tools/Bench/Measurements.def"
#undef MEASUREMENT

void Run::Report(std::string_view key, double value)
{
    fmt::print("{:<28}{:>12.3f}\n", key, value);
    // Kept to three decimals like the table: 1.23456 becomes 1235 / 1000 = 1.235.
    Figures.Set(key, std::round(value * 1000) / 1000);
}

void Run::ReportUnavailable(std::string_view key, std::string_view reason)
{
    fmt::print("{:<28}{:>12} ({})\n", key, "unavailable", reason);
    // The null keeps the key in the round, so that `Summarise` lists the figure as unavailable
    // instead of missing it out.
    Figures.Set(key, Engine::Json());
}

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of the calling thread alone, so time spent asleep or waiting does not count. Only
// the difference of two readings on the same thread means anything.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Takes its own copy to sort, so the caller's order stays. There must be at least one sample, and
// `fraction` lies between 0 and 1.
double Percentile(std::vector<double> samples, double fraction)
{
    std::ranges::sort(samples);
    // The index is cut down, not interpolated: four samples at 0.5 give 1.5, so the second
    // smallest is taken.
    return samples.at(std::size_t(fraction * double(samples.size() - 1)));
}

double MedianMilliseconds(int repeats, const std::function<void()>& work)
{
    std::vector<double> samples;
    for (int i = 0; i < repeats; ++i)
        samples.push_back(Milliseconds(work));
    return Percentile(std::move(samples), 0.5);
}

// Sets each of our times against the peer's turn after it and the one before it, so that a steady
// drift in speed pushes the ratios both ways. Three pairs give five ratios, and the median is the
// third.
double Turns::RatioMedian() const
{
    std::vector<double> ratios;
    for (size_t i = 0; i < Ours.size(); ++i)
    {
        ratios.push_back(Ours[i] / Peer[i]);
        if (i > 0)
            ratios.push_back(Ours[i] / Peer[i - 1]);
    }
    return Percentile(std::move(ratios), 0.5);
}

std::optional<Turns> TimeByTurns(int pairs, const TimedWork& ours, const TimedWork& peer)
{
    Turns turns;
    for (int i = 0; i < pairs; ++i)
    {
        const std::optional<double> ourTime = ours();
        // The peer is not run once our side has failed. Either failure discards the pairs gathered
        // so far, so both lists always have equal length, as `RatioMedian` needs.
        const std::optional<double> peerTime = ourTime ? peer() : std::nullopt;
        if (!peerTime)
            return std::nullopt;
        turns.Ours.push_back(*ourTime);
        turns.Peer.push_back(*peerTime);
    }
    return turns;
}

Turns MillisecondsByTurns(int pairs, const std::function<void()>& ours, const std::function<void()>& peer)
{
    // Both wrappers always return a time, so the result is never empty here.
    return *TimeByTurns(
        pairs, [&] { return std::optional(Milliseconds(ours)); }, [&] { return std::optional(Milliseconds(peer)); });
}

namespace
{
constexpr int MapPins = 1000;

/// Runs one measurement in a process of its own, so that none inherits another's memory, caches or GL state. Passes
/// its table through and returns the figures of its last line; a failed one reports none.
Engine::Json MeasureApart(const Run& run, const std::string& name)
{
    std::vector<std::string> arguments{"/proc/self/exe", "--only", name};
    if (!run.TilesFolder.empty())
        arguments.insert(arguments.end(), {"--tiles", run.TilesFolder});
    Child child(arguments);
    std::string last;
    // Prints one line behind the reading, which holds the last line back: that one is the JSON,
    // not part of the table.
    while (const std::optional<std::string> line = child.ReadLine())
    {
        if (!last.empty())
            fmt::print("{}\n", last);
        last = *line;
    }
    if (!child.Wait())
    {
        fmt::print(stderr, "The measurement {} failed.\n", name);
        return Engine::Json::Object();
    }
    return Engine::Json::ParseOrNull(last);
}

/// What the figures of one round make together: each compares two sides measured in the same round, one after the
/// other.
void Derive(Engine::Json& round)
{
    // A figure without a number reads as NaN, which carries through the arithmetic and makes `set`
    // leave the derived figure out.
    const auto figure = [&](std::string_view key) { return round[key].Double(std::nan("")); };
    const auto set = [&](std::string_view key, double value) {
        if (std::isfinite(value))
            round.Set(key, value);
    };
    set("map_pin_us", 1000 * (figure("map_pins_frame_p50_ms") - figure("map_frame_p50_ms")) / MapPins);
    set("map_pins_1000_draw_calls", figure("map_pins_frame_draw_calls") - figure("map_frame_draw_calls"));
}

/// Every figure as the median of its rounds, and how far its rounds lay apart. A figure that no round could measure
/// is null.
Engine::Json Summarise(const std::vector<Engine::Json>& rounds)
{
    std::map<std::string, std::vector<double>> samples;
    // The map sorts by name, so this keeps the order in which the figures first appeared.
    std::vector<std::string> order;
    for (const Engine::Json& round : rounds)
        for (const Engine::JsonMember& member : round.Members())
        {
            auto [entry, isNew] = samples.try_emplace(member.Name);
            if (isNew)
                order.push_back(member.Name);
            // A null adds no sample but has already entered its key above.
            if (member.Value.IsNumber())
                entry->second.push_back(member.Value.Double());
        }
    Engine::Json figures = Engine::Json::Object();
    Engine::Json spread = Engine::Json::Object();
    fmt::print("\n{:<32}{:>12}{:>12}{:>6}\n", "figure", "median", "spread", "runs");
    for (const std::string& key : order)
    {
        const std::vector<double>& values = samples[key];
        if (values.empty())
        {
            fmt::print("{:<32}{:>12}\n", key, "unavailable");
            figures.Set(key, Engine::Json());
            continue;
        }
        const double median = Percentile(values, 0.5);
        // Rounds of 10, 12 and 15 give a median of 12 and a spread of 5.
        const double range = std::ranges::max(values) - std::ranges::min(values);
        fmt::print("{:<32}{:>12.3f}{:>12.3f}{:>6}\n", key, median, range, values.size());
        figures.Set(key, std::round(median * 1000) / 1000);
        spread.Set(key, std::round(range * 1000) / 1000);
    }
    figures.Set("spread", std::move(spread));
    return figures;
}
} // namespace
} // namespace Bench

int main(int argc, char** argv)
{
    Bench::Run run;
    std::string only;
    CLI::App parser("Measures PibboGo and ends with one line of JSON.", "bench");
    parser.add_option("--tiles", run.TilesFolder, "Real map tiles, as Z/X/Y.pbf")->check(CLI::ExistingDirectory);
    parser.add_option("--only", only, "Run one measurement");
    bool isLoginWindow = false;
    parser.add_flag("--login-window", isLoginWindow,
                    "Start the app in a window and say when its first frame is shown and when the login takes a tap");
    int runs = 3;
    parser.add_option("--runs", runs, "Rounds of every measurement, each figure their median")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(parser, argc, argv);
    // A helper program that has ended must not end the bench that writes to it.
    std::signal(SIGPIPE, SIG_IGN);
    if (isLoginWindow)
        return Bench::ShowLoginWindow();

    if (!only.empty())
    {
#define MEASUREMENT(name)                                                                                              \
    if (only == #name)                                                                                                 \
        Bench::Measure##name(run);
#include "Tools/Bench/Measurements.def"
#undef MEASUREMENT
        // Must stay the last line written to the output, since `MeasureApart` parses it as the
        // figures.
        fmt::print("{}\n", run.Figures.Dump());
        return 0;
    }
    // The rounds take turns, so that a change in the machine's load falls on every figure alike.
    std::vector<Engine::Json> rounds;
    for (int round = 0; round < runs; ++round)
    {
        // The reference holds only for this round, as the next `emplace_back` may move the
        // elements.
        Engine::Json& figures = rounds.emplace_back(Engine::Json::Object());
#define MEASUREMENT(name) figures.Merge(Bench::MeasureApart(run, #name));
#include "Tools/Bench/Measurements.def"
#undef MEASUREMENT
        Bench::Derive(figures);
    }
    fmt::print("{}\n", Bench::Summarise(rounds).Dump());
}
