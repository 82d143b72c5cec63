#pragma once

// Counts the bytes a stretch of the program allocates on the heap and does not free, and their
// peak, by standing in for malloc and its kin (glibc lets a program replace them) and handing
// each call to glibc's own allocator. Every allocation goes through it: Qt's, the standard
// library's, every thread's. It counts only between start() and stop(), so that the rest of the
// program runs at full speed; a block allocated before start() and freed while counting counts
// as a negative size. Include this header in one source file of a program only.
#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace heap_meter {
inline std::atomic<bool> counting{false};
inline std::atomic<long long> liveBytes{0};
inline std::atomic<long long> peakBytes{0};

inline long long sizeOf(void* block) {
    return block ? static_cast<long long>(malloc_usable_size(block)) : 0;
}

inline void count(long long change) {
    const long long now = liveBytes.fetch_add(change, std::memory_order_relaxed) + change;
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

inline void added(void* block) {
    if (counting.load(std::memory_order_relaxed))
        count(sizeOf(block));
}

inline void removed(void* block) {
    if (counting.load(std::memory_order_relaxed))
        count(-sizeOf(block));
}

inline void start() {
    liveBytes = 0;
    peakBytes = 0;
    counting = true;
}
inline void stop() {
    counting = false;
}
// What the stretch holds still, and the most it held at once.
inline long long live() {
    return liveBytes.load();
}
inline long long peak() {
    return peakBytes.load();
}

inline void* aligned(size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    added(block);
    return block;
}
} // namespace heap_meter

extern "C" {
void* malloc(size_t size) noexcept {
    void* block = __libc_malloc(size);
    heap_meter::added(block);
    return block;
}

void* calloc(size_t count, size_t size) noexcept {
    void* block = __libc_calloc(count, size);
    heap_meter::added(block);
    return block;
}

void* realloc(void* block, size_t size) noexcept {
    if (!heap_meter::counting.load(std::memory_order_relaxed))
        return __libc_realloc(block, size);
    const long long before = heap_meter::sizeOf(block);
    void* moved = __libc_realloc(block, size);
    if (moved || size == 0)
        heap_meter::count(heap_meter::sizeOf(moved) - before);
    return moved;
}

void free(void* block) noexcept {
    heap_meter::removed(block);
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) noexcept {
    return heap_meter::aligned(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    return heap_meter::aligned(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept {
    void* block = heap_meter::aligned(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(size_t size) noexcept {
    return heap_meter::aligned(4096, size);
}
}
