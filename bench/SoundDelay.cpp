// The delay from an event to its sound's first sample at the sound server's sink,
// over 100 events, and what starting the sounds costs. Runs beside a PulseAudio
// server whose null sink "zarivet" is the default (PULSE_SERVER), in a folder that
// holds the game's sounds; scripts/bench starts both. The sink's monitor is read by
// parec with a 2 ms latency: a sample's arrival is the time its block is read, less
// the samples behind it in the block, so the figure is the delay to the sink plus
// the monitor's own, an upper bound.
//
// Built twice: zarivet_sound_delay plays through the game's own service
// (platform/Sound.h, libcanberra); zarivet_sound_delay_qt through Qt Multimedia's
// QSoundEffect, the alternative it was chosen over. Prints one line:
//   library=<name> ready_ms=<start to ready> median_ms=<..> worst_ms=<..>
//   missed=<events whose sound did not reach the sink within 2 s>
//   rss_added_kib=<resident memory the sounds added, once ready and after the events>

#include "bench/ProcessMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#ifdef ZARIVET_QT_SOUND_EFFECT
#include <QGuiApplication>
#include <QSoundEffect>
#include <QUrl>
#else
#include "platform/Sound.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SampleRate = 44100;
constexpr int Loud = 300;
constexpr int Events = 100;

// Reads the sink's monitor and keeps the time the first loud sample after each
// arming arrived.
class TMonitor {
public:
    TMonitor() {
        Pipe = popen("exec parec --device=zarivet.monitor --raw --format=s16le --rate=44100 "
                     "--channels=1 --latency-msec=2",
                     "r");
        if (Pipe == nullptr)
            throw std::runtime_error("cannot start parec");
        Reader = std::thread([this] { Read(); });
    }
    ~TMonitor() {
        Stop = true;
        pclose(Pipe);
        Reader.join();
    }
    TMonitor(const TMonitor&) = delete;
    TMonitor& operator=(const TMonitor&) = delete;

    void Arm() {
        const std::scoped_lock Hold(Lock);
        Heard.reset();
        Armed = true;
    }
    std::optional<Clock::time_point> HeardAt() {
        const std::scoped_lock Hold(Lock);
        return Heard;
    }

private:
    void Read() {
        std::vector<std::int16_t> Block(512);
        while (!Stop) {
            const ssize_t Got = read(fileno(Pipe), Block.data(), Block.size() * 2);
            if (Got <= 0)
                return;
            const Clock::time_point Now = Clock::now();
            const std::size_t Count = static_cast<std::size_t>(Got) / 2;
            const std::scoped_lock Hold(Lock);
            if (!Armed)
                continue;
            for (std::size_t I = 0; I < Count; ++I)
                if (std::abs(Block[I]) > Loud) {
                    Heard = Now - std::chrono::microseconds((Count - I) * 1000000 / SampleRate);
                    Armed = false;
                    break;
                }
        }
    }

    FILE* Pipe;
    std::mutex Lock;
    bool Armed = false;
    std::optional<Clock::time_point> Heard;
    std::atomic<bool> Stop{false};
    std::thread Reader;
};

bool WaitFor(const std::function<bool()>& Done, std::chrono::seconds Longest) {
    const Clock::time_point Deadline = Clock::now() + Longest;
    while (!Done()) {
        if (Clock::now() > Deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void WaitFor(const std::function<bool()>& Done, const char* What) {
    if (!WaitFor(Done, std::chrono::seconds(20)))
        throw std::runtime_error(std::string("timed out waiting for ") + What);
}

} // namespace

int main(int argc, char** argv) {
#ifdef ZARIVET_QT_SOUND_EFFECT
    QGuiApplication Program(argc, argv);
    const char* Library = "QSoundEffect";
#else
    QCoreApplication Program(argc, argv);
    const char* Library = "libcanberra";
#endif
    try {
        TMonitor Monitor;
        const int64_t Before = ProcessMemoryKiB("VmRSS");
        QElapsedTimer Starting;
        Starting.start();
#ifdef ZARIVET_QT_SOUND_EFFECT
        QSoundEffect Effect;
        Effect.setSource(QUrl::fromLocalFile("polozenie.wav"));
        WaitFor([&] { return Effect.status() == QSoundEffect::Ready; }, "the sound to load");
        const auto Play = [&] { Effect.play(); };
#else
        Sound::Start();
        WaitFor([] { return Sound::State() != Sound::TState::Connecting; }, "the server");
        if (Sound::State() != Sound::TState::Ready)
            throw std::runtime_error("no sound server");
        const auto Play = [] { Sound::Play(TSoundEvent::PutDown); };
#endif
        const double ReadyMs = static_cast<double>(Starting.nsecsElapsed()) / 1e6;
        const int64_t Ready = ProcessMemoryKiB("VmRSS");

        std::vector<double> Delays;
        int Missed = 0;
        for (int I = 0; I < Events; ++I) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            Monitor.Arm();
            const Clock::time_point Told = Clock::now();
            Play();
            if (WaitFor([&] { return Monitor.HeardAt().has_value(); }, std::chrono::seconds(2)))
                Delays.push_back(
                    std::chrono::duration<double, std::milli>(*Monitor.HeardAt() - Told).count());
            else
                ++Missed;
        }
        std::sort(Delays.begin(), Delays.end());
        const std::size_t Heard = Delays.size();
        const double Median = Heard == 0 ? 0 : (Delays[(Heard - 1) / 2] + Delays[Heard / 2]) / 2;
        std::printf("library=%s ready_ms=%.1f median_ms=%.1f worst_ms=%.1f missed=%d "
                    "rss_added_kib=%lld,%lld\n",
                    Library, ReadyMs, Median, Heard == 0 ? 0 : Delays.back(), Missed,
                    static_cast<long long>(Ready - Before),
                    static_cast<long long>(ProcessMemoryKiB("VmRSS") - Before));
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "zarivet_sound_delay: %s\n", Error.what());
        return 1;
    }
    return 0;
}
