#pragma once

#include "tests/ChildProcess.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A PulseAudio server of the test's own, in a folder of its own, with one null sink
// (mono, 44100 Hz, as the game's sounds are) whose monitor is recorded from the start
// with parec. Whatever the server plays reaches the recording sample for sample.
class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Empty when the server or the recorder did not start; otherwise why.
    const std::string& Failure() const { return Why; }
    // The address for PULSE_SERVER.
    std::string Address() const { return "unix:" + Folder + "/native"; }

    // All that the sink played so far.
    std::vector<std::int16_t> Recording() const;

private:
    std::string Folder;
    std::string Why;
    std::unique_ptr<Child> Server;
    std::unique_ptr<Child> Silence;
    std::unique_ptr<Child> Recorder;
};

// A sound heard in a recording: the file it is, and the sample it starts at.
struct HeardSound {
    std::string Name;
    std::size_t At;
};

// Finds the game's sounds (the .wav files of Folder) in Recording, one after another:
// at each rise out of silence, the sound whose start matches the recording there best
// (each starts at least 100 ms before the next), which is then taken out of the
// recording, so that overlapping sounds are found each. A rise that no sound matches
// is heard as "?".
std::vector<HeardSound> FindSounds(const std::vector<std::int16_t>& Recording,
                                   const std::string& Folder);

// The names alone, in the order heard, separated by spaces.
std::string Names(const std::vector<HeardSound>& Heard);

// True once the recording's last Quiet samples are silence, after something was heard.
bool EndsInSilence(const std::vector<std::int16_t>& Recording, std::size_t Quiet);
