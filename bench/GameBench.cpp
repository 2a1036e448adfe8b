// One full redraw with a checker held, against a plain copy of a surface of the
// board's size: the least any full repaint of that surface costs. Also the
// quick-save's atomic write (flushed to disk), which every start-up does once.
#include "bench/GameFolder.h"
#include "bench/HeldChecker.h"
#include "bench/MoveLoop.h"
#include "game/Layout.h"
#include "platform/Application.h"
#include "platform/AtomicWrite.h"
#include "ui/Unit1.h"

#include <QImage>
#include <QPointF>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// Redraw with the checker in hand following the pointer's path.
void RedrawAlongThePointer(benchmark::State& State) {
    int Step = 0;
    for (auto _ : State) {
        const QPoint At = PointerAt(Step++).toPoint();
        Hra->Redraw(At.x(), At.y());
        benchmark::ClobberMemory();
    }
}

void BM_Redraw(benchmark::State& State) {
    RedrawAlongThePointer(State);
}
BENCHMARK(BM_Redraw);

// The same with the aids on: what they show is painted over the board when it is
// shown, never by Redraw, which must cost what it did.
void BM_RedrawAids(benchmark::State& State) {
    ShowAids(true);
    RedrawAlongThePointer(State);
    ShowAids(false);
}
BENCHMARK(BM_RedrawAids);

void BM_SurfaceCopy(benchmark::State& State) {
    QImage Source(Layout::BoardWidth, Layout::BoardHeight, QImage::Format_RGB32);
    Source.fill(Qt::darkGreen);
    QImage Target(Layout::BoardWidth, Layout::BoardHeight, QImage::Format_RGB32);
    for (auto _ : State) {
        std::memcpy(Target.bits(), Source.constBits(), static_cast<size_t>(Source.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SurfaceCopy);

// The quick-save as the start-up writes it: once, over the file of an earlier
// position, after a pause as between start-ups (back-to-back writes would each
// wait for the journal commit of the one before), its flushes held until after.
void BM_QuickSave(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        std::ofstream(QuickSaveFile, std::ios::binary | std::ios::trunc) << "an earlier position";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        State.ResumeTiming();
        {
            const THeldFlushes StartUp;
            Hra->SaveToFile(QuickSaveFile);
        }
        State.PauseTiming();
        FlushHeldSaves();
        State.ResumeTiming();
    }
}
BENCHMARK(BM_QuickSave)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const GameFolder Folder;
    ::setenv("XDG_CONFIG_HOME", (Folder.Path + "/config").c_str(), 1);
    TApplication Program(argc, argv);
    Program.Initialize();
    OpenWithCheckerHeld(Program);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
