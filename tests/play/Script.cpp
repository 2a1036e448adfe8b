/*
 * Writes play scripts as bytes and reads commands and dice back out of them. A step method appends
 * an opcode, then its operands in the order a reader takes them, and returns the script so that
 * calls chain. Reply and Dice append a bare byte without an opcode, so they must directly follow
 * the step that asks for it. The aim functions at the end build the four bytes that presses, moves
 * and drags carry.
 */
#include "tests/play/Script.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Play {

namespace {

constexpr int Faces = 6;

// Parameter must be 0 to 31, as the cast drops higher bits. Aids, WindowStep 6, gives 6 * 8 + 7 =
// 55.
uint8_t Opcode(StepKind Kind, int Parameter) {
    return static_cast<uint8_t>(Parameter * StepKinds + static_cast<int>(Kind));
}

using enum Command;
// clang-format off
constexpr std::array<Command, 256 / StepKinds> CommandTable = {
    Throw, EndTurn, Throw, EndTurn, Throw, Save,    Throw, EndTurn,
    Throw, EndTurn, Throw, EndTurn, Throw, Load,    Throw, EndTurn,
    Throw, EndTurn, Throw, EndTurn, Throw, About,   Throw, WebPage,
    Throw, EndTurn, Throw, Quit,    Throw, TakeBack, NewGameKey, NewGame,
};
// clang-format on

} // namespace

Command CommandOf(int Parameter) {
    return CommandTable[static_cast<std::size_t>(Parameter) % CommandTable.size()];
}

// A throw of 3 and 1 is stored as 2 * 6 + 0 = 12 and comes back as 12 / 6 + 1 and 12 % 6 + 1.
// Bytes from 36 on wrap round, so any byte gives two dice from 1 to 6.
std::pair<int, int> DiceOf(uint8_t Byte) {
    const int Pair = Byte % (Faces * Faces);
    return {Pair / Faces + 1, Pair % Faces + 1};
}

TScript& TScript::Add(uint8_t Byte) {
    Written += static_cast<char>(Byte);
    return *this;
}

// Takes the first entry that holds the command: 0 for Throw, 5 for Save. A command without an
// entry would give 32, which wraps to the opcode of Throw.
TScript& TScript::Choose(Command Item) {
    const auto Found = std::find(CommandTable.begin(), CommandTable.end(), Item);
    return Add(Opcode(StepKind::Command, static_cast<int>(Found - CommandTable.begin())));
}

TScript& TScript::Add(TAim Aim) {
    return Add(Aim.Mode).Add(Aim.A).Add(Aim.B).Add(Aim.C);
}

TScript& TScript::Press(TAim Aim, uint8_t Flags) {
    return Add(Opcode(StepKind::Press, 0)).Add(Flags).Add(Aim);
}

TScript& TScript::Move(TAim Aim) {
    return Add(Opcode(StepKind::Move, 0)).Add(Aim);
}

TScript& TScript::Key(BoardKey Which, int Modifier) {
    const int Parameter = static_cast<int>(Which) + BoardKeys * Modifier;
    // Up with Alt would be 2 + 10 * 3 = 32, whose opcode wraps to that of Left without a modifier.
    if (Parameter * StepKinds >= 256)
        throw std::invalid_argument("Alt goes only with the first two keys");
    return Add(Opcode(StepKind::Key, Parameter));
}

TScript& TScript::Key(CommandKey Which, int Modifier) {
    return Add(Opcode(StepKind::CommandKey, static_cast<int>(Which) + CommandKeys * Modifier));
}

TScript& TScript::Aids() {
    return Add(Opcode(StepKind::Window, static_cast<int>(WindowStep::Aids)));
}

TScript& TScript::Rules() {
    return Add(Opcode(StepKind::Window, static_cast<int>(WindowStep::Rules)));
}

TScript& TScript::Listen(bool Starts) {
    const WindowStep Step = Starts ? WindowStep::StartListening : WindowStep::StopListening;
    return Add(Opcode(StepKind::Window, static_cast<int>(Step)));
}

TScript& TScript::Drag(TAim From, const std::vector<TAim>& Moves, TAim To, uint8_t Flags,
                       ReleaseWith With) {
    if (Moves.size() > 3)
        throw std::invalid_argument("a drag moves three times at most");
    Add(Opcode(StepKind::Drag, 0)).Add(Flags).Add(From);
    // Two moves and Shift give 2 | 1 << 2 = 6; a fourth move would spill into the release bits.
    Add(static_cast<uint8_t>(Moves.size() | (static_cast<std::size_t>(With) << 2)));
    for (const TAim& Aim : Moves)
        Add(Aim);
    return Add(To);
}

// Needs WindowStep to list its zoom steps in the order of ZoomKey.
TScript& TScript::Zoom(ZoomKey Which) {
    return Add(
        Opcode(StepKind::Window, static_cast<int>(WindowStep::ZoomIn) + static_cast<int>(Which)));
}

TScript& TScript::SetFile(GameFile File, Variant Kind) {
    return Add(Opcode(StepKind::File, static_cast<int>(File))).Add(static_cast<uint8_t>(Kind));
}

TScript& TScript::SetPosition(GameFile File, const std::vector<int>& WhitePlaces,
                              const std::vector<int>& BlackPlaces, bool WhiteToMove) {
    // 31 / 2 rounds down to 15; the odd byte is the side to move.
    constexpr std::size_t Side = GeneratedBytes / 2;
    if (WhitePlaces.size() != Side || BlackPlaces.size() != Side)
        throw std::invalid_argument("a position has fifteen checkers a side");
    SetFile(File, Variant::Generated);
    for (const std::vector<int>* Places : {&WhitePlaces, &BlackPlaces})
        for (const int Place : *Places)
            Add(static_cast<uint8_t>(Place));
    return Add(WhiteToMove ? 1 : 0);
}

TScript& TScript::Reply(Answer Given) {
    return Add(static_cast<uint8_t>(Given));
}

TScript& TScript::Dice(int First, int Second) {
    return Add(static_cast<uint8_t>((First - 1) * Faces + (Second - 1)));
}

// The inverse of the player's reading of aims (Player.cpp).
TAim AtPixel(int X, int Y) {
    // The shift keeps aims a little outside the board from going negative: X 300 becomes 328,
    // stored as 72 and 1, and X -10 becomes 18.
    const int Column = X + 28;
    return {static_cast<uint8_t>(AimMode::Pixel), static_cast<uint8_t>(Column & 0xff),
            static_cast<uint8_t>(Column >> 8), static_cast<uint8_t>(Y + 24)};
}

TAim AtChecker(int Slot, int DX, int DY) {
    return {static_cast<uint8_t>(AimMode::AtChecker), static_cast<uint8_t>(Slot - 1),
            static_cast<uint8_t>(DX + 12), static_cast<uint8_t>(DY + 12)};
}

TAim AtPlace(int Place) {
    return {static_cast<uint8_t>(AimMode::AtPlace), static_cast<uint8_t>(Place), 11, 46};
}

} // namespace Play
