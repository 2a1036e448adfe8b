/*
 * Times pointer moves by sending each one to the board and running the event loop until a paint
 * event arrives. An event filter on the board counts the paints, and both waiting functions
 * compare that count with an earlier reading. A board that stays unpainted for ten seconds raises
 * an error.
 */
#include "bench/MoveLoop.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* Board) : Board(Board) { Board->installEventFilter(this); }
    ~PaintCounter() override { Board->removeEventFilter(this); }

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == Board && Event->type() == QEvent::Paint)
            ++Paints;
        // Lets the event go on to the board, which would otherwise never paint.
        return false;
    }

    // Processes events until one more paint than Before has reached the board.
    void WaitBeyond(int64_t Before) {
        const auto Deadline = Clock::now() + std::chrono::seconds(10);
        while (Paints == Before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (Clock::now() > Deadline)
                throw std::runtime_error("the board was not painted");
        }
    }

    int64_t Paints = 0;

private:
    QWidget* Board;
};

} // namespace

QPointF PointerAt(int Step) {
    // X stays within 40 to 579 and Y within 20 to 179; step 78 gives 546 % 540 + 40 = 46 and 234 %
    // 160 + 20 = 94.
    return QPointF(40 + (Step * 7) % 540, 20 + (Step * 3) % 160);
}

void WaitUntilPainted(QWidget* Board) {
    PaintCounter Counter(Board);
    Board->update();
    Counter.WaitBeyond(0);
}

MoveTimes TimePaintedMoves(QWidget* Board, int Count) {
    PaintCounter Counter(Board);
    std::vector<double> Each;
    Each.reserve(static_cast<size_t>(Count));
    for (int Step = 0; Step < Count; ++Step) {
        const QPointF At = PointerAt(Step);
        QMouseEvent Move(QEvent::MouseMove, At, Board->mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Read before the move is sent, so a paint made inside sendEvent also counts and the wait
        // returns at once.
        const int64_t Before = Counter.Paints;
        const auto Start = Clock::now();
        QCoreApplication::sendEvent(Board, &Move);
        Counter.WaitBeyond(Before);
        Each.push_back(std::chrono::duration<double, std::nano>(Clock::now() - Start).count());
    }
    if (Each.empty())
        throw std::runtime_error("no moves to time");
    const double Mean = std::accumulate(Each.begin(), Each.end(), 0.0) / Each.size();
    const auto Middle = Each.begin() + static_cast<std::ptrdiff_t>(Each.size() / 2);
    // Puts only the middle value in its sorted place; of four times it is the third smallest.
    std::nth_element(Each.begin(), Middle, Each.end());
    return {Mean, *Middle};
}

std::string MoveLoopReport(const MoveTimes& Times, int64_t WindowUpKiB, int64_t AfterKiB) {
    return "ns_per_move=" + std::to_string(Times.MeanNs) +
           " ns_median_move=" + std::to_string(Times.MedianNs) +
           " hwm_window_kib=" + std::to_string(WindowUpKiB) +
           " hwm_after_kib=" + std::to_string(AfterKiB);
}
