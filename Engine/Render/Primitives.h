#pragma once

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Node.h"

namespace Engine
{

/// All are centred. Sphere and cube measure 1; cylinder and capsule are 2 high along y and 1 wide; the quad is 1 by 1
/// in x and y and faces -z. A soft cylinder is a cylinder of the same size whose rims are rounded off, so that a band
/// of cloth wrapped round something swells between them and shades and outlines as one smooth surface.
enum class Primitive
{
    Sphere,
    Capsule,
    Cylinder,
    Cube,
    Quad,
    SoftCylinder
};

/// A node's local transform.
struct LocalTransform
{
    Vec3 Position;
    Vec3 Scale{1};
    /// Euler angles in degrees.
    Vec3 Rotation;
};

/// The world's one mesh of that shape. Everything drawn with it is instanced.
const MeshPtr& PrimitiveMesh(Primitive shape);

/// A new child with a `MeshRenderer` and no collider:
///
///     AddPrimitive(pin, "Head", Primitive::Sphere, Material::Toon(coral), {{0, 5, 0}, Vec3(2.2f)});
Node& AddPrimitive(Node& parent, std::string name, Primitive shape, MaterialPtr material,
                   const LocalTransform& transform = {});
/// The same for any mesh.
Node& AddMesh(Node& parent, std::string name, MeshPtr mesh, MaterialPtr material, const LocalTransform& transform = {});

} // namespace Engine
