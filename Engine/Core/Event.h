#pragma once

#include "Engine/Core/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
/// The part of `Event` that does not depend on its arguments.
class EventBase
{
public:
    EventBase() = default;
    /// Subscriptions belong to one event; a copy has none.
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }

    /// Ends every subscription of `owner`. It is not needed for an owner that is being destroyed.
    void Unsubscribe(const Object* owner);
    void Clear();
    bool HasSubscribers() const;

protected:
    using Handler = std::function<void(const void* arguments)>;

    void Add(const Object& owner, Handler handler);
    void Dispatch(const void* arguments) const;

private:
    struct Subscription;
    using List = std::vector<std::shared_ptr<Subscription>>;

    /// Replaced, never changed, so that raising can keep a snapshot without copying it.
    std::shared_ptr<const List> _subscriptions;
};

/// A multicast callback. A subscription ends with its owner; an inactive owner still hears it.
///
/// Handlers run in subscription order and may subscribe, unsubscribe, raise, or destroy the event itself. One added
/// meanwhile waits for the next raise, one removed meanwhile is skipped, and an exception ends only its own handler.
template <class... Args>
class Event : public EventBase
{
public:
    /// `handler` is a callable or a member function of the owner. It takes all of the arguments or none.
    template <class Owner, class Callable>
    void Subscribe(Owner* owner, Callable handler)
    {
        Add(*owner, [owner, handler = std::move(handler)]([[maybe_unused]] const void* packed) mutable {
            static_cast<void>(owner);
            if constexpr (!std::is_member_function_pointer_v<Callable>)
            {
                if constexpr (std::is_invocable_v<Callable&>)
                    handler();
                else
                    std::apply(handler, Unpack(packed));
            }
            else if constexpr (std::is_invocable_v<Callable, Owner*>)
                (owner->*handler)();
            else
                std::apply([&](auto&... args) { (owner->*handler)(args...); }, Unpack(packed));
        });
    }

    /// The arguments are copied, so a handler that changes their source does not change what later handlers get.
    void Raise(Args... args) const
    {
        const Packed packed(args...);
        Dispatch(&packed);
    }

private:
    using Packed = std::tuple<const Args&...>;

    static const Packed& Unpack(const void* packed) { return *static_cast<const Packed*>(packed); }
};
} // namespace Engine
