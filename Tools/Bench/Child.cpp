/*
 * Starts a helper program with pipes as its standard input and output, exchanges lines with it and
 * collects its exit status. Closing its input is the signal to finish, so waiting does that first,
 * then drains the output and reaps the process. A separate guard pins the calling thread to its
 * current CPU and restores the earlier set.
 */
#include "Tools/Bench/Child.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Bench
{
CpuPin::CpuPin()
{
    const int cpu = sched_getcpu();
    if (cpu < 0 || sched_getaffinity(0, sizeof _before, &_before) != 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    _isPinned = sched_setaffinity(0, sizeof one, &one) == 0;
}

CpuPin::~CpuPin()
{
    if (_isPinned)
        sched_setaffinity(0, sizeof _before, &_before);
}

Child::Child(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The additions come first, so a lookup that takes the first match finds them before an
    // inherited variable of the same name.
    std::vector<std::string> variables(extraEnvironment);
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    // Pointers are taken only once the list is complete, since growing it could move the strings.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0)
        return;
    if (::pipe(fromChild) != 0)
    {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    // If the child kept this write end of its own input, it would never see that input end.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    if (posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While the bench held this write end, reading would never reach the end of the output.
    close(fromChild[1]);
    _input = fdopen(toChild[1], "w");
    _output = fdopen(fromChild[0], "r");
}

Child::~Child()
{
    Wait();
    if (_output)
        fclose(_output);
}

bool Child::WriteLine(const std::string& line)
{
    // The flush sends the line now; left in the buffer, both sides could wait for each other.
    return _input && fputs((line + '\n').c_str(), _input) >= 0 && fflush(_input) == 0;
}

std::optional<std::string> Child::ReadLine()
{
    if (!_output)
        return std::nullopt;
    std::string line;
    for (int c = 0; (c = fgetc(_output)) != EOF;)
    {
        if (c == '\n')
            return line;
        line += char(c);
    }
    // A last line without a newline is still returned; the next call gives none.
    return line.empty() ? std::nullopt : std::optional(line);
}

bool Child::Wait()
{
    // Clearing the pointer lets a later call, such as the destructor's, skip the close.
    if (_input)
        fclose(std::exchange(_input, nullptr));
    if (_pid > 0 && !_hasEnded)
    {
        // Whatever it still writes is read and dropped, so that a full pipe cannot keep it from ending.
        while (ReadLine())
            ;
        _hasEnded = waitpid(_pid, &_status, 0) == _pid;
    }
    return _hasEnded && WIFEXITED(_status) && WEXITSTATUS(_status) == 0;
}
} // namespace Bench
