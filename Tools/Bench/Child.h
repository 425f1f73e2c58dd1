#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Bench
{
/// A program that the bench starts and talks to by lines: its standard input and output are pipes to the bench, and
/// its errors go where the bench's go.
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
