#pragma once

#include <string>
#include <vector>

namespace Play {

// A hand-written script: the fuzzer starts from these, and the tests replay them.
struct TSeed {
    std::string Name;
    std::string Bytes;
};

std::vector<TSeed> SeedScripts();

} // namespace Play
