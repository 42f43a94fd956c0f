// A block of sample bytes that is written as soon as it is made: making or growing it leaves the new
// bytes as the memory held them, instead of zeroing what is overwritten at once.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Sonvex {

template <class T> class UnfilledAllocator : public std::allocator<T> {
public:
    template <class U> struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <class U> UnfilledAllocator(const UnfilledAllocator<U>&) noexcept { }

    // An element made without a value is left as it is.
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

using SampleBytes = std::vector<std::uint8_t, UnfilledAllocator<std::uint8_t>>;

}  // namespace Sonvex
