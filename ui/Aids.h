#pragma once

#include "game/TurnRecord.h"
#include "game/Unit2.h"
#include "platform/Forms.h"
#include "platform/Hint.h"
#include "platform/Image.h"
#include "platform/TextLine.h"

#include <string>

// The aids for a first game, off until F3 turns them on; the choice is kept for the
// next start (the setting "aids", 1 on, anything else off). While they are on, the
// board shows a lifted checker's targets, the other side's last turn until the next
// throw and whose each bar and tray is, over its picture and never in it; a line under
// the board tells the turn, the throw and the counts; a refused press shows why near
// it. While they are off, nothing of them is made, shown or sized.
class TAids {
public:
    TAids(TForm& Window, TImage& Board);

    bool On() const { return Enabled; }
    void Toggle();

    // The game as it stands now. Started: a game has been begun in this window.
    void Show(const THra* Game, const TTurnRecord& Turns, bool Started);
    // A press refused at At, in board pixels, and why.
    void Refused(TPoint At, const std::string& Why);

    const TTextLine& Line() const { return *StatusLine; }
    const THint& Hint() const { return *RefusalHint; }

private:
    void Switch(bool On);
    void FitUnderBoard();

    TForm& Window;
    TImage& Board;
    TTextLine* StatusLine;
    THint* RefusalHint;
    bool Enabled = false;
};
