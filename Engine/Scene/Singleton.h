#pragma once

#include "Engine/Core/Services.h"
#include "Engine/Scene/Node.h"

namespace Engine
{
/// A component of which a world has at most one. The first to wake is the instance, already in its `OnAwake`; a later
/// one destroys its own node without waking.
template <class T>
class Singleton : public Component
{
public:
    /// Null before it has woken and from the moment it is destroyed.
    static T* Instance() { return Existing(); }
    static T* Existing()
    {
        const Ref<Component>& holder = Static<Place>().Holder;
        return holder.IsAlive() ? static_cast<T*>(holder.Get()) : nullptr;
    }
    /// The instance, made on a top-level node named after the class if there is none.
    static T& Ensure()
    {
        T* existing = Existing();
        return existing ? *existing : Node::Create(TypeName(typeid(T))).Add<T>();
    }

private:
    struct Place
    {
        Ref<Component> Holder;
    };

    bool ClaimPlace() final
    {
        if (Existing())
            return false;
        Static<Place>().Holder = this;
        return true;
    }
};

/// A singleton that makes itself on first use, so `Instance()` is never null. `Existing()` only looks.
template <class T>
class SelfCreating : public Singleton<T>
{
public:
    static T* Instance() { return &Singleton<T>::Ensure(); }
};
} // namespace Engine
