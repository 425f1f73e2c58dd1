/*
 * Answers questions about the node tree by walking it afresh: up through _parent for ancestry and
 * order, down through _children for names and components. Component searches hand back what the
 * given cast returns, and both FindAbove and FindBelow go through FindHere at each node. What a
 * rebuild has set aside stays unseen: _aside is not walked, and parts still aside are skipped.
 */
#include "Engine/Scene/Node.h"

namespace Engine
{
std::string Node::Path() const
{
    return Parent() ? Parent()->Path() + '/' + _name : _name;
}

// A node counts as within itself, which is how SetParent also refuses to put a node under itself.
bool Node::IsWithin(const Node& ancestor) const
{
    const Node* node = this;
    while (node && node != &ancestor)
        node = node->_parent;
    return node != nullptr;
}

bool Node::Precedes(const Node& other) const
{
    const auto depthOf = [](const Node* node) {
        int depth = 0;
        while ((node = node->_parent))
            ++depth;
        return depth;
    };
    const Node *a = this, *b = &other;
    // Siblings need no depth count. With this at depth 3 and other at depth 1 the result is 2, so
    // a climbs twice and b stays.
    const int deeperBy = a->_parent == b->_parent ? 0 : depthOf(a) - depthOf(b);
    for (int i = 0; i < deeperBy; ++i)
        a = a->_parent;
    for (int i = 0; i > deeperBy; --i)
        b = b->_parent;
    // One of the two lies above the other, or they are the same: an ancestor precedes its
    // descendants, and a node does not precede itself.
    if (a == b)
        return deeperBy < 0;
    while (a->_parent != b->_parent)
    {
        a = a->_parent;
        b = b->_parent;
    }
    return a->_siblingIndex < b->_siblingIndex;
}

std::vector<Node*> Node::Children() const
{
    std::vector<Node*> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        children.push_back(child.get());
    return children;
}

std::vector<Node*> Node::Subtree()
{
    std::vector<Node*> nodes;
    AppendSubtree(nodes);
    return nodes;
}

void Node::AppendSubtree(std::vector<Node*>& nodes)
{
    nodes.push_back(this);
    for (const auto& child : _children)
        child->AppendSubtree(nodes);
}

Node* Node::FindChild(std::string_view path) const
{
    for (const auto& child : _children)
    {
        const std::string& name = child->_name;
        if (path == name)
            return child.get();
        // The path differs from the name here, so one that starts with it is longer and the index
        // is in range.
        if (path.starts_with(name) && path[name.size()] == '/')
            if (Node* found = child->FindChild(path.substr(name.size() + 1)))
                return found;
    }
    return nullptr;
}

Node* Node::FindDescendant(std::string_view name) const
{
    for (const auto& child : _children)
        if (Node* found = child->_name == name ? child.get() : child->FindDescendant(name))
            return found;
    return nullptr;
}

void* Node::FindHere(ComponentCast cast) const
{
    // A miss is remembered too, as null, so a change to the components must clear _lastCast, as
    // Attach and Detach do.
    if (cast == _lastCast)
        return _lastFound;
    void* found = nullptr;
    for (const auto& component : _components)
        if (!IsAside(*component) && (found = cast(component.get())))
            break;
    _lastCast = cast;
    _lastFound = found;
    return found;
}

void* Node::FindAbove(ComponentCast cast) const
{
    for (const Node* node = this; node; node = node->_parent)
        if (void* found = node->FindHere(cast))
            return found;
    return nullptr;
}

void* Node::FindBelow(ComponentCast cast, Inactive inactive) const
{
    if (void* found = FindHere(cast))
        return found;
    // Only the children's own flags are tested: the start node is searched even when inactive,
    // while an inactive child hides its whole subtree.
    for (const auto& child : _children)
        if (inactive == Inactive::Include || child->_isActiveSelf)
            if (void* found = child->FindBelow(cast, inactive))
                return found;
    return nullptr;
}

std::vector<void*> Node::Collect(ComponentCast cast, bool below, Inactive inactive) const
{
    std::vector<void*> found;
    CollectInto(found, cast, below, inactive);
    return found;
}

void Node::CollectInto(std::vector<void*>& found, ComponentCast cast, bool below, Inactive inactive) const
{
    for (const auto& component : _components)
        if (void* match = IsAside(*component) ? nullptr : cast(component.get()))
            found.push_back(match);
    if (!below)
        return;
    for (const auto& child : _children)
        if (inactive == Inactive::Include || child->_isActiveSelf)
            child->CollectInto(found, cast, below, inactive);
}
} // namespace Engine
