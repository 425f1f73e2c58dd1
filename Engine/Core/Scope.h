#pragma once

#include <utility>

namespace Engine
{
/// Holds a flag true for a scope. In a routine it is cleared also when the routine is stopped.
class ScopedFlag
{
public:
    explicit ScopedFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~ScopedFlag() { _flag = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& _flag;
};

/// Runs an action, which must not throw, when the scope ends in any way.
template <class Action>
class ScopeExit
{
public:
    explicit ScopeExit(Action action) : _action(std::move(action)) {}
    ~ScopeExit() { _action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action _action;
};
} // namespace Engine
