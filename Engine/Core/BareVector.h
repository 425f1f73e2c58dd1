#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace Engine
{
/// A value that is trivially copied and destroyed lives as soon as its memory is allocated, so no constructor needs to
/// run for it.
template <class T>
constexpr bool IsPlain = std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>;

/// Makes the elements that a vector grows by without writing them, where they are plain values, even those whose
/// members have defaults. For buffers that are grown by a whole run of elements and then written in place, which would
/// otherwise be written twice.
template <class T>
class BareAllocator : public std::allocator<T>
{
public:
    template <class U>
    struct rebind
    {
        using other = BareAllocator<U>;
    };

    BareAllocator() = default;
    template <class U>
    explicit BareAllocator(const BareAllocator<U>&) noexcept
    {}

    /// A plain value keeps whatever the memory held, defaults of its members included; anything else is
    /// default-initialised.
    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        if constexpr (!IsPlain<U>)
            ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments)
    {
        std::construct_at(at, std::forward<Arguments>(arguments)...);
    }
};

/// A vector whose resize leaves the new elements unwritten; see BareAllocator.
template <class T>
using BareVector = std::vector<T, BareAllocator<T>>;
} // namespace Engine
