#pragma once

#include "Engine/Render/Mesh.h"

#include <algorithm>
#include <memory>
#include <span>

namespace Engine::Tiles
{
/// A growing array of a trivial type whose new room is left unwritten. Making room is a comparison and an addition;
/// growing, which is rare once a worker has built a tile or two, is out of line.
template <class Item>
class Room
{
public:
    size_t Size() const { return _size; }
    std::span<Item> Items() { return {_items.get(), _size}; }
    std::span<const Item> Items() const { return {_items.get(), _size}; }

    /// Room for `count` more items at the end, unwritten.
    Item* Add(size_t count)
    {
        if (_capacity - _size < count) [[unlikely]]
            Grow(count);
        Item* at = _items.get() + _size;
        _size += count;
        return at;
    }
    /// Keeps the first `size` items, or all of them when they are fewer.
    void Keep(size_t size) { _size = std::min(size, _size); }

private:
    [[gnu::noinline]] void Grow(size_t count)
    {
        _capacity = std::max(2 * _capacity, _size + count);
        auto grown = std::make_unique_for_overwrite<Item[]>(_capacity);
        std::copy_n(_items.get(), _size, grown.get());
        _items = std::move(grown);
    }

    std::unique_ptr<Item[]> _items;
    size_t _size = 0;
    size_t _capacity = 0;
};

/// A mesh of one kind of vertex (`FlatVertex` or `Vertex`) as a tile's worker builds it, with 32-bit indices. Its
/// arrays make room without writing it, so every member of a new vertex is to be written in place, and they keep
/// their memory from one tile to the next. The model takes a copy of exactly the right size.
template <class AnyVertex>
class MeshBuilder
{
public:
    uint32_t VertexCount() const { return static_cast<uint32_t>(_vertices.Size()); }
    size_t IndexCount() const { return _indices.Size(); }
    std::span<AnyVertex> Vertices() { return _vertices.Items(); }
    std::span<const AnyVertex> Vertices() const { return _vertices.Items(); }
    std::span<uint32_t> Indices() { return _indices.Items(); }
    std::span<const uint32_t> Indices() const { return _indices.Items(); }

    /// Room for `count` more vertices at the end, unwritten.
    AnyVertex* AddVertices(size_t count) { return _vertices.Add(count); }
    /// Room for `count` more indices at the end, unwritten.
    uint32_t* AddIndices(size_t count) { return _indices.Add(count); }
    /// Corners in clockwise order.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { WriteQuad(AddIndices(6), a, b, c, d); }
    /// Gives back the vertices and the indices beyond these counts, room that was made and not used.
    void Shorten(size_t vertexCount, size_t indexCount)
    {
        _vertices.Keep(vertexCount);
        _indices.Keep(indexCount);
    }
    /// Empties the arrays and keeps their memory.
    void Clear() { Shorten(0, 0); }

    /// A mesh whose arrays are exactly as long as they need to be, with 16-bit indices when the vertices are few
    /// enough, and its summary, taken from the builder's arrays while the worker that wrote them still has them at
    /// hand.
    SummedMeshData Copy() const
    {
        SummedMeshData copy;
        const std::span<const AnyVertex> vertices = Vertices();
        if constexpr (std::is_same_v<AnyVertex, FlatVertex>)
            copy.Data.FlatVertices.assign(vertices.begin(), vertices.end());
        else
            copy.Data.Vertices.assign(vertices.begin(), vertices.end());
        copy.Data.SetIndices(Indices());
        // The largest index is sought in the copy, where 16-bit indices run twice as many to an instruction.
        copy.Summary = {.Bounds = BoundsOf(vertices),
                        .LargestIndex = std::max(LargestOf(copy.Data.Indices), LargestOf(copy.Data.ShortIndices))};
        return copy;
    }

private:
    Room<AnyVertex> _vertices;
    Room<uint32_t> _indices;
};

using FlatMeshBuilder = MeshBuilder<FlatVertex>;
using WholeMeshBuilder = MeshBuilder<Vertex>;
} // namespace Engine::Tiles
