// Plays arbitrary bytes as a script of steps at the real main window (see
// tests/play/Script.h) and checks every invariant after every step; then plays them
// again with the aids on from the start, which must end in the same game, window and
// files.
#include "platform/Application.h"
#include "platform/Image.h"
#include "tests/play/Player.h"

#include <QPointingDevice>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

int ArgumentCount = 1;
char ProgramName[] = "fuzz_play";
char* Arguments[] = {ProgramName, nullptr};
TApplication* Program = nullptr;
Play::TPlayer* Player = nullptr;
std::chrono::steady_clock::time_point Started;

// The offscreen platform warns at every window shown; nothing else is muted.
void MuteSizeHints(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
    if (Message.contains(QStringLiteral("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(Type, Context, Message)));
}

void Report() {
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
    const auto Steps = static_cast<double>(Player->StepsPlayed());
    std::fprintf(
        stderr,
        "zarivet play: %.0f steps in %.0f s, %.0f steps a second; longest script %d steps\n", Steps,
        Seconds, Seconds > 0 ? Steps / Seconds : 0.0, Player->LongestScript());
}

// Long runs report every ten minutes, so that a run cut short still tells its steps.
void ReportNowAndThen() {
    static auto Last = std::chrono::steady_clock::now();
    const auto Now = std::chrono::steady_clock::now();
    if (Now - Last >= std::chrono::minutes(10)) {
        Last = Now;
        Report();
    }
}

void ReportAndLeave() {
    Report();
    delete Player;
    delete Program;
}

} // namespace

// Leaks of system libraries outside the program's reach (as tests/lsan.supp lists them),
// built in so that a found input replays without options.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZARIVET_SCREEN_FILE, 1);
    // The game folder on a memory file system, so that flushing saves costs nothing.
    if (::access("/dev/shm", W_OK) == 0)
        ::setenv("TMPDIR", "/dev/shm", 1);
    qInstallMessageHandler(MuteSizeHints);
    Program = new TApplication(ArgumentCount, Arguments);
    Player = new Play::TPlayer;
    // The player's events need Qt's list of input devices, and the boards Qt's list of
    // accessibility observers, which go at exit: made now, they go after the
    // application and the player that use them.
    QPointingDevice::primaryPointingDevice();
    { const TImage Board(nullptr, 1, 1); }
    Started = std::chrono::steady_clock::now();
    std::atexit(ReportAndLeave);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size) {
    const std::string_view Script(reinterpret_cast<const char*>(Data), Size);
    try {
        Player->Play(Script);
        const Play::TObservation Off = Player->Ending();
        Player->Play(Script, true);
        if (!Play::SameGame(Off, Player->Ending()) ||
            !Play::SameWindowAndFiles(Off, Player->Ending())) {
            std::fprintf(stderr, "violated: the aids changed the game, the window or a file (%s)\n",
                         Play::Differences(Off, Player->Ending()).c_str());
            std::abort();
        }
    } catch (const Play::TPlayFault& Fault) {
        std::fprintf(stderr, "violated: %s\n", Fault.what());
        std::abort();
    }
    ReportNowAndThen();
    return 0;
}
