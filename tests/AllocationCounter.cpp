/*
 * Stands in for the C library's allocation functions and keeps a running total of the bytes in
 * live blocks. Each call goes on to the library's own function, and a block that comes back passes
 * through Counted, which raises the total and, where needed, the peak. ResetPeak marks the present
 * total, and PeakSinceReset tells how far the peak has risen above that mark. The totals are
 * atomics because several threads may allocate at once. An address sanitizer build gets stubs
 * instead.
 */
#include "tests/AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZARIVET_MALLOC_IS_TAKEN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARIVET_MALLOC_IS_TAKEN 1
#endif
#endif

#ifdef ZARIVET_MALLOC_IS_TAKEN

const bool AllocationCounter::Measurable = false;
void AllocationCounter::ResetPeak() {}
int64_t AllocationCounter::PeakSinceReset() {
    return 0;
}

#else

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

// The C library's own allocator, under the names it exports for wrappers like this.
extern "C" {
void* __libc_malloc(std::size_t Size);
void __libc_free(void* Block);
void* __libc_calloc(std::size_t Count, std::size_t Size);
void* __libc_realloc(void* Block, std::size_t Size);
void* __libc_memalign(std::size_t Alignment, std::size_t Size);
void* __libc_valloc(std::size_t Size);
void* __libc_pvalloc(std::size_t Size);
}

namespace {

std::atomic<int64_t> Held{0};
std::atomic<int64_t> Peak{0};
std::atomic<int64_t> HeldAtReset{0};

void Take(int64_t Bytes) {
    // fetch_add returns the total from before the addition, so Bytes is added once more.
    const int64_t Now = Held.fetch_add(Bytes, std::memory_order_relaxed) + Bytes;
    int64_t Highest = Peak.load(std::memory_order_relaxed);
    // A failed exchange loads the current peak into Highest, so the loop also ends when another
    // thread has stored a higher one.
    while (Now > Highest && !Peak.compare_exchange_weak(Highest, Now, std::memory_order_relaxed)) {
    }
}

void* Counted(void* Block) {
    // The usable size is counted, not the requested one, because Release gets only the pointer and
    // must subtract the same number.
    if (Block != nullptr)
        Take(static_cast<int64_t>(malloc_usable_size(Block)));
    return Block;
}

void Release(void* Block) {
    if (Block != nullptr)
        Held.fetch_sub(static_cast<int64_t>(malloc_usable_size(Block)), std::memory_order_relaxed);
}

} // namespace

const bool AllocationCounter::Measurable = true;

void AllocationCounter::ResetPeak() {
    HeldAtReset = Held.load();
    Peak = HeldAtReset.load();
}

int64_t AllocationCounter::PeakSinceReset() {
    return Peak.load() - HeldAtReset.load();
}

extern "C" {

void* malloc(std::size_t Size) {
    return Counted(__libc_malloc(Size));
}

void free(void* Block) {
    // The size has to be read while the block is still allocated.
    Release(Block);
    __libc_free(Block);
}

void* calloc(std::size_t Count, std::size_t Size) {
    return Counted(__libc_calloc(Count, Size));
}

void* realloc(void* Block, std::size_t Size) {
    const int64_t Before = Block != nullptr ? static_cast<int64_t>(malloc_usable_size(Block)) : 0;
    void* Moved = __libc_realloc(Block, Size);
    // Null for a nonzero Size means failure: the old block lives on and stays counted.
    if (Moved != nullptr || Size == 0) {
        Held.fetch_sub(Before, std::memory_order_relaxed);
        Counted(Moved);
    }
    return Moved;
}

void* memalign(std::size_t Alignment, std::size_t Size) {
    return Counted(__libc_memalign(Alignment, Size));
}

void* aligned_alloc(std::size_t Alignment, std::size_t Size) {
    return Counted(__libc_memalign(Alignment, Size));
}

int posix_memalign(void** Result, std::size_t Alignment, std::size_t Size) {
    // A power of two shares no bit with the number below it: 16 & 15 is 0, but 24 & 23 is 16.
    if (Alignment < sizeof(void*) || (Alignment & (Alignment - 1)) != 0)
        return EINVAL;
    void* Block = Counted(__libc_memalign(Alignment, Size));
    if (Block == nullptr)
        return ENOMEM;
    *Result = Block;
    return 0;
}

void* valloc(std::size_t Size) {
    return Counted(__libc_valloc(Size));
}

void* pvalloc(std::size_t Size) {
    return Counted(__libc_pvalloc(Size));
}

} // extern "C"

#endif
