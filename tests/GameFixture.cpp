/*
 * Builds games for tests and turns their state into values that can be set, compared and printed.
 * The fixture enters a fresh folder, copies the data files there and installs a message box
 * handler before a game is built. A position given as a value is written to a file first, so both
 * ways of building load by file name. A game gets the addresses of the fixture's canvas, label and
 * menu item and should not outlive it.
 */
#include "tests/GameFixture.h"

#include "game/Layout.h"
#include "platform/Dialogs.h"

#include <sstream>

TPosition MakePosition(const std::vector<Stack>& Stacks, bool WhiteToMove) {
    TPosition Position;
    Position.ColourFlag[PlaceWhiteBar] = 1;
    for (const Stack& Each : Stacks) {
        Position.ColourFlag[Each.Place] = Each.White ? 1 : 0;
        // The count is set, not added, so of two stacks on one place the later wins.
        Position.Count[Each.Place] = Each.Count;
    }
    Position.SideFlag = WhiteToMove ? 1 : 0;
    return Position;
}

GameFixture::GameFixture() : Canvas(Layout::BoardWidth, Layout::BoardHeight), SaveItem("Ulož") {
    Folder.CopyData();
    SetMessageBoxHandler(
        [this](HWND, const std::string& Text, const std::string& Caption, unsigned Type) {
            Boxes.push_back({Text, Caption, Type});
            return IDOK;
        });
}

GameFixture::~GameFixture() {
    // The handler captured this object, so it must go before the members it writes to.
    SetMessageBoxHandler(nullptr);
}

std::unique_ptr<THra> GameFixture::Build(const std::string& FileName) {
    return std::make_unique<THra>(nullptr, &Canvas, &Label, &SaveItem, FileName);
}

std::unique_ptr<THra> GameFixture::Build(const TPosition& Position) {
    // The relative name works because Folder is the working directory. Each call overwrites the
    // previous file.
    Folder.Write("fixture.poz", FormatPosition(Position));
    return Build("fixture.poz");
}

int PlaceCounting(const TPanak& Checker) {
    // Each end number stands for two places: the lowest is White's bar but Black's place for
    // checkers borne off, and the highest is the reverse.
    if (Checker.Position == LowestPosition)
        return Checker.White ? PlaceWhiteBar : PlaceBlackOff;
    if (Checker.Position == HighestPosition)
        return Checker.White ? PlaceWhiteOff : PlaceBlackBar;
    return Checker.Position;
}

void SetDice(THra& Game, const Dice4& Values) {
    // Game.Dice is used from index 1 and Values from 0, so Values[0] goes to Dice[1].
    for (int I = 1; I <= 4; ++I)
        Game.Dice[I] = Values[I - 1];
}

Dice4 DiceOf(const THra& Game) {
    return {Game.Dice[1], Game.Dice[2], Game.Dice[3], Game.Dice[4]};
}

std::string Describe(const THra& Game) {
    std::ostringstream Text;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        const TPlocha& Each = *Game.Places[Place];
        Text << "place " << Place << ": " << Each.White << ' ' << Each.Count << ' ' << Each.X << ' '
             << Each.Number << '\n';
    }
    // The loop includes NoChecker itself, so a change to that entry shows up too.
    for (int I = FirstChecker; I <= NoChecker; ++I) {
        const TPanak& Each = *Game.Checkers[I];
        Text << "checker " << I << ": " << Each.White << ' ' << int(Each.Position) << " (" << Each.X
             << ", " << Each.Y << ")\n";
    }
    Text << "dice " << Game.Dice[1] << ' ' << Game.Dice[2] << ' ' << Game.Dice[3] << ' '
         << Game.Dice[4] << " white " << Game.WhiteToMove << " holding " << Game.Holding
         << " thrown " << Game.Thrown << " selected " << Game.Selected << '\n';
    return Text.str();
}

std::string ErrorOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const std::exception& Error) {
        return Error.what();
    }
    return "no error";
}
