#pragma once

// What happened in the game, for the sound it makes.
enum class TSoundEvent {
    Throw,
    Lift,
    PutDown,
    Hit,
    Entry,
    BearOff,
    Win,
    TurnPassed,
    Refused,
};

// The game's sounds, played through the desktop's sound server from a thread of
// their own, so that the window never waits for them. Each sound is a file of the
// working directory, as the pictures are. Nothing here ever fails or asks: where no
// server answers, one line goes to standard error and the game stays silent.
namespace Sound {

enum class TState {
    Idle,       // not started
    Connecting, // started; the server and the samples not ready yet
    Ready,      // sounds play
    Silent,     // no server answered: nothing plays, for good
};

// Starts the sounds; later calls do nothing. Loading the library and connecting to
// the server cost a start-up some 1.5 ms: the game starts them after its first frame.
void Start();
TState State();

// Plays the event's sound once. A sound follows the one before it by a short step,
// so that the sounds of one press (a put-down, then the hit) are heard in turn; one
// that could not start soon after its event is left out, so that a burst of keys
// never leaves sounds playing on after it. Does nothing before the start, while
// muted or without a server.
void Play(TSoundEvent Event);

void SetMuted(bool Muted);
bool Muted();

} // namespace Sound
