#pragma once

class TApplication;

// Opens the program's main window as its start-up does and plays up to the state
// in which every pointer move redraws the board: a new game, the dice thrown and a
// checker of the side to move picked up with a real press. Any message box ends
// the process, since nothing on this path should show one.
void OpenWithCheckerHeld(TApplication& Program);

// The aids on or off as F3 turns them, the checker still in hand. The setting it
// writes goes to the configuration folder of the process, which a measuring program
// points into its game folder first.
void ShowAids(bool On);
