/*
 * Copies a subtree in two passes. CopyTree first makes every node and default component and enters
 * each pair in the map; only then does CopyTo fill in the settings. A reference can therefore be
 * mapped even when it points to a component that comes later in the tree.
 */
#include "Engine/Ui/Clone.h"

#include "Engine/Core/Services.h"

namespace Engine
{
namespace
{
struct Twin
{
    const CloneSource* Original;
    Component* Copy;
};

void CopyTree(Node& original, Node& copy, CloneMap& map, std::vector<Twin>& twins)
{
    map.Add(original, copy);
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    for (Component* component : original.GetAll<Component>())
    {
        const auto* source = dynamic_cast<const CloneSource*>(component);
        if (!source)
        {
            Log::Warning("[Clone] {} on {} cannot be copied", TypeName(typeid(*component)), original.Name());
            continue;
        }
        Component& twin = source->AddTwin(copy);
        twin.SetEnabled(component->IsEnabled());
        map.Add(*component, twin);
        twins.push_back({source, &twin});
    }
    for (Node* child : original.Children())
        CopyTree(*child, copy.AddChild(child->Name(), child->IsActiveSelf()), map, twins);
}
} // namespace

Node& Clone(Node& original, Node& parent)
{
    // Created inactive and activated only after the settings and the parent are in place, so no
    // component is enabled with its defaults.
    Node& copy = Node::Create(original.Name(), false);
    CloneMap map;
    std::vector<Twin> twins;
    CopyTree(original, copy, map, twins);
    for (const Twin& twin : twins)
        twin.Original->CopyTo(*twin.Copy, map);
    copy.SetParent(&parent);
    copy.SetActive(original.IsActiveSelf());
    return copy;
}
} // namespace Engine
