#pragma once

#include <cstdint>

// The bytes the process holds from malloc, with their peak since the last reset.
// Counting replaces the C library's malloc, which the sanitizers replace already,
// so in a sanitizer build nothing is counted and Measurable is false.
namespace AllocationCounter {

extern const bool Measurable;

void ResetPeak();
// The most bytes held at once since the reset, above what was held at the reset.
int64_t PeakSinceReset();

} // namespace AllocationCounter
