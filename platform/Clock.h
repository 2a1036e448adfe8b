#pragma once

#include <cstdint>
#include <functional>

// The low 32 bits of a high-resolution counter: it changes between any two throws.
uint32_t HighResolutionCounter();

// A seam for tests: while set, it stands in for the counter, so that throws replay.
void SetCounterHandler(std::function<uint32_t()> Handler);
