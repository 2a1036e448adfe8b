/*
 * Returns the low 32 bits of the steady clock's count unless a handler is set; setting an empty
 * function brings the clock back.
 */
#include "platform/Clock.h"

#include <chrono>

namespace {

std::function<uint32_t()>& CounterHandler() {
    static std::function<uint32_t()> Handler;
    return Handler;
}

} // namespace

uint32_t HighResolutionCounter() {
    if (CounterHandler())
        return CounterHandler()();
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void SetCounterHandler(std::function<uint32_t()> Handler) {
    CounterHandler() = std::move(Handler);
}
