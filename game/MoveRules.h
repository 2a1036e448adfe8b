#pragma once

// The answers of the rules to a press, asked without changing the game. PickUp and
// Drop act on exactly these answers, so whoever asks hears what a press would do.

// Why a press lifts nothing.
enum class TLiftRefusal {
    None,
    NotThrown, // the dice have not been thrown
    NoChecker, // no checker under the press
    BorneOff,  // only a borne-off checker there, and those never move again
    BarFirst,  // the side has a checker on its bar, and that must enter first
    NotYours,  // a checker of the side not to move
};

// Slot: the checker the press hits, NoChecker when none is hit.
struct TLiftVerdict {
    int Slot;
    TLiftRefusal Refusal;
};

enum class TDropOutcome {
    Refused, // the checker stays in hand
    Back,    // onto its own place or its own bar, no die used
    Placed,  // onto another place, using a die
    Hit,     // onto a lone opposing checker, which goes to its bar; a die used
};

enum class TDropRefusal {
    None,
    OutsideZones, // the press is on no place a checker can be put on
    OtherTray,    // the other side's tray
    NotHome,      // bearing off before all the side's checkers are home
    Backwards,    // a checker moves only forward
    NoDie,        // no die shows the distance
    Full,         // five of the side's own checkers stand there
    Closed,       // the other side holds the point
};

// Place: the place the press aims at, -1 when it aims at none. Die: the index 1..4 of
// the die the move uses, or would use if it were not closed; 0 for none. Distance:
// points covered in the mover's direction, negative backwards.
struct TDropVerdict {
    TDropOutcome Outcome;
    TDropRefusal Refusal;
    int Place;
    int Die;
    int Distance;
};
