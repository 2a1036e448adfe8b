/*
 * Finds the field's line in the process's status file; stoll skips the blanks before the number
 * and stops at the unit.
 */
#include "bench/ProcessMemory.h"

#include <fstream>
#include <stdexcept>

int64_t ProcessMemoryKiB(const std::string& Field) {
    std::ifstream Status("/proc/self/status");
    const std::string Prefix = Field + ":";
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind(Prefix, 0) == 0)
            return std::stoll(Line.substr(Prefix.size()));
    throw std::runtime_error("no " + Field + " in /proc/self/status");
}
