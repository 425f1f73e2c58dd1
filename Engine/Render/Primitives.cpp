#include "Engine/Render/Primitives.h"

namespace Engine
{

Node& AddPrimitive(Node& parent, std::string name, Primitive shape, MaterialPtr material,
                   const LocalTransform& placement)
{
    return AddMesh(parent, std::move(name), PrimitiveMesh(shape), std::move(material), placement);
}

Node& AddMesh(Node& parent, std::string name, MeshPtr mesh, MaterialPtr material, const LocalTransform& placement)
{
    auto& node = parent.AddChild(std::move(name));
    node.SetLocalPosition(placement.Position)
        .SetLocalRotation(Euler(placement.Rotation))
        .SetLocalScale(placement.Scale);
    node.Add<MeshRenderer>(std::move(mesh), std::move(material));
    return node;
}

} // namespace Engine
