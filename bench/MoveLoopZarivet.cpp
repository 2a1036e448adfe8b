// Pointer moves with a checker held, through the program's own window and
// handlers, each until painted; prints the time per move and the peak memory.
// Usage: zarivet_move_loop [moves] [aids]; with "aids", the aids are on, the held
// checker's targets and the line under the board shown.
#include "bench/GameFolder.h"
#include "bench/HeldChecker.h"
#include "bench/MoveLoop.h"
#include "bench/ProcessMemory.h"
#include "platform/Application.h"
#include "ui/Unit1.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    const int Moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    const bool Aids = argc > 2 && std::string(argv[2]) == "aids";
    try {
        const GameFolder Folder;
        ::setenv("XDG_CONFIG_HOME", (Folder.Path + "/config").c_str(), 1);
        TApplication Program(argc, argv);
        Program.Initialize();
        OpenWithCheckerHeld(Program);
        ShowAids(Aids);
        const int64_t WindowUp = ProcessMemoryKiB("VmHWM");
        const MoveTimes Times = TimePaintedMoves(Form1->Image1, Moves);
        std::cout << MoveLoopReport(Times, WindowUp, ProcessMemoryKiB("VmHWM")) << '\n';
        return 0;
    } catch (const std::exception& Error) {
        std::cerr << "zarivet_move_loop: " << Error.what() << '\n';
        return 1;
    }
}
