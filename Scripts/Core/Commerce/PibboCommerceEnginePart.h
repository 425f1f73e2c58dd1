#pragma once

namespace ZuviQuest::Core
{
class PibboCommerceEngine;

/// The base of each part of the commerce engine that works on the engine's one active order. Only the engine derives
/// from a part, so `Host()` is the engine itself; a part's source includes the engine's header to use it.
template <class Part>
class PibboCommerceEnginePart
{
protected:
    PibboCommerceEnginePart() = default;
    ~PibboCommerceEnginePart() = default;

    PibboCommerceEngine& Host() { return static_cast<PibboCommerceEngine&>(static_cast<Part&>(*this)); }
    const PibboCommerceEngine& Host() const
    {
        return static_cast<const PibboCommerceEngine&>(static_cast<const Part&>(*this));
    }
};
} // namespace ZuviQuest::Core
