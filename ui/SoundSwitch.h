#pragma once

#include "ui/Narrator.h"

// The key M on the board: the sounds off and on again, remembered for the next start
// as the setting "sound" ("off" or "on"; anything else reads as on).
class TSoundSwitch {
public:
    explicit TSoundSwitch(TNarrator& Narrator) : Narrator(Narrator) {}

    // The sounds as the settings file left them.
    void Restore();
    void Toggle();

private:
    TNarrator& Narrator;
};
