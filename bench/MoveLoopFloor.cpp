// The floor's pointer moves, each until painted, as the game's move loop does.
#include "bench/FloorWindow.h"
#include "bench/MoveLoop.h"
#include "bench/ProcessMemory.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

int main(int argc, char** argv) {
    // Text that is not a number gives 0 moves, which TimePaintedMoves refuses with an error.
    const int Moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    try {
        QApplication Program(argc, argv);
        FloorWindow Window;
        Window.show();
        WaitUntilPainted(Window.Board);
        // The peak never falls, so it is read once the window is painted and again after the
        // moves; the difference is what the moves added.
        const int64_t WindowUp = ProcessMemoryKiB("VmHWM");
        const MoveTimes Times = TimePaintedMoves(Window.Board, Moves);
        std::cout << MoveLoopReport(Times, WindowUp, ProcessMemoryKiB("VmHWM")) << '\n';
        return 0;
    } catch (const std::exception& Error) {
        std::cerr << "zarivet_floor_move_loop: " << Error.what() << '\n';
        return 1;
    }
}
