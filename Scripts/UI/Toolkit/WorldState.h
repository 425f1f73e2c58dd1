#pragma once

#include "Engine/Core/Services.h"

/// For the toolkit's own source files.
namespace ZuviQuest::UI
{
/// Makes the world's T, once per world.
template <class T>
[[gnu::noinline, gnu::cold]] T& MakeWorldState()
{
    return Provide<T>();
}

/// What Static<T>() gives, for state that a builder reads at every widget: the look-up is in line, and the making of
/// T, once per world, is out of its way. The reference lives as long as the world does.
template <class T>
inline T& WorldState()
{
    T* found = FindService<T>();
    return found ? *found : MakeWorldState<T>();
}
} // namespace ZuviQuest::UI
