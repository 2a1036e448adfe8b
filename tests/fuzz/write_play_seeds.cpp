// Writes the hand-written play scripts into a folder, as seeds for fuzz_play.
#include "tests/play/Seeds.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount != 2) {
        std::fprintf(stderr, "usage: write_play_seeds <folder>\n");
        return 2;
    }
    for (const Play::TSeed& Seed : Play::SeedScripts()) {
        std::ofstream Out(std::string(Arguments[1]) + "/" + Seed.Name + ".play", std::ios::binary);
        Out << Seed.Bytes;
        if (!Out)
            return 1;
    }
    return 0;
}
