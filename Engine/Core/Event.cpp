#include "Engine/Core/Event.h"

#include <algorithm>

namespace Engine
{
struct EventBase::Subscription
{
    Lifeline Owner;
    std::uint32_t Generation = 0;
    Handler Call;
    bool Ended = false;

    bool IsLive() const { return !Ended && Owner->Now == Life::Alive && Owner->Generation == Generation; }
};

void EventBase::Add(const Object& owner, Handler handler)
{
    auto list = std::make_shared<List>();
    if (_subscriptions)
        std::ranges::copy_if(*_subscriptions, std::back_inserter(*list), &Subscription::IsLive);
    Lifeline lifeline = owner.GetLifeline();
    const std::uint32_t generation = lifeline->Generation;
    list->push_back(std::make_shared<Subscription>(Subscription{std::move(lifeline), generation, std::move(handler)}));
    _subscriptions = std::move(list);
}

void EventBase::Unsubscribe(const Object* owner)
{
    if (!_subscriptions)
        return;
    const Lifeline lifeline = owner->GetLifeline();
    for (const auto& subscription : *_subscriptions)
        subscription->Ended |= subscription->Owner == lifeline;
}

void EventBase::Clear()
{
    if (const auto list = std::exchange(_subscriptions, nullptr))
        for (const auto& subscription : *list)
            subscription->Ended = true;
}

bool EventBase::HasSubscribers() const
{
    return _subscriptions && std::ranges::any_of(*_subscriptions, &Subscription::IsLive);
}

void EventBase::Dispatch(const void* arguments) const
{
    // A handler may destroy this event, so nothing below touches it.
    const auto snapshot = _subscriptions;
    if (!snapshot)
        return;
    for (const auto& subscription : *snapshot)
        if (subscription->IsLive())
            Contained("an event handler", [&] { subscription->Call(arguments); });
}
} // namespace Engine
