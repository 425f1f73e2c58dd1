#include "Tools/Bench/Bench.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
namespace
{
/// Runs one measurement in a process of its own, so that none inherits another's memory, caches or GL state. Passes
/// its table through and takes the figures of its last line; a failed one reports nothing.
void MeasureApart(Run& run, const std::string& name)
{
    std::vector<std::string> arguments{"/proc/self/exe", "--only", name};
    if (!run.TilesFolder.empty())
        arguments.insert(arguments.end(), {"--tiles", run.TilesFolder});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t child = 0;
    const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);

    std::string output;
    char buffer[4096];
    for (ssize_t read = 0; started && (read = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(read));
    close(pipe[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        fmt::print(stderr, "The measurement {} failed.\n", name);
        return;
    }
    const std::size_t lastLine = output.find_last_of('\n', output.size() - 2);
    const std::size_t table = lastLine == std::string::npos ? 0 : lastLine + 1;
    fmt::print("{}", output.substr(0, table));
    run.Figures.Merge(Engine::Json::ParseOrNull(output.substr(table)));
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
    CLI11_PARSE(parser, argc, argv);

#define MEASUREMENT(name)                                                                                              \
    if (only.empty())                                                                                                  \
        Bench::MeasureApart(run, #name);                                                                               \
    else if (only == #name)                                                                                            \
        Bench::Measure##name(run);
#include "Tools/Bench/Measurements.def"
#undef MEASUREMENT
    fmt::print("{}\n", run.Figures.Dump());
}
