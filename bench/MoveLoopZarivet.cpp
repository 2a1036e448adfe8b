// Pointer moves with a checker held, through the program's own window and
// handlers, each until painted; prints the time per move and the peak memory.
#include "bench/GameFolder.h"
#include "bench/HeldChecker.h"
#include "bench/MoveLoop.h"
#include "platform/Application.h"
#include "ui/Unit1.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv) {
    const int Moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    try {
        const GameFolder Folder;
        TApplication Program(argc, argv);
        Program.Initialize();
        OpenWithCheckerHeld(Program);
        const int64_t WindowUp = PeakMemoryKiB();
        const MoveTimes Times = TimePaintedMoves(Form1->Image1, Moves);
        std::cout << MoveLoopReport(Times, WindowUp, PeakMemoryKiB()) << '\n';
        return 0;
    } catch (const std::exception& Error) {
        std::cerr << "zarivet_move_loop: " << Error.what() << '\n';
        return 1;
    }
}
