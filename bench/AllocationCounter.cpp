/*
 * Replaces the global new and delete with malloc and free, counting requests separately for each
 * thread.
 */
#include "AllocationCounter.hpp"

#include <cstdlib>
#include <new>

namespace {
thread_local std::uint64_t allocations = 0;
}

namespace clawline::bench {
std::uint64_t AllocationCount() noexcept {
    return allocations;
}
} // namespace clawline::bench

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would end in a throw here, so a zero size asks for one
    // byte.
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // The call does the counting, so an array adds one.
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
