#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace Engine
{
/// A vector that keeps its first `Inline` elements inside itself and moves them all to the heap only when it outgrows
/// that room. Once on the heap it stays there, as a vector keeps its capacity, until it is moved from or destroyed.
/// Elements are moved when the room grows and when one before them is erased, so iterators and references are good
/// only until the next change, as with a vector; the elements stay contiguous.
template <class T, std::size_t Inline>
class InlineVector
{
    static_assert(Inline > 0);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;

    InlineVector() = default;
    InlineVector(const InlineVector&) = delete;
    InlineVector& operator=(const InlineVector&) = delete;
    InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
    InlineVector& operator=(InlineVector&& other) noexcept
    {
        if (this != &other)
        {
            Free();
            TakeFrom(other);
        }
        return *this;
    }
    ~InlineVector()
    {
        // Less than Free, which leaves the vector fit for use again: it is in line in the destructors of the many
        // parts that hold an empty one.
        std::destroy(begin(), end());
        if (!IsInline())
            std::allocator<T>().deallocate(_data, _capacity);
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::size_t capacity() const { return _capacity; }
    /// Whether the elements are still in the room inside.
    bool IsInline() const { return _data == InlineData(); }

    T* data() { return _data; }
    const T* data() const { return _data; }
    T* begin() { return _data; }
    T* end() { return _data + _size; }
    const T* begin() const { return _data; }
    const T* end() const { return _data + _size; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    T& operator[](std::size_t index) { return _data[index]; }
    const T& operator[](std::size_t index) const { return _data[index]; }
    const T& at(std::size_t index) const
    {
        if (index >= _size)
            throw std::out_of_range("InlineVector index out of range");
        return _data[index];
    }

    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        // In line where it is called, as the room is nearly always there; growing is not.
        if (_size < _capacity) [[likely]]
            return *std::construct_at(_data + _size++, std::forward<Args>(args)...);
        return GrowAndEmplace(std::forward<Args>(args)...);
    }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    void reserve(std::size_t capacity)
    {
        if (capacity <= _capacity)
            return;
        T* room = Allocate(capacity);
        MoveInto(room);
        Adopt(room, capacity);
    }

    T* erase(T* place)
    {
        std::move(place + 1, end(), place);
        std::destroy_at(_data + --_size);
        return place;
    }

    /// In order, as a vector clears.
    void clear()
    {
        std::destroy(begin(), end());
        _size = 0;
    }

private:
    T* InlineData() { return std::launder(reinterpret_cast<T*>(_inline)); }
    const T* InlineData() const { return std::launder(reinterpret_cast<const T*>(_inline)); }
    static T* Allocate(std::size_t capacity) { return std::allocator<T>().allocate(capacity); }

    template <class... Args>
    [[gnu::noinline]] T& GrowAndEmplace(Args&&... args)
    {
        // The new element is made in the new room before the old ones move, in case an argument refers to one.
        const std::size_t capacity = _capacity * 2;
        T* room = Allocate(capacity);
        std::construct_at(room + _size, std::forward<Args>(args)...);
        MoveInto(room);
        Adopt(room, capacity);
        return _data[_size++];
    }
    /// Moves the elements into `room` and ends them where they were.
    void MoveInto(T* room)
    {
        std::uninitialized_move(begin(), end(), room);
        std::destroy(begin(), end());
    }
    void Adopt(T* room, std::size_t capacity)
    {
        if (!IsInline())
            std::allocator<T>().deallocate(_data, _capacity);
        _data = room;
        _capacity = std::uint32_t(capacity);
    }
    void Free()
    {
        clear();
        if (!IsInline())
            std::allocator<T>().deallocate(_data, _capacity);
        _data = InlineData();
        _capacity = Inline;
    }
    /// Leaves `other` empty and inline; this one is empty and inline before.
    void TakeFrom(InlineVector& other)
    {
        if (other.IsInline())
        {
            std::uninitialized_move(other.begin(), other.end(), _data);
            _size = other._size;
            other.clear();
            return;
        }
        _data = std::exchange(other._data, other.InlineData());
        _size = std::exchange(other._size, 0);
        _capacity = std::exchange(other._capacity, std::uint32_t(Inline));
    }

    T* _data = InlineData();
    std::uint32_t _size = 0;
    std::uint32_t _capacity = Inline;
    alignas(T) std::byte _inline[Inline * sizeof(T)];
};
} // namespace Engine
