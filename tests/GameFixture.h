#pragma once

#include "game/PositionFile.h"
#include "game/Unit2.h"
#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "tests/Fixtures.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

// A stack of checkers in a test position.
struct Stack {
    int Place;
    bool White;
    int Count;
};
inline constexpr bool White = true;
inline constexpr bool Black = false;

// A position with the given stacks; both bars carry their own colour.
TPosition MakePosition(const std::vector<Stack>& Stacks, bool WhiteToMove);

// A message box the game showed.
struct ShownBox {
    std::string Text;
    std::string Caption;
    unsigned Type;
};

// A game built in a fresh working folder holding the program's data files, on a
// canvas, label and Save item of its own; message boxes are recorded and answered OK.
class GameFixture {
public:
    GameFixture();
    ~GameFixture();

    std::unique_ptr<THra> Build(const std::string& FileName = "");
    std::unique_ptr<THra> Build(const TPosition& Position);

    WorkFolder Folder;
    TCanvas Canvas;
    TLabel Label;
    TMenuItem SaveItem;
    std::vector<ShownBox> Boxes;
};

// The place that counts a checker of its colour at its position number.
int PlaceCounting(const TPanak& Checker);

using Dice4 = std::array<int32_t, 4>;
void SetDice(THra& Game, const Dice4& Values);
Dice4 DiceOf(const THra& Game);

// Every field of a game's position and turn, as text, to compare two states.
std::string Describe(const THra& Game);

// The message of the error that Action raises; "no error" if none.
std::string ErrorOf(const std::function<void()>& Action);
