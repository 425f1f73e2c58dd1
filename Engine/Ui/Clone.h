#pragma once

#include "Engine/Scene/Node.h"

#include <unordered_map>

namespace Engine
{
/// Leads from the objects of a cloned subtree to their copies: `_title = map(original._title)`.
class CloneMap
{
public:
    /// A reference to something outside the subtree stays as it is.
    template <class T>
    Ref<T> operator()(const Ref<T>& original) const
    {
        const auto found = _copies.find(original.Get());
        return found == _copies.end() ? original : Ref<T>(static_cast<T*>(found->second));
    }

    void Add(const Object& original, Object& copy) { _copies[&original] = &copy; }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

/// What Clone needs of a component; inherit Cloneable<T> to get it.
class CloneSource
{
public:
    virtual Component& AddTwin(Node& node) const = 0;
    virtual void CopyTo(Component& twin, const CloneMap& map) const = 0;

protected:
    ~CloneSource() = default;
};

/// Lets Clone copy a component `T` that has a default constructor and a public
/// `void CopyFrom(const T& original, const CloneMap& map)`, which runs before the copy wakes.
template <class T>
class Cloneable : public CloneSource
{
    Component& AddTwin(Node& node) const override { return node.Add<T>(); }
    void CopyTo(Component& twin, const CloneMap& map) const override
    {
        static_cast<T&>(twin).CopyFrom(static_cast<const T&>(*this), map);
    }

protected:
    ~Cloneable() = default;
};

/// Copies a subtree in its current state, inactive parts included, as the last child of `parent`.
/// Event subscriptions are not copied. A component that is not Cloneable is left out, with a warning.
Node& Clone(Node& original, Node& parent);
} // namespace Engine
