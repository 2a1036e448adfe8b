#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A play script: bytes read as the steps of a player at the game's window. Each
// step begins with an opcode byte; its kind is the opcode modulo 8 and the rest of
// the opcode is a parameter of the step. What the program asks while a step runs
// (the answer to a question, the dice of a throw) is read from the bytes that
// follow. A script that ends early reads as zeros.
namespace Play {

enum class StepKind : uint8_t {
    Press = 0,      // a flags byte, then an aim
    Move = 1,       // an aim: the pointer moves there, no button held
    Command = 2,    // parameter: a Command
    File = 3,       // parameter: a GameFile; then a Variant byte
    Key = 4,        // parameter: a key on the board (BoardKey) and its modifier
    Drag = 5,       // press flags, an aim, a tail byte, up to three aims moved to, an aim
                    // released at
    CommandKey = 6, // parameter: a key on the board that runs a command or asks
                    // (CommandKey) and its modifier
    Window = 7,     // parameter: a WindowStep
};
inline constexpr int StepKinds = 8;

// The menu's commands, and F2, the shortcut of "Nová Hra".
enum class Command : uint8_t {
    NewGame,
    Save,
    Load,
    TakeBack,
    Throw,
    EndTurn,
    About,
    WebPage,
    Quit,
    NewGameKey,
};

// The command of a Command step's parameter (0 to 31). A game needs a throw and an end
// of turn far more often than a new one, and building a game costs the most time: the
// commands that build one stand at the end, away from the bytes mutations make most.
Command CommandOf(int Parameter);

// The window's zoom keys, each with Ctrl.
enum class ZoomKey : uint8_t { In, Out, ActualSize };
inline constexpr int ZoomKeys = 3;

// What a Window step does beside the board: F1 (the rules, closed again by Escape), a
// zoom key, a screen reader that starts or stops listening, or F3 (the aids on or
// off). One kind holds them all, so that the other kinds keep their parameters' range
// of 0 to 31.
enum class WindowStep : uint8_t {
    Rules,
    ZoomIn,
    ZoomOut,
    ActualSize,
    StartListening,
    StopListening,
    Aids
};
inline constexpr int WindowSteps = 7;

// Press flags: the button in the low two bits (0 left, 1 right, 2 middle, 3 left),
// then the modifiers, the double-click flag and another button held down.
inline constexpr uint8_t ButtonBits = 0x03;
inline constexpr uint8_t WithShift = 0x04;
inline constexpr uint8_t WithCtrl = 0x08;
inline constexpr uint8_t WithAlt = 0x10;
inline constexpr uint8_t SecondOfDoubleClick = 0x20;
inline constexpr uint8_t OtherButtonHeld = 0x40;

// Where a press or a move points, in four bytes: a mode and three values. The
// modes aim at a pixel on or around the board, at a checker's centre with an
// offset, or at a place's column in the zone where a drop aims at it.
enum class AimMode : uint8_t { Pixel, AtChecker, AtPlace };
inline constexpr int AimModes = 3;
struct TAim {
    uint8_t Mode = 0;
    uint8_t A = 0;
    uint8_t B = 0;
    uint8_t C = 0;
};

// The files a step may change, and what it puts there. A generated position is
// followed by 31 bytes: the place of each of the 15 white and 15 black checkers,
// then the side to move. Pictures take the variants that fit a picture.
enum class GameFile : uint8_t { Save, Start, Board, WhitePicture, BlackPicture };
inline constexpr int GameFiles = 5;
enum class Variant : uint8_t {
    Original,
    Missing,
    Generated,
    CutShort,
    BadToken,
    WrongCount,
    Folder
};
inline constexpr int Variants = 7;
inline constexpr int GeneratedBytes = 31;

// The keys of the board. A Key step's parameter is the key plus BoardKeys times a
// modifier: none, Shift, Ctrl, then Alt (for the first two keys only).
enum class BoardKey : uint8_t { Left, Right, Up, Down, Home, End, Return, Enter, Space, Escape };
inline constexpr int BoardKeys = 10;

// The keys of the board that run a menu item (H, K), move the cursor to the next move
// (N) or ask what a screen reader then says (P, S, B, C, T). A CommandKey step's
// parameter is the key plus CommandKeys times a modifier: none, Shift, Ctrl, Alt.
enum class CommandKey : uint8_t { H, K, N, P, S, B, C, T };
inline constexpr int CommandKeys = 8;

// A Drag step's tail byte: the number of moves (0 to 3) in its low two bits, then what
// is held at the release besides what the press held.
enum class ReleaseWith : uint8_t { Nothing, Shift, Ctrl, OtherButton };

enum class Answer : uint8_t { Yes, No, Closed };
inline constexpr int Answers = 3;

// The two dice of a throw, from one byte.
std::pair<int, int> DiceOf(uint8_t Byte);

// Reads a script byte by byte; past its end every byte is 0.
class TScriptReader {
public:
    explicit TScriptReader(std::string_view Bytes) : Bytes(Bytes) {}
    bool AtEnd() const { return Offset >= Bytes.size(); }
    uint8_t Next() { return AtEnd() ? 0 : static_cast<uint8_t>(Bytes[Offset++]); }
    TAim NextAim() { return {Next(), Next(), Next(), Next()}; }

private:
    std::string_view Bytes;
    std::size_t Offset = 0;
};

// Writes a script step by step, for hand-written scripts.
class TScript {
public:
    TScript& Choose(Command Item);
    TScript& Press(TAim Aim, uint8_t Flags = 0);
    TScript& Move(TAim Aim);
    // Modifier: 0 none, 1 Shift, 2 Ctrl, 3 Alt.
    TScript& Key(BoardKey Which, int Modifier = 0);
    TScript& Key(CommandKey Which, int Modifier = 0);
    TScript& Rules();
    TScript& Listen(bool Starts);
    TScript& Aids();
    TScript& Drag(TAim From, const std::vector<TAim>& Moves, TAim To, uint8_t Flags = 0,
                  ReleaseWith With = ReleaseWith::Nothing);
    TScript& Zoom(ZoomKey Which);
    TScript& SetFile(GameFile File, Variant Kind);
    // A generated position: white's and black's checkers by place index.
    TScript& SetPosition(GameFile File, const std::vector<int>& WhitePlaces,
                         const std::vector<int>& BlackPlaces, bool WhiteToMove);
    // What the program asks during the step just written.
    TScript& Reply(Answer Given);
    TScript& Dice(int First, int Second);

    const std::string& Bytes() const { return Written; }

private:
    TScript& Add(uint8_t Byte);
    TScript& Add(TAim Aim);
    std::string Written;
};

// Aims for hand-written scripts.
TAim AtPixel(int X, int Y);
TAim AtChecker(int Slot, int DX = 0, int DY = 0);
TAim AtPlace(int Place);

} // namespace Play
