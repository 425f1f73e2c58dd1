#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Prefetch.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Engine
{
enum class Life : unsigned char
{
    Alive,
    Destroyed, ///< Hears and does nothing any more, but handles still reach it until the frame ends.
    Gone       ///< Handles read empty.
};

/// What handles, subscriptions and guarded callbacks read of an object: its life, and how often a rebuild handed it on
/// as a new object, which leaves those taken before behind.
struct LifeState
{
    Life Now = Life::Alive;
    std::uint32_t Generation = 0;
};

/// What handles, subscriptions and guarded callbacks keep of an object; it outlives the object.
using Lifeline = std::shared_ptr<const LifeState>;

namespace Detail
{
/// Blocks for lifelines, from a list of the calling thread's own: a screen makes and drops thousands at once, which
/// the general heap serves slowly. The blocks are never handed back to the heap, so a lifeline may outlive its world
/// and the thread that made it; one dropped on another thread joins that thread's list.
void* TakeLifelineBlock();
void GiveLifelineBlock(void* block);
inline constexpr std::size_t LifelineBlockBytes = 32;

template <class T>
struct LifelineAllocator
{
    using value_type = T;

    LifelineAllocator() = default;
    template <class U>
    LifelineAllocator(const LifelineAllocator<U>&)
    {}

    T* allocate(std::size_t count)
    {
        static_assert(sizeof(T) <= LifelineBlockBytes && alignof(T) <= alignof(std::max_align_t));
        return count == 1 ? static_cast<T*>(TakeLifelineBlock()) : std::allocator<T>().allocate(count);
    }
    void deallocate(T* block, std::size_t count)
    {
        if (count == 1)
            GiveLifelineBlock(block);
        else
            std::allocator<T>().deallocate(block, count);
    }
    template <class U>
    bool operator==(const LifelineAllocator<U>&) const
    {
        return true;
    }
};
} // namespace Detail

/// Anything that can own subscriptions and be held by a `Ref`: nodes, components and plain services alike.
class Object
{
public:
    Object() = default;
    /// A copy is a new object: nothing that watches the original watches it.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { SetLife(Life::Gone); }

    /// False from the moment the object is destroyed, though its memory stays until the frame ends.
    bool IsAlive() const { return _life == Life::Alive; }
    /// Made when first asked for, since most objects are never watched; so ask for it on the object's own thread.
    Lifeline GetLifeline() const
    {
        if (!_lifeline)
            _lifeline = std::allocate_shared<LifeState>(Detail::LifelineAllocator<LifeState>(), LifeState{_life});
        return _lifeline;
    }

    /// What a pass over many objects reads of each: the object's own state and, for nodes and components, the few
    /// members that come after it.
    static constexpr std::size_t HeadBytes = 128;

    /// Asks the processor for the lifeline, if there is one, for a loop that sets the lives of many objects.
    void PrefetchLifeline() const
    {
        if (_lifeline)
            Engine::Prefetch(_lifeline.get());
    }

    /// Wraps a callback that is handed to something longer-lived: it does nothing once this object is destroyed.
    template <class Callback>
    auto Guarded(Callback callback) const
    {
        Lifeline life = GetLifeline();
        const std::uint32_t generation = life->Generation;
        return
            [life = std::move(life), generation, callback = std::move(callback)]<class... Args>(Args&&... args) -> void
                requires std::is_invocable_v<const Callback&, Args...>
        {
            if (life->Now == Life::Alive && life->Generation == generation)
                callback(std::forward<Args>(args)...);
        };
    }

protected:
    void SetLife(Life life)
    {
        _life = life;
        if (_lifeline)
            _lifeline->Now = life;
    }
    /// Makes it a new object to every watcher: the handles, subscriptions and guarded callbacks taken before read empty
    /// or do nothing, except the handles that follow it (`KeptRef`).
    void Renew()
    {
        if (_lifeline)
            ++_lifeline->Generation;
    }
    Life GetLife() const { return _life; }

private:
    /// Shared with the watchers, who read it after the object has gone. Before the object's own state, so that a
    /// derived class may place its first small members in the padding after it.
    mutable std::shared_ptr<LifeState> _lifeline;
    Life _life = Life::Alive;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);

/// A weak handle to an `Object`, or to an interface that one implements. It reads empty once its target is gone, and
/// using an empty one throws. Store and capture these; plain pointers and references are good until the frame ends.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& target) : Ref(&target) {}
    Ref(T* target)
        : _target(target), _life(target ? LifelineOf(*target) : nullptr), _generation(_life ? _life->Generation : 0)
    {}
    template <class Derived>
        requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>)
    Ref(const Ref<Derived>& other) : Ref(other.Get())
    {}

    T* Get() const { return _life && _life->Now != Life::Gone && IsOfGeneration() ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Also false for a target that was destroyed earlier in this frame.
    bool IsAlive() const { return _life && _life->Now == Life::Alive && IsOfGeneration(); }

    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (T* target = Get())
            return target;
        ThrowEmptyRef(typeid(T*));
    }

    /// Asks the processor for the target's first `bytes` and its lifeline, reading neither, for a loop over handles
    /// that reaches this one a few steps later.
    void Prefetch(std::size_t bytes) const
    {
        if (_life)
        {
            Engine::Prefetch(_life.get());
            Engine::Prefetch(_target, bytes);
        }
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

protected:
    /// Reads its target even after a rebuild handed it on.
    bool _followsHandOn = false;

private:
    static Lifeline LifelineOf(const T& target) { return dynamic_cast<const Object&>(target).GetLifeline(); }
    bool IsOfGeneration() const { return _followsHandOn || _life->Generation == _generation; }

    T* _target = nullptr;
    Lifeline _life;
    std::uint32_t _generation = 0;
};

/// A handle that the engine keeps of what a rebuild may hand on, such as a layout group's cells or the drawn items,
/// so that their caches hold across it. It reads as a `Ref` does otherwise.
template <class T>
class KeptRef : public Ref<T>
{
public:
    KeptRef() { this->_followsHandOn = true; }
    KeptRef(std::nullptr_t) : KeptRef() {}
    KeptRef(T& target) : KeptRef(&target) {}
    KeptRef(T* target) : Ref<T>(target) { this->_followsHandOn = true; }
};
} // namespace Engine
