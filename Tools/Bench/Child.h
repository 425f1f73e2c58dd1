#pragma once

#include <cstdio>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Bench
{
/// Keeps the calling thread on the one CPU that it runs on while this lives, then lets it run where it could before.
/// Where the thread's CPUs cannot be read or set, it changes nothing.
class CpuPin
{
public:
    CpuPin();
    CpuPin(const CpuPin&) = delete;
    CpuPin& operator=(const CpuPin&) = delete;
    ~CpuPin();

private:
    cpu_set_t _before{};
    bool _isPinned = false;
};

/// A program that the bench starts and talks to by lines: its standard input and output are pipes to the bench, and
/// its errors go where the bench's go. It may run on the CPUs that the thread that starts it may run on, so one started
/// under a `CpuPin` takes turns with that thread on its CPU.
class Child
{
public:
    /// Starts `arguments[0]`, looked up on the path, with `extraEnvironment` ("NAME=value") added to the bench's own.
    explicit Child(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment = {});
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    /// Closes its input and waits for it to end.
    ~Child();

    bool IsStarted() const { return _pid > 0; }
    pid_t Pid() const { return _pid; }
    /// False once it can no longer be told anything.
    bool WriteLine(const std::string& line);
    /// The next line it wrote, without its end; none once it has closed its output.
    std::optional<std::string> ReadLine();
    /// Waits for it to end: true when it exited with 0.
    bool Wait();

private:
    pid_t _pid = 0;
    FILE* _input = nullptr;
    FILE* _output = nullptr;
    bool _hasEnded = false;
    int _status = 0;
};
} // namespace Bench
