/*
 * Adds child nodes that draw a mesh. The primitive form only looks up the shared mesh of its shape
 * and passes everything on to the general form, which places the node before giving it a renderer.
 */
#include "Engine/Render/Primitives.h"

namespace Engine
{

Node& AddPrimitive(Node& parent, std::string name, Primitive shape, MaterialPtr material,
                   const LocalTransform& transform)
{
    return AddMesh(parent, std::move(name), PrimitiveMesh(shape), std::move(material), transform);
}

Node& AddMesh(Node& parent, std::string name, MeshPtr mesh, MaterialPtr material, const LocalTransform& transform)
{
    auto& node = parent.AddChild(std::move(name));
    node.SetLocalPosition(transform.Position)
        .SetLocalRotation(Euler(transform.Rotation))
        .SetLocalScale(transform.Scale);
    node.Add<MeshRenderer>(std::move(mesh), std::move(material));
    return node;
}

} // namespace Engine
