/*
 * Plays short samples from a worker thread that takes events from a queue. Sound::Play stamps an
 * event with its time and wakes the worker, which alone talks to the sound library. The worker
 * spaces the starts by Step and drops an event whose start would come more than Latest after it.
 * Player exists from the first Start on. Lock guards the queue, while the state and the mute flag
 * are atomics that are read without it.
 */
#include "platform/Sound.h"

#include "platform/CanberraLibrary.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

struct TSoundFile {
    TSoundEvent Event;
    // The sample's name in the server's cache, shared by every copy of the game.
    const char* Id;
    const char* FileName;
};

const TSoundFile SoundFiles[] = {
    {TSoundEvent::Throw, "zarivet-throw", "hod.wav"},
    {TSoundEvent::Lift, "zarivet-lift", "zdvihnutie.wav"},
    {TSoundEvent::PutDown, "zarivet-put-down", "polozenie.wav"},
    {TSoundEvent::Hit, "zarivet-hit", "zasah.wav"},
    {TSoundEvent::Entry, "zarivet-entry", "vstup.wav"},
    {TSoundEvent::BearOff, "zarivet-bear-off", "vyvedenie.wav"},
    {TSoundEvent::Win, "zarivet-win", "vyhra.wav"},
    {TSoundEvent::TurnPassed, "zarivet-turn", "striedanie.wav"},
    {TSoundEvent::Refused, "zarivet-refused", "odmietnutie.wav"},
};

const TSoundFile& FileOf(TSoundEvent Event) {
    for (const TSoundFile& File : SoundFiles)
        if (File.Event == Event)
            return File;
    // An event without a row in the table gets the first row's sound, so a new TSoundEvent value
    // needs its own row.
    return SoundFiles[0];
}

// Long enough for the ear to hear two sounds of one press as two, in their order.
constexpr auto Step = std::chrono::milliseconds(100);
// A sound that cannot start this soon after its event comes too late to tell it.
constexpr auto Latest = std::chrono::milliseconds(300);

// Kept outside TPlayer so that muting works before Start; atomic because the worker reads it too.
std::atomic<bool> IsMuted{false};

class TPlayer {
public:
    TPlayer()
        : Folder(std::filesystem::current_path()),
          Worker([this](const std::stop_token& Stop) { Run(Stop); }) {}
    // Worker, declared last, is destroyed first and joins its thread, so the stop must be asked
    // for here and the queue and the lock outlive the thread.
    ~TPlayer() {
        Worker.request_stop();
        Wake.notify_all();
    }
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    void Play(TSoundEvent Event) {
        // Without a server the worker has ended, and nothing would empty the queue. While it still
        // connects, events are queued and the stale ones dropped later.
        if (Current == Sound::TState::Silent)
            return;
        {
            const std::scoped_lock Hold(Lock);
            Queue.push_back({Event, TClock::now()});
        }
        Wake.notify_one();
    }

    Sound::TState State() const { return Current; }

private:
    struct TTold {
        TSoundEvent Event;
        TClock::time_point At;
    };

    void Run(const std::stop_token& Stop) {
        Canberra = OpenCanberraLibrary();
        ca_context* Context = Canberra ? Connect() : nullptr;
        if (Context == nullptr) {
            // Set before the queue is cleared, so that calls to Play from here on add nothing.
            Current = Sound::TState::Silent;
            const std::scoped_lock Hold(Lock);
            Queue.clear();
            return;
        }
        Current = Sound::TState::Ready;
        TClock::time_point NextStart = TClock::now();
        while (true) {
            std::unique_lock Hold(Lock);
            // After a stop this still returns true while events wait; the timed wait below then
            // ends the loop.
            if (!Wake.wait(Hold, Stop, [this] { return !Queue.empty(); }))
                break;
            const TTold Told = Queue.front();
            Queue.pop_front();
            const TClock::time_point Start = std::max(TClock::now(), NextStart);
            // Five events at 0 ms, the first starting at 1 ms, give starts at 1, 101 and 201 ms;
            // the fourth would start at 301 and is dropped, as is the fifth. A dropped event
            // leaves NextStart alone, so it delays no later one.
            if (Start - Told.At > Latest)
                continue;
            // The condition is never true, so a newly queued event does not cut the pause short;
            // only the time or a stop ends it. The lock is free meanwhile, and Play can add to the
            // queue.
            if (Wake.wait_until(Hold, Stop, Start, [] { return false; }); Stop.stop_requested())
                break;
            Hold.unlock();
            // Asked again here, since the user may have muted while the event waited. The lock is
            // released first, so that Play never waits for the library.
            if (!IsMuted)
                PlayNow(Context, FileOf(Told.Event));
            NextStart = Start + Step;
        }
        Canberra->ContextDestroy(Context);
    }

    // The server, with every sample in its cache so that a sound starts without
    // reading a file; nothing where no server answers.
    ca_context* Connect() {
        ca_context* Context = nullptr;
        if (Canberra->ContextCreate(&Context) != CA_SUCCESS)
            return nullptr;
        Canberra->SetDriver(Context, "pulse");
        Canberra->ChangeProps(Context, CA_PROP_APPLICATION_NAME, "Zarivet", CA_PROP_APPLICATION_ID,
                              "sk.zarivet.Zarivet", CA_PROP_APPLICATION_ICON_NAME,
                              "sk.zarivet.Zarivet", nullptr);
        if (const int Result = Canberra->Open(Context); Result != CA_SUCCESS) {
            std::cerr << "zarivet: no sound server answers (" << Canberra->Error(Result)
                      << "); the game plays without sounds\n";
            // Run destroys only a context it gets back, so a failed one must go here.
            Canberra->ContextDestroy(Context);
            return nullptr;
        }
        for (const TSoundFile& File : SoundFiles) {
            const std::string Path = (Folder / File.FileName).string();
            // A sample that cannot be cached costs one message and the rest still load, so one
            // missing file does not silence the game.
            if (const int Result = Canberra->Cache(Context, CA_PROP_EVENT_ID, File.Id,
                                                   CA_PROP_MEDIA_FILENAME, Path.c_str(), nullptr);
                Result != CA_SUCCESS)
                std::cerr << "zarivet: the sound " << Path << " cannot be played ("
                          << Canberra->Error(Result) << ")\n";
        }
        return Context;
    }

    void PlayNow(ca_context* Context, const TSoundFile& File) const {
        const std::string Path = (Folder / File.FileName).string();
        // The file name goes along with the identifier, so that the sample can be loaded again if
        // the cache no longer has it.
        Canberra->Play(Context, 0, CA_PROP_EVENT_ID, File.Id, CA_PROP_MEDIA_FILENAME, Path.c_str(),
                       CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
    }

    const std::filesystem::path Folder;
    std::unique_ptr<const TCanberraLibrary> Canberra; // the worker's own
    std::mutex Lock;
    std::condition_variable_any Wake;
    std::deque<TTold> Queue;
    std::atomic<Sound::TState> Current{Sound::TState::Connecting};
    std::jthread Worker; // last: it runs on everything above
};

std::unique_ptr<TPlayer> Player;

} // namespace

namespace Sound {

void Start() {
    // Player itself has no lock, so Start must not run while another thread calls State or Play.
    if (!Player)
        Player = std::make_unique<TPlayer>();
}

TState State() {
    return Player ? Player->State() : TState::Idle;
}

void Play(TSoundEvent Event) {
    if (Player && !IsMuted)
        Player->Play(Event);
}

void SetMuted(bool Muted) {
    IsMuted = Muted;
}

bool Muted() {
    return IsMuted;
}

} // namespace Sound
