#pragma once

#include <chrono>
#include <cstdint>

// The low 32 bits of a high-resolution counter: it changes between any two throws.
inline uint32_t HighResolutionCounter() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
