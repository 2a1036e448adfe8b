/*
 * Throws the dice and lowers them by the house rule. ThrowDice fills slots 1 to 4 of Dice, the
 * last two staying 0 unless a double falls. CapDice then works on those slots, and ShowDice puts
 * the lowered values in the label.
 */
#include "game/Unit2.h"
#include "platform/Clock.h"
#include "platform/LabelCaption.h"

#include <random>

namespace {

std::mt19937& Generator() {
    static std::mt19937 Instance;
    return Instance;
}

} // namespace

void THra::ThrowDice() {
    Generator().seed(HighResolutionCounter());
    Dice.fill(0);
    std::uniform_int_distribution<int32_t> Face(0, 5);
    Dice[1] = Face(Generator()) + 1;
    Dice[2] = Face(Generator()) + 1;
    if (Dice[2] == Dice[1]) {
        Dice[3] = Dice[1];
        Dice[4] = Dice[1];
    }
    // Taken before CapDice, so that the faces as they fell outlast the lowering.
    ThrownDice = {0, Dice[1], Dice[2]};
    CapDice();
    ShowDice();
    Thrown = true;
}

// A die may not exceed the distance to bearing off of the side's farthest-back
// checker inside its home board, and never falls below 1.
void THra::CapDice() {
    int32_t WhiteCap = 1;
    int32_t BlackCap = 1;
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Checker = *Checkers[I];
        const int32_t Position = Checker.Position;
        if (Checker.White && Position >= WhiteHomeLowest && HighestPosition - Position > WhiteCap)
            WhiteCap = HighestPosition - Position;
        if (!Checker.White && Position <= BlackHomeHighest && Position > BlackCap)
            BlackCap = Position;
    }
    // With the farthest home checker 4 from bearing off, a 6 and a 3 become 4 and 3. A side with
    // none in its home has a cap of 1; slots at 0 stay 0.
    const int32_t Cap = WhiteToMove ? WhiteCap : BlackCap;
    for (int I = 1; I <= 4; ++I)
        if (Cap < Dice[I])
            Dice[I] = Cap;
}

void THra::ShowDice() {
    SetCaption(*DiceLabel, std::to_string(Dice[1]) + ", " + std::to_string(Dice[2]) + ", " +
                               std::to_string(Dice[3]) + ", " + std::to_string(Dice[4]));
}
