#pragma once

#include <cstdint>
#include <string>

// A memory figure of this process in KiB, by its field in /proc/self/status ("VmRSS",
// "VmHWM", ...); throws when the field is missing.
int64_t ProcessMemoryKiB(const std::string& Field);
