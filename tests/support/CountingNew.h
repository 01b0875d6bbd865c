// Replaces the global operator new of the binary that includes it and counts every allocation, so
// a frame can be checked for none. Include it in exactly one source file of that binary, and keep
// such a binary to itself: every other test in it would pay for the counting.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

namespace nk {
inline std::atomic<long long> gAllocations{0};
inline long long AllocationsSoFar() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace nk

// GCC sees malloc behind a replaced operator new and warns about the matching free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    nk::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
