#include "Engine/Core/Services.h"
#include "Engine/Render/Primitives.h"

namespace Engine
{
namespace
{

constexpr float Radius = 0.5f;

/// Round shapes come in several finenesses. Each is good while the shape's radius covers less than this share of the
/// view's height.
struct Fineness
{
    int Segments;
    float ViewShare;
};
constexpr Fineness Finenesses[] = {{12, 0.014f}, {20, 0.05f}, {40, Infinity}};

/// A point of the outline that is spun about the y axis.
struct ProfilePoint
{
    /// Distance from the axis, and height.
    Vec2 Position;
    Vec2 Normal;
    Color32 Tint = Color::White;
};

Color32 AxisPush(Vec3 signs)
{
    return Color{signs.x / 2 + 0.5f, signs.y / 2 + 0.5f, signs.z / 2 + 0.5f};
}

/// Spins a profile that runs from the top down.
MeshData Lathe(std::string name, const std::vector<ProfilePoint>& profile, int segments)
{
    MeshData mesh{.Name = std::move(name)};
    const float top = profile.front().Position.y;
    for (const auto& point : profile)
        for (int i = 0; i <= segments; ++i)
        {
            const float angle = 2 * Pi * (i % segments) / segments;
            const auto spun = [&](Vec2 v) { return Vec3(v.x * std::cos(angle), v.y, v.x * std::sin(angle)); };
            const Vec2 uv(static_cast<float>(i) / segments, 0.5f + 0.5f * point.Position.y / top);
            mesh.AddVertex({spun(point.Position), spun(point.Normal), uv, point.Tint});
        }

    for (size_t row = 0; row + 1 < profile.size(); ++row)
    {
        const Vec2 upper = profile[row].Position, lower = profile[row + 1].Position;
        for (int i = 0; i < segments && upper != lower; ++i)
        {
            const auto a = static_cast<uint32_t>(row * (segments + 1) + i), b = a + segments + 1;
            if (upper.x > 0)
                mesh.AddTriangle(a, a + 1, b + 1);
            if (lower.x > 0)
                mesh.AddTriangle(a, b + 1, b);
        }
    }
    return mesh;
}

/// Two half spheres whose centres lie `stretch` above and below the origin.
MeshPtr Pill(std::string name, int segments, float stretch)
{
    const int rings = (segments + 2) / 4 + 1;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i)
    {
        const Vec2 normal(std::sin(Pi / 2 * i / rings), std::cos(Pi / 2 * i / rings));
        profile.push_back({normal * Radius + Vec2(0, stretch), normal});
    }
    for (int i = stretch > 0 ? rings : rings - 1; i >= 0; --i)
        profile.push_back({profile[i].Position * Vec2(1, -1), profile[i].Normal * Vec2(1, -1)});
    return Mesh::Create(Lathe(std::move(name), profile, segments));
}

MeshPtr Cylinder(int segments)
{
    const Vec2 up(0, 1), out(1, 0), top(Radius, 1), bottom(Radius, -1);
    auto mesh = Mesh::Create(
        Lathe("Cylinder", {{up, up}, {top, up}, {top, out}, {bottom, out}, {bottom, -up}, {-up, -up}}, segments));
    const Color32 raise = AxisPush(Axis::Up), lower = AxisPush(-Axis::Up);
    mesh->SetOutlineHull(Mesh::Create(
        Lathe("Cylinder", {{up, {}, raise}, {top, out, raise}, {bottom, out, lower}, {-up, {}, lower}}, segments)));
    return mesh;
}

/// The side bows out from rims drawn in by `RimInset` of the radius to the full radius at mid-height, and meets each
/// flat end with the end's own normal, so nothing of it has an edge.
MeshPtr SoftCylinder(int segments)
{
    constexpr float RimInset = 0.2f;
    const int rings = segments / 2;
    std::vector<ProfilePoint> profile{{{0, 1}, {0, 1}}};
    for (int i = 0; i <= rings; ++i)
    {
        // The side is half an ellipse from top to bottom: its height goes as the sine, its reach as the cosine.
        const float angle = Pi * (0.5f - static_cast<float>(i) / rings), height = std::sin(angle);
        const float across = std::cos(angle);
        const Vec2 position(Radius * (1 - RimInset * (1 - across)), height);
        const Vec2 normal = Normalized(Vec2(across / (Radius * RimInset), height));
        profile.push_back({position, normal});
    }
    profile.push_back({{0, -1}, {0, -1}});
    return Mesh::Create(Lathe("SoftCylinder", profile, segments));
}

void AddFace(MeshData& mesh, Vec3 centre, Vec3 normal, Vec3 up)
{
    const Vec3 right = Cross(normal, up);
    const auto corner = [&](float u, float v) {
        return mesh.AddVertex({centre + right * (u - 0.5f) + up * (v - 0.5f), normal, {u, v}});
    };
    const uint32_t corners[] = {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
    mesh.AddQuad(corners[0], corners[1], corners[2], corners[3]);
}

MeshPtr Cube()
{
    MeshData cube{.Name = "Cube"};
    for (const Vec3& axis : {Axis::Right, Axis::Up, Axis::Forward})
        for (const Vec3& normal : {axis, -axis})
            AddFace(cube, normal * Radius, normal, axis == Axis::Up ? Axis::Forward : Axis::Up);

    MeshData hull = cube;
    for (auto& vertex : hull.Vertices)
        vertex = {vertex.Position, {}, {}, AxisPush(glm::sign(Vec3(vertex.Position)))};
    auto mesh = Mesh::Create(std::move(cube));
    mesh->SetOutlineHull(Mesh::Create(std::move(hull)));
    return mesh;
}

MeshPtr Quad()
{
    MeshData quad{.Name = "Quad"};
    AddFace(quad, {}, -Axis::Forward, Axis::Up);
    return Mesh::Create(std::move(quad));
}

MeshPtr InAllFinenesses(const std::function<MeshPtr(int segments)>& make)
{
    MeshPtr coarser;
    float coarserShare = 0;
    for (const auto& fineness : Finenesses)
    {
        auto mesh = make(fineness.Segments);
        mesh->SetCoarser(coarser, coarserShare);
        coarser = std::move(mesh);
        coarserShare = fineness.ViewShare;
    }
    return coarser;
}

MeshPtr Make(Primitive shape)
{
    switch (shape)
    {
    case Primitive::Sphere: return InAllFinenesses([](int segments) { return Pill("Sphere", segments, 0); });
    case Primitive::Capsule: return InAllFinenesses([](int segments) { return Pill("Capsule", segments, 0.5f); });
    case Primitive::Cylinder: return InAllFinenesses(Cylinder);
    case Primitive::Cube: return Cube();
    case Primitive::Quad: return Quad();
    case Primitive::SoftCylinder: return InAllFinenesses(SoftCylinder);
    }
    return nullptr;
}

struct PrimitiveMeshes
{
    std::map<Primitive, MeshPtr> ByShape;
};

} // namespace

const MeshPtr& PrimitiveMesh(Primitive shape)
{
    auto& mesh = Static<PrimitiveMeshes>().ByShape[shape];
    if (!mesh)
        mesh = Make(shape);
    return mesh;
}

} // namespace Engine
