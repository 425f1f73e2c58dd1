#include "Tools/Bench/Bench.h"

#include <CLI/CLI.hpp>
#include <ctime>

namespace Bench
{
#define MEASUREMENT(name) void Measure##name(Run&);
#include "Tools/Bench/Measurements.def"
#undef MEASUREMENT

void Run::Report(std::string_view key, double value)
{
    fmt::print("{:<28}{:>12.3f}\n", key, value);
    Figures.Set(key, std::round(value * 1000) / 1000);
}

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> samples, double fraction)
{
    std::ranges::sort(samples);
    return samples.at(std::size_t(fraction * double(samples.size() - 1)));
}

double MedianMilliseconds(int repeats, const std::function<void()>& work)
{
    std::vector<double> samples;
    for (int i = 0; i < repeats; ++i)
        samples.push_back(Milliseconds(work));
    return Percentile(std::move(samples), 0.5);
}
} // namespace Bench

int main(int argc, char** argv)
{
    Bench::Run run;
    std::string only;
    CLI::App parser("Measures PibboGo and ends with one line of JSON.", "bench");
    parser.add_option("--tiles", run.TilesFolder, "Real map tiles, as Z/X/Y.pbf")->check(CLI::ExistingDirectory);
    parser.add_option("--only", only, "Run one measurement");
    CLI11_PARSE(parser, argc, argv);

#define MEASUREMENT(name)                                                                                              \
    if (only.empty() || only == #name)                                                                                 \
        Bench::Measure##name(run);
#include "Tools/Bench/Measurements.def"
#undef MEASUREMENT
    fmt::print("{}\n", run.Figures.Dump());
}
