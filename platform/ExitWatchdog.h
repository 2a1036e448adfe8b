#pragma once

#include <chrono>

// From this call on, the process ends with Status within Patience, whatever the rest
// of its teardown does: Qt 6.4 can deadlock closing its Wayland display on a loaded
// machine, and a program whose window is gone must not live on for ever. Call it once
// the window has closed and every file is written; a teardown that takes too long is
// told on standard error and cut short with Status kept.
void EndWithin(std::chrono::seconds Patience, int Status);
