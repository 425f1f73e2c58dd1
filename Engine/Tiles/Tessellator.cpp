#include "Engine/Tiles/Tessellator.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>

namespace Engine::Tiles
{
namespace
{
constexpr size_t MaxEdges = 5000;

struct Corner
{
    std::array<GLdouble, 3> Position;
    uint32_t Index;
};

/// The state of one polygon, handed to every callback. GLU keeps pointers to the corners.
struct Run
{
    Triangulation Result;
    std::deque<Corner> Corners;
    bool Failed = false;

    Corner& Add(Vec2 point)
    {
        Result.Points.push_back(point);
        return Corners.emplace_back(Corner{{point.x, point.y, 0}, static_cast<uint32_t>(Corners.size())});
    }
};

void OnVertex(Corner* corner, Run* run)
{
    run->Result.Indices.push_back(corner->Index);
}

void OnCrossing(GLdouble* position, void** /*neighbours*/, GLfloat* /*weights*/, void** corner, Run* run)
{
    *corner = &run->Add(Vec2(position[0], position[1]));
}

void OnError(GLenum /*error*/, Run* run)
{
    run->Failed = true;
}

/// Listening for edge flags makes GLU emit plain triangles instead of strips and fans.
void OnEdgeFlag(GLboolean /*isBoundary*/) {}

using GluTessellator = std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)>;

GluTessellator MakeTessellator()
{
    GluTessellator glu(gluNewTess(), gluDeleteTess);
    gluTessCallback(glu.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(OnVertex));
    gluTessCallback(glu.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(OnCrossing));
    gluTessCallback(glu.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(OnError));
    gluTessCallback(glu.get(), GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(OnEdgeFlag));
    gluTessNormal(glu.get(), 0, 0, -1);
    return glu;
}

Triangulation Fan(const Path& ring)
{
    Triangulation fan{.Points = ring, .Indices = {}};
    fan.Indices.reserve(3 * ring.size());
    for (uint32_t i = 2; i < ring.size(); ++i)
        fan.Indices.insert(fan.Indices.end(), {0, i, i - 1});
    return fan;
}

/// An edge, from its western end to its eastern.
struct Edge
{
    Vec2 West;
    Vec2 East;

    bool Separates(const Edge& other) const
    {
        return Turn(East - West, other.West - West) * Turn(East - West, other.East - West) < 0;
    }
};

/// GLU cannot be interrupted, and its work grows with the crossings, of which a hostile ring has millions.
bool IsTooTangled(const Polygon& polygon)
{
    std::vector<Edge> edges;
    for (const Path& ring : polygon)
    {
        for (size_t i = 0; i < ring.size(); ++i)
        {
            const Vec2 next = ring[(i + 1) % ring.size()];
            edges.push_back(ring[i].x < next.x ? Edge{ring[i], next} : Edge{next, ring[i]});
        }
    }
    if (edges.size() > MaxEdges)
        return true;

    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.West.x; });
    size_t crossings = 0;
    for (auto edge = edges.begin(); edge != edges.end() && crossings <= edges.size(); ++edge)
        for (auto other = edge + 1; other != edges.end() && other->West.x < edge->East.x; ++other)
            crossings += edge->Separates(*other) && other->Separates(*edge) ? 1 : 0;
    return crossings > edges.size();
}
} // namespace

Triangulation Tessellate(const Polygon& polygon)
{
    if (polygon.size() == 1 && IsConvex(polygon.front()))
        return Fan(polygon.front());
    if (IsTooTangled(polygon))
        return {};

    thread_local const GluTessellator glu = MakeTessellator();
    Run run;
    gluTessBeginPolygon(glu.get(), &run);
    for (const Path& ring : polygon)
    {
        gluTessBeginContour(glu.get());
        for (const Vec2& point : ring)
        {
            Corner& corner = run.Add(point);
            gluTessVertex(glu.get(), corner.Position.data(), &corner);
        }
        gluTessEndContour(glu.get());
    }
    gluTessEndPolygon(glu.get());
    return run.Failed ? Triangulation{} : std::move(run.Result);
}
} // namespace Engine::Tiles
