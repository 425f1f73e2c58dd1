#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine
{
/// A type's name without its namespaces.
std::string TypeName(const std::type_info& type);

/// One object per type: what other programs keep in globals. A `World` owns the registry, so two worlds share nothing.
/// Objects are destroyed in the reverse order of their arrival. Only the thread that made it sees a registry.
class Services
{
public:
    /// A small number of its own for each type, so that a look-up indexes an array.
    using Key = std::size_t;
    /// No type's: a registry made without a world keeps nothing at hand.
    static constexpr Key NoKey = Key(-1);

    /// Becomes the current registry for as long as it lives. The object under the key `atHand` is also kept where
    /// `AtHand()` reads it without a look-up, for the one object asked for so often that a look-up shows: the world.
    explicit Services(Key atHand = NoKey);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <class T>
    static Key KeyOf()
    {
        static const Key key = NextKey();
        return key;
    }

    /// In line: the scene asks for its services for every component that it makes.
    static void* Find(Key key)
    {
        const Services* registry = _current;
        return registry && key < registry->_byKey.size() ? registry->_byKey[key] : nullptr;
    }
    /// The current registry's object under its `atHand` key, or null, as `Find` would answer.
    static void* AtHand()
    {
        const Services* registry = _current;
        return registry ? registry->_atHand : nullptr;
    }
    /// Throws when there is no current registry.
    static void Add(Key key, std::shared_ptr<void> object);
    [[noreturn]] static void ThrowMissing(const std::type_info& type);

private:
    static Key NextKey();

    static inline thread_local Services* _current = nullptr;
    Services* _previous;
    Key _atHandKey;
    void* _atHand = nullptr;
    std::vector<void*> _byKey;
    std::vector<std::shared_ptr<void>> _owned;
};

/// The current world's T, or null.
template <class T>
T* FindService()
{
    return static_cast<T*>(Services::Find(Services::KeyOf<T>()));
}

/// The current world's T; throws when none was provided.
template <class T>
T& Service()
{
    if (T* service = FindService<T>())
        return *service;
    Services::ThrowMissing(typeid(T));
}

/// Makes an `Actual` that is then found both as itself and as the interface T, in place of any earlier one.
template <class T, class Actual = T, class... Args>
Actual& Provide(Args&&... args)
{
    const auto object = std::make_shared<Actual>(std::forward<Args>(args)...);
    Services::Add(Services::KeyOf<T>(), std::shared_ptr<T>(object));
    if constexpr (!std::is_same_v<T, Actual>)
        Services::Add(Services::KeyOf<Actual>(), object);
    return *object;
}

namespace Detail
{
/// Static's making of T, once per world, kept out of the way of its look-up.
template <class T>
[[gnu::noinline, gnu::cold]] T& ProvideStatic()
{
    return Provide<T>();
}
} // namespace Detail

/// The current world's T, made on first use. This is where "static" state lives: gather it in a struct. The look-up is
/// in line, so that code that reads such state at every widget pays little for it.
template <class T>
inline T& Static()
{
    T* existing = FindService<T>();
    return existing ? *existing : Detail::ProvideStatic<T>();
}
} // namespace Engine
