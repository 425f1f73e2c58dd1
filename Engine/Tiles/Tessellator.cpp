#include "Engine/Tiles/Tessellator.h"

#include <algorithm>
#include <tuple>

// Ear clipping on a ring of linked corners. The holes are first bridged into the outer ring, each from its western
// corner to a corner of the ring that it sees, so that one ring remains. An ear is a convex corner whose triangle holds
// no reflex corner; in a large ring the corners that may lie in a triangle are found along a z-order curve. A ring that
// keeps no ear (it touches or crosses itself) is mended in steps: first its repeated and straight corners go, then its
// small crossings are cut off, and at last it is split in two along a diagonal and each half is clipped on its own.
namespace Engine::Tiles
{
namespace
{
constexpr size_t MaxEdges = 5000;
/// Below this many corners a plain search for blocking corners beats keeping a z-order index.
constexpr size_t MinHashedCorners = 80;
constexpr double HashCells = 32767;

constexpr int None = -1;

struct Corner
{
    double X = 0;
    double Y = 0;
    uint32_t Index = 0; ///< Into the polygon's points.
    int Previous = None;
    int Next = None;
    /// Neighbours along the z-order curve, or `None`.
    int PreviousZ = None;
    int NextZ = None;
    uint32_t Z = 0;
    bool IsBridgeEnd = false; ///< A hole of one point, which must stay.
};

/// Twice the area of the triangle, negative when it turns left: the sign of a convex corner of the outer ring.
double Area(const Corner& p, const Corner& q, const Corner& r)
{
    return (q.Y - p.Y) * (r.X - q.X) - (q.X - p.X) * (r.Y - q.Y);
}

bool IsInTriangle(const Corner& a, const Corner& b, const Corner& c, const Corner& p)
{
    return (c.X - p.X) * (a.Y - p.Y) >= (a.X - p.X) * (c.Y - p.Y) &&
           (a.X - p.X) * (b.Y - p.Y) >= (b.X - p.X) * (a.Y - p.Y) &&
           (b.X - p.X) * (c.Y - p.Y) >= (c.X - p.X) * (b.Y - p.Y);
}

bool AreEqual(const Corner& a, const Corner& b)
{
    return a.X == b.X && a.Y == b.Y;
}

int Sign(double value)
{
    return (value > 0) - (value < 0);
}

/// True when `q`, which lies on the line through `p` and `r`, lies between them.
bool IsOnSegment(const Corner& p, const Corner& q, const Corner& r)
{
    return q.X <= std::max(p.X, r.X) && q.X >= std::min(p.X, r.X) && q.Y <= std::max(p.Y, r.Y) &&
           q.Y >= std::min(p.Y, r.Y);
}

bool Intersect(const Corner& p1, const Corner& q1, const Corner& p2, const Corner& q2)
{
    const int o1 = Sign(Area(p1, q1, p2));
    const int o2 = Sign(Area(p1, q1, q2));
    const int o3 = Sign(Area(p2, q2, p1));
    const int o4 = Sign(Area(p2, q2, q1));
    return (o1 != o2 && o3 != o4) || (o1 == 0 && IsOnSegment(p1, p2, q1)) || (o2 == 0 && IsOnSegment(p1, q2, q1)) ||
           (o3 == 0 && IsOnSegment(p2, p1, q2)) || (o4 == 0 && IsOnSegment(p2, q1, q2));
}

/// The work of one polygon. Corners live in one pool and refer to each other by their place in it.
class EarClipper
{
public:
    EarClipper(std::vector<Corner>& pool, std::vector<uint32_t>& triangles) : _pool(pool), _triangles(triangles) {}

    void Clip(const Polygon& polygon)
    {
        int outer = AddRing(polygon.front(), 0, true);
        if (outer == None || Next(outer) == Previous(outer))
            return;
        uint32_t first = static_cast<uint32_t>(polygon.front().size());
        std::vector<int> holes;
        for (const Path& ring : std::span(polygon).subspan(1))
        {
            if (const int hole = AddRing(ring, first, false); hole != None)
            {
                if (hole == Next(hole))
                    At(hole).IsBridgeEnd = true;
                holes.push_back(Westernmost(hole));
            }
            first += static_cast<uint32_t>(ring.size());
        }
        std::ranges::sort(holes, [&](int a, int b) { return std::tie(At(a).X, At(a).Y) < std::tie(At(b).X, At(b).Y); });
        for (const int hole : holes)
            outer = BridgeHole(hole, outer);

        if (_count > MinHashedCorners)
            SetUpHash();
        ClipEars(outer, 0);
    }

private:
    Corner& At(int corner) { return _pool[corner]; }
    int Next(int corner) const { return _pool[corner].Next; }
    int Previous(int corner) const { return _pool[corner].Previous; }
    double Area(int p, int q, int r) const { return Tiles::Area(_pool[p], _pool[q], _pool[r]); }
    bool AreEqual(int a, int b) const { return Tiles::AreEqual(_pool[a], _pool[b]); }

    /// A new corner at `point`, linked to none. The pool keeps its corners from one polygon to the next and is written
    /// over, so that a corner costs no call to grow it.
    int Add(double x, double y, uint32_t index)
    {
        if (_count == _pool.size())
            _pool.resize(std::max<size_t>(2 * _pool.size(), 64));
        _pool[_count] = {.X = x, .Y = y, .Index = index};
        return static_cast<int>(_count++);
    }

    int Insert(uint32_t index, Vec2 point, int last)
    {
        const int corner = Add(point.x, point.y, index);
        if (last == None)
        {
            At(corner).Previous = At(corner).Next = corner;
            return corner;
        }
        At(corner).Next = Next(last);
        At(corner).Previous = last;
        At(Next(last)).Previous = corner;
        At(last).Next = corner;
        return corner;
    }

    void Remove(int corner)
    {
        const Corner& p = At(corner);
        At(p.Next).Previous = p.Previous;
        At(p.Previous).Next = p.Next;
        if (p.PreviousZ != None)
            At(p.PreviousZ).NextZ = p.NextZ;
        if (p.NextZ != None)
            At(p.NextZ).PreviousZ = p.PreviousZ;
    }

    /// Links a ring so that it turns left when `isOuter` and right otherwise. `None` for an empty ring.
    int AddRing(const Path& ring, uint32_t first, bool isOuter)
    {
        const uint32_t size = static_cast<uint32_t>(ring.size());
        int last = None;
        if (isOuter == (SignedArea(ring) > 0))
            for (uint32_t i = 0; i < size; ++i)
                last = Insert(first + i, ring[i], last);
        else
            for (uint32_t i = size; i-- > 0;)
                last = Insert(first + i, ring[i], last);
        if (last != None && AreEqual(last, Next(last)))
        {
            const int next = Next(last);
            Remove(last);
            last = next;
        }
        return last;
    }

    /// Drops repeated corners and those where the ring goes straight on, from `start` round to `end`.
    int Filter(int start, int end = None)
    {
        if (start == None)
            return start;
        if (end == None)
            end = start;
        int p = start;
        bool again = false;
        do
        {
            again = false;
            if (!At(p).IsBridgeEnd && (AreEqual(p, Next(p)) || Area(Previous(p), p, Next(p)) == 0))
            {
                Remove(p);
                p = end = Previous(p);
                if (p == Next(p))
                    break;
                again = true;
            }
            else
                p = Next(p);
        } while (again || p != end);
        return end;
    }

    int Westernmost(int start)
    {
        int west = start;
        for (int p = Next(start); p != start; p = Next(p))
            if (At(p).X < At(west).X || (At(p).X == At(west).X && At(p).Y < At(west).Y))
                west = p;
        return west;
    }

    /// Joins a hole to the outer ring by two edges to and fro.
    int BridgeHole(int hole, int outer)
    {
        const int bridge = FindBridge(hole, outer);
        if (bridge == None)
            return outer;
        const int back = Split(bridge, hole);
        Filter(back, Next(back));
        return Filter(bridge, Next(bridge));
    }

    /// The corner of the outer ring that the hole's western corner sees by the least turn from due west.
    int FindBridge(int hole, int outer)
    {
        const Corner h = At(hole);
        double nearest = -Infinity;
        int found = None;
        int p = outer;
        do
        {
            const Corner& a = At(p);
            const Corner& b = At(Next(p));
            if (h.Y <= a.Y && h.Y >= b.Y && b.Y != a.Y)
            {
                const double x = a.X + (h.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
                if (x <= h.X && x > nearest)
                {
                    nearest = x;
                    found = a.X < b.X ? p : Next(p);
                    if (x == h.X)
                        return found;
                }
            }
            p = Next(p);
        } while (p != outer);
        if (found == None)
            return None;

        // A corner inside the triangle of the hole's corner, the crossing and the found end blocks the view; the
        // one that is nearest to due west sees the hole.
        const int stop = found;
        const Corner m = At(found);
        const Corner left{.X = h.Y < m.Y ? h.X : nearest, .Y = h.Y};
        const Corner right{.X = h.Y < m.Y ? nearest : h.X, .Y = h.Y};
        double leastTangent = Infinity;
        p = found;
        do
        {
            const Corner& c = At(p);
            if (h.X >= c.X && c.X >= m.X && h.X != c.X && IsInTriangle(left, m, right, c))
            {
                const double tangent = std::abs(h.Y - c.Y) / (h.X - c.X);
                if (IsLocallyInside(p, hole) &&
                    (tangent < leastTangent ||
                     (tangent == leastTangent && (c.X > At(found).X || (c.X == At(found).X && Contains(found, p))))))
                {
                    found = p;
                    leastTangent = tangent;
                }
            }
            p = Next(p);
        } while (p != stop);
        return found;
    }

    /// Whether the angle at `m` holds the angle at `p`, both of which lie on the same point.
    bool Contains(int m, int p) { return Area(Previous(m), m, Previous(p)) < 0 && Area(Next(p), m, Next(m)) < 0; }

    /// Whether the diagonal from `a` to `b` leaves `a` into the polygon.
    bool IsLocallyInside(int a, int b)
    {
        return Area(Previous(a), a, Next(a)) < 0 ? Area(a, b, Next(a)) >= 0 && Area(a, Previous(a), b) >= 0
                                                 : Area(a, b, Previous(a)) < 0 || Area(a, Next(a), b) < 0;
    }

    bool IsMiddleInside(int a, int b)
    {
        const double x = (At(a).X + At(b).X) / 2;
        const double y = (At(a).Y + At(b).Y) / 2;
        bool isInside = false;
        int p = a;
        do
        {
            const Corner& c = At(p);
            const Corner& d = At(Next(p));
            if ((c.Y > y) != (d.Y > y) && d.Y != c.Y && x < (d.X - c.X) * (y - c.Y) / (d.Y - c.Y) + c.X)
                isInside = !isInside;
            p = Next(p);
        } while (p != a);
        return isInside;
    }

    bool CrossesRing(int a, int b)
    {
        const uint32_t ai = At(a).Index;
        const uint32_t bi = At(b).Index;
        int p = a;
        do
        {
            const int q = Next(p);
            if (At(p).Index != ai && At(q).Index != ai && At(p).Index != bi && At(q).Index != bi &&
                Intersect(At(p), At(q), At(a), At(b)))
                return true;
            p = q;
        } while (p != a);
        return false;
    }

    bool IsDiagonal(int a, int b)
    {
        if (At(Next(a)).Index == At(b).Index || At(Previous(a)).Index == At(b).Index || CrossesRing(a, b))
            return false;
        if (IsLocallyInside(a, b) && IsLocallyInside(b, a) && IsMiddleInside(a, b))
            return Area(Previous(a), a, Previous(b)) != 0 || Area(a, Previous(b), b) != 0;
        return AreEqual(a, b) && Area(Previous(a), a, Next(a)) > 0 && Area(Previous(b), b, Next(b)) > 0;
    }

    /// Cuts the ring along the diagonal from `a` to `b` into two, each holding a copy of both ends. Gives `b`'s copy.
    int Split(int a, int b)
    {
        const int a2 = Add(At(a).X, At(a).Y, At(a).Index);
        const int b2 = Add(At(b).X, At(b).Y, At(b).Index);
        const int an = Next(a);
        const int bp = Previous(b);
        At(a).Next = b;
        At(b).Previous = a;
        At(a2).Next = an;
        At(an).Previous = a2;
        At(b2).Next = a2;
        At(a2).Previous = b2;
        At(bp).Next = b2;
        At(b2).Previous = bp;
        return b2;
    }

    uint32_t ZOrder(double x, double y) const
    {
        const auto spread = [](uint32_t bits) {
            bits = (bits | bits << 8) & 0x00FF00FF;
            bits = (bits | bits << 4) & 0x0F0F0F0F;
            bits = (bits | bits << 2) & 0x33333333;
            return (bits | bits << 1) & 0x55555555;
        };
        return spread(static_cast<uint32_t>((x - _hashMin.x) * _hashScale)) |
               spread(static_cast<uint32_t>((y - _hashMin.y) * _hashScale)) << 1;
    }

    void SetUpHash()
    {
        glm::dvec2 min(Infinity);
        glm::dvec2 max(-Infinity);
        for (const Corner& corner : std::span(_pool).first(_count))
        {
            min = glm::min(min, glm::dvec2(corner.X, corner.Y));
            max = glm::max(max, glm::dvec2(corner.X, corner.Y));
        }
        const double size = std::max(max.x - min.x, max.y - min.y);
        _hashMin = min;
        _hashScale = size > 0 ? HashCells / size : 0;
        _isHashed = size > 0;
    }

    /// Orders the ring's corners along the z-order curve.
    void Index(int start)
    {
        _sorted.clear();
        int p = start;
        do
        {
            At(p).Z = ZOrder(At(p).X, At(p).Y);
            _sorted.push_back(p);
            p = Next(p);
        } while (p != start);
        std::ranges::sort(_sorted, {}, [&](int corner) { return At(corner).Z; });
        for (size_t i = 0; i < _sorted.size(); ++i)
        {
            At(_sorted[i]).PreviousZ = i > 0 ? _sorted[i - 1] : None;
            At(_sorted[i]).NextZ = i + 1 < _sorted.size() ? _sorted[i + 1] : None;
        }
    }

    /// Whether `p` keeps the triangle `a`, `b`, `c` from being cut off. A copy of `a` made by a bridge does not.
    bool Blocks(int p, const Corner& a, const Corner& b, const Corner& c)
    {
        const Corner& corner = At(p);
        return !Tiles::AreEqual(corner, a) && IsInTriangle(a, b, c, corner) && Area(Previous(p), p, Next(p)) >= 0;
    }

    /// Whether `test` holds for any corner after `first` and before `last`, going round the ring. The ring is walked
    /// from both ends at once, so that each step waits on two loads of a link rather than one after the other.
    template <class Test>
    bool AnyBetween(int first, int last, Test test) const
    {
        int p = Next(first);
        int q = Previous(last);
        if (p == last)
            return false;
        while (true)
        {
            if (test(p) || test(q))
                return true;
            if (p == q || Next(p) == q)
                return false;
            p = Next(p);
            q = Previous(q);
        }
    }

    bool IsEar(int ear)
    {
        const int ai = Previous(ear);
        const int ci = Next(ear);
        const Corner& a = At(ai);
        const Corner& b = At(ear);
        const Corner& c = At(ci);
        if (Tiles::Area(a, b, c) >= 0)
            return false;
        const double x0 = std::min({a.X, b.X, c.X});
        const double y0 = std::min({a.Y, b.Y, c.Y});
        const double x1 = std::max({a.X, b.X, c.X});
        const double y1 = std::max({a.Y, b.Y, c.Y});
        const auto blocks = [&](int p) {
            const Corner& corner = At(p);
            // One test of all six rather than a branch for each, which the corners of a ring would often mislead.
            const bool mayBlock =
                (p != ai) & (p != ci) & (corner.X >= x0) & (corner.X <= x1) & (corner.Y >= y0) & (corner.Y <= y1);
            return mayBlock && Blocks(p, a, b, c);
        };
        if (!_isHashed)
            return !AnyBetween(ci, ai, blocks);
        const uint32_t minZ = ZOrder(x0, y0);
        const uint32_t maxZ = ZOrder(x1, y1);
        for (int p = At(ear).PreviousZ; p != None && At(p).Z >= minZ; p = At(p).PreviousZ)
            if (blocks(p))
                return false;
        for (int n = At(ear).NextZ; n != None && At(n).Z <= maxZ; n = At(n).NextZ)
            if (blocks(n))
                return false;
        return true;
    }

    void Emit(int a, int b, int c)
    {
        // The ring turns left, and the triangles are wanted clockwise.
        for (const int corner : {a, c, b})
            _triangles.push_back(At(corner).Index);
    }

    /// Cuts off ears until none is left; `pass` counts the mending steps taken so far.
    void ClipEars(int ear, int pass)
    {
        if (ear == None)
            return;
        if (pass == 0 && _isHashed)
            Index(ear);
        int stop = ear;
        while (Previous(ear) != Next(ear))
        {
            const int previous = Previous(ear);
            const int next = Next(ear);
            if (IsEar(ear))
            {
                Emit(previous, ear, next);
                Remove(ear);
                ear = stop = Next(next);
                continue;
            }
            ear = next;
            if (ear != stop)
                continue;
            if (pass == 0)
                ClipEars(Filter(ear), 1);
            else if (pass == 1)
                ClipEars(CutCrossings(Filter(ear)), 2);
            else
                SplitAndClip(ear);
            return;
        }
    }

    /// Cuts off the small triangles where the ring crosses itself over one corner.
    int CutCrossings(int start)
    {
        int p = start;
        do
        {
            const int a = Previous(p);
            const int b = Next(Next(p));
            if (!AreEqual(a, b) && Intersect(At(a), At(p), At(Next(p)), At(b)) && IsLocallyInside(a, b) &&
                IsLocallyInside(b, a))
            {
                Emit(a, p, b);
                Remove(Next(p));
                Remove(p);
                p = start = b;
            }
            p = Next(p);
        } while (p != start);
        return Filter(p);
    }

    void SplitAndClip(int start)
    {
        int a = start;
        do
        {
            for (int b = Next(Next(a)); b != Previous(a); b = Next(b))
            {
                if (At(a).Index != At(b).Index && IsDiagonal(a, b))
                {
                    int c = Split(a, b);
                    a = Filter(a, Next(a));
                    c = Filter(c, Next(c));
                    ClipEars(a, 0);
                    ClipEars(c, 0);
                    return;
                }
            }
            a = Next(a);
        } while (a != start);
    }

    std::vector<Corner>& _pool;
    size_t _count = 0; ///< The corners of the polygon, at the start of `_pool`.
    std::vector<uint32_t>& _triangles;
    std::vector<int> _sorted;
    glm::dvec2 _hashMin{0};
    double _hashScale = 0;
    bool _isHashed = false;
};

void AddFan(uint32_t corners, std::vector<uint32_t>& indices)
{
    const size_t first = indices.size();
    indices.resize(first + 3 * (corners - 2));
    uint32_t* fan = indices.data() + first;
    for (uint32_t i = 2; i < corners; ++i, fan += 3)
    {
        fan[0] = 0;
        fan[1] = i;
        fan[2] = i - 1;
    }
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

/// Mending a ring that crosses itself takes time that grows with its crossings, of which a hostile ring has millions.
bool IsTooTangled(const Polygon& polygon, size_t edgeCount)
{
    if (edgeCount > MaxEdges)
        return true;
    if (edgeCount <= MinHashedCorners)
        return false;
    std::vector<Edge> edges;
    edges.reserve(edgeCount);
    for (const Path& ring : polygon)
    {
        for (size_t i = 0; i < ring.size(); ++i)
        {
            const Vec2 next = ring[(i + 1) % ring.size()];
            edges.push_back(ring[i].x < next.x ? Edge{ring[i], next} : Edge{next, ring[i]});
        }
    }
    std::ranges::sort(edges, {}, [](const Edge& edge) { return edge.West.x; });
    size_t crossings = 0;
    for (auto edge = edges.begin(); edge != edges.end() && crossings <= edges.size(); ++edge)
        for (auto other = edge + 1; other != edges.end() && other->West.x < edge->East.x; ++other)
            crossings += edge->Separates(*other) && other->Separates(*edge) ? 1 : 0;
    return crossings > edges.size();
}
} // namespace

void Tessellate(const Polygon& polygon, std::vector<uint32_t>& indices)
{
    if (polygon.empty() || polygon.front().size() < 3)
        return;
    // A ring without area counts as convex, but has nothing to fill.
    if (polygon.size() == 1 && IsConvex(polygon.front()) && SignedArea(polygon.front()) > 0)
        return AddFan(static_cast<uint32_t>(polygon.front().size()), indices);
    size_t edgeCount = 0;
    for (const Path& ring : polygon)
        edgeCount += ring.size();
    if (IsTooTangled(polygon, edgeCount))
        return;
    thread_local std::vector<Corner> pool;
    EarClipper(pool, indices).Clip(polygon);
}

Triangulation Tessellate(const Polygon& polygon)
{
    Triangulation result;
    for (const Path& ring : polygon)
        result.Points.insert(result.Points.end(), ring.begin(), ring.end());
    Tessellate(polygon, result.Indices);
    return result;
}
} // namespace Engine::Tiles
