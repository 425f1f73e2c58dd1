#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace Engine
{
/// Memory for many small arrays that are made once and then only read. An array stays where it was made while others
/// are added and while the store moves, so spans of it stay valid for the store's life; the store cannot be copied.
template <class T>
class BlockStore
{
public:
    BlockStore() = default;
    BlockStore(BlockStore&&) noexcept = default;
    BlockStore& operator=(BlockStore&&) noexcept = default;
    BlockStore(const BlockStore&) = delete;
    BlockStore& operator=(const BlockStore&) = delete;

    /// A new array of `count` items, made as `T()`.
    std::span<T> Make(size_t count)
    {
        std::vector<T>& block = RoomFor(count);
        block.resize(block.size() + count);
        return std::span(block).last(count);
    }

    /// A copy of `items`.
    std::span<const T> Add(std::span<const T> items)
    {
        std::vector<T>& block = RoomFor(items.size());
        block.insert(block.end(), items.begin(), items.end());
        return std::span<const T>(block).last(items.size());
    }

    /// The block with room at its end for `count` more items. Items may be added to it there, and taken off again, as
    /// long as it does not grow beyond its room (its capacity), so that no item of the store moves.
    std::vector<T>& RoomFor(size_t count)
    {
        if (_blocks.empty() || _blocks.back().capacity() - _blocks.back().size() < count)
        {
            const size_t room =
                _blocks.empty() ? FirstBlockItems : std::min(2 * _blocks.back().capacity(), MaxBlockItems);
            _blocks.emplace_back().reserve(std::max(room, count));
        }
        return _blocks.back();
    }

private:
    // Each block has twice the room of the one before, up to a limit, so that a few items take little memory and
    // many take few blocks.
    static constexpr size_t FirstBlockItems = 256;
    static constexpr size_t MaxBlockItems = 8192;

    std::vector<std::vector<T>> _blocks;
};
} // namespace Engine
