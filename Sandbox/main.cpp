/*
 * Reads the command line, starts the server and runs it until a signal asks it to stop.
 */
#include "Sandbox/Server.h"

#include <CLI/CLI.hpp>
#include <csignal>

namespace
{
// The handler does no more than set this flag, as little else is allowed inside a signal handler;
// the callback given to Run reads it.
volatile std::sig_atomic_t stopRequested = 0;
}

int main(int argc, char** argv)
{
    Sandbox::Server::Options options{.Port = 8787};
    CLI::App line("Stands in for the outside services of PibboGo, on the loopback interface.");
    line.add_option("--port", options.Port, "Port to listen on; 0 takes a free one")->capture_default_str();
    line.add_option("--state", options.StateFile, "File that keeps accounts and orders between runs");
    line.add_option("--tiles", options.TilesFolder, "Folder of vector tiles to serve in place of the generated town")
        ->check(CLI::ExistingDirectory);
    CLI11_PARSE(line, argc, argv);

    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int) { stopRequested = 1; });
    try
    {
        Sandbox::Server server(options);
        fmt::print("Sandbox listening on {}\n", server.Host());
        // Output to a pipe is buffered, so without this a program that waits for the line might
        // not see it while the server runs.
        std::fflush(stdout);
        server.Run([] { return stopRequested != 0; });
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "The sandbox cannot run: {}\n", error.what());
        return 1;
    }
}
