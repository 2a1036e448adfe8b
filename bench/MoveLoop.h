#pragma once

#include <cstdint>
#include <string>

class QPointF;
class QWidget;

// The pointer's position at move Step: a path over the whole board that never
// stands still.
QPointF PointerAt(int Step);

struct MoveTimes {
    double MeanNs;
    // Robust against the moments another process takes the processor.
    double MedianNs;
};

// Sends Count pointer moves to Board, one at a time, each followed by the events
// that paint it, and times each move from its event to its paint (wall time).
// Raises std::runtime_error when a move is not painted.
MoveTimes TimePaintedMoves(QWidget* Board, int Count);

// The line a move-loop program prints: times per move and peak memory in KiB.
std::string MoveLoopReport(const MoveTimes& Times, int64_t WindowUpKiB, int64_t AfterKiB);

// Processes events until Board has been painted once on a shown window.
void WaitUntilPainted(QWidget* Board);
