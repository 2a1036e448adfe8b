#pragma once

#include "game/TurnRecord.h"
#include "tests/GameFixture.h"
#include "tests/play/GameFiles.h"
#include "tests/play/Invariants.h"
#include "tests/play/Observation.h"
#include "tests/play/Script.h"
#include "ui/Unit1.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Play {

// What the scripts played so far made happen, beyond the invariants.
struct TEvents {
    int TurnsEnded = 0;
    int Hits = 0;
    int Wins = 0;
    int ErrorsExplained = 0;
    int PutBackAtEndOfTurn = 0;
    int KeyMoves = 0;     // checkers that keys lifted and put down on another place
    int DragMoves = 0;    // checkers that a drag put down on another place
    int KeyCommands = 0;  // menu items that H and K ran
    int Jumps = 0;        // places N and Shift+N moved the cursor to
    int Listened = 0;     // steps after which a screen reader found the board as it stands
    int AidsSwitched = 0; // F3 pressed
    int LargestZoom = 1;
};

// A press of a mouse button as a step makes it.
struct TPress {
    Qt::MouseButton Button = Qt::LeftButton;
    Qt::MouseButtons Held;
    Qt::KeyboardModifiers Keys;
    bool Double = false;
    // Only such a press reaches the game.
    bool LeftAlone() const {
        return Button == Qt::LeftButton && Held == Qt::LeftButton && Keys == Qt::NoModifier &&
               !Double;
    }
};
TPress PressOf(uint8_t Flags);

// Plays scripts at the real main window, offscreen, in a game folder of its own,
// and checks after every step that the game, the window and the files are as the
// step may leave them. Message boxes, the web browser and the clock go through
// their seams: questions are answered and dice thrown from the script.
class TPlayer {
public:
    TPlayer();
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Plays Script from the shipped files and a new window, with the aids on from the
    // start if AidsOn; raises TPlayFault, naming the step, at the first invariant that
    // does not hold.
    void Play(std::string_view Script, bool AidsOn = false);
    // The game, the window and the files as the last script left them.
    const TObservation& Ending() const { return Ended; }

    uint64_t StepsPlayed() const { return Steps; }
    const TEvents& Seen() const { return Events; }
    int LongestScript() const { return Longest; }

private:
    void Open();
    void Close();
    void PlayStep();
    void BeginStep();

    void Press(uint8_t Flags, TAim Aim);
    void Move(TAim Aim);
    void Key(int Parameter);
    void CommandKey(int Parameter);
    void Jump(const TObservation& Before, bool Backwards);
    void Ask(Play::CommandKey Which, Qt::Key Key, Qt::KeyboardModifiers Keys, bool Backwards);
    // What a screen reader must hear after a key that asks, from what the steps saw.
    std::string Answered(Play::CommandKey Which, bool Backwards) const;
    void Drag(uint8_t Flags);
    void Choose(Command Item);
    void Window(WindowStep Step);
    void ShowRules();
    void SwitchAids();
    // The client area at a zoom: the board, and the line under it while the aids are on.
    QSize ClientAt(int Zoom) const;
    std::map<std::string, std::string> SettingsFile() const;
    void Zoom(ZoomKey Which);
    // What a command must do, whichever way it is given.
    void Run(Command Item, const std::function<void()>& Give);
    void Listen(bool Starts);
    void ChangeFile(GameFile File, Variant Kind);

    QWidget* SendPress(const TPress& Press, QPoint At);
    void ExpectPress(const TObservation& Before, const TObservation& After, const QWidget* Target,
                     const TPress& Press, QPoint At);
    // CarriedTo: where a key that lifts a checker draws it at once.
    void ExpectPickUp(const TObservation& Before, const TObservation& After, QPoint At,
                      std::optional<QPoint> CarriedTo = std::nullopt);
    void ExpectCarried(const TObservation& Before, const TObservation& After, QPoint At);
    int ShownCursorPlace() const;
    void ExpectDrop(const TObservation& Before, const TObservation& After, QPoint At);
    // Item: the command that built the game, which decides what the record holds.
    void ExpectBuilt(const TObservation& After, const std::string& Position,
                     Command Item = Command::NewGame);
    void ExpectEndOfTurn(const TObservation& Before, const TObservation& After);
    void ForgetTurns(const TPosition& Start);
    void ExpectBoxes(const std::vector<ShownBox>& Expected);
    void CheckState(const TObservation& Now);
    void CheckTexts(const TObservation& Now);

    TObservation Observe() const;
    QPoint Resolve(TAim Aim) const;
    // Where a press at a board pixel goes in the window's client area at the zoom
    // shown: the last pixel of the pixel's square.
    QPoint OnScreen(QPoint At) const;
    TMenuItem& ItemOf(Command Item) const;
    std::string CaptionRule(bool WhiteToMove) const;

    std::array<uint32_t, 36> DiceSeeds{};
    std::filesystem::path Home;
    std::unique_ptr<WorkFolder> Folder;
    std::filesystem::path Settings; // the configuration folder, emptied for each script
    TGameFiles Files;
    TScene Scene;

    std::unique_ptr<TForm1> Form;
    TScriptReader* Script = nullptr;
    std::vector<ShownBox> Boxes;
    std::vector<int> Replies;
    std::vector<std::string> Opened;
    std::optional<uint8_t> ThrowByte;
    bool Built = false;
    bool Quit = false;
    bool FollowsPointer = false;
    bool Listening = false;
    bool Aided = false;
    std::map<std::string, std::string> Remembered; // the settings the steps wrote
    TObservation Ended;
    std::vector<std::string> Heard; // announcements of the step, while Listening
    QPoint Pointer;
    int CursorPlace = FirstPoint;
    std::string ExpectedMenu;
    std::string ExpectedCaption;
    std::string QuickSaveChecked;
    qint64 SceneKey = 0;
    std::array<TObservation::TChecker, NoChecker + 1> SceneCheckers{};
    // The turns as the steps saw them played since the game was built, which T and
    // Shift+T must tell and the game's record must hold.
    std::vector<TRecordedMove> MovesThisTurn;
    std::array<int32_t, 2> ThrownThisTurn{};
    std::array<int32_t, 4> CappedThisTurn{};
    std::vector<TRecordedTurn> TurnsSeen;
    TPosition StartSeen;
    // The record as the last save wrote it beside the position.
    std::optional<std::pair<TPosition, std::vector<TRecordedTurn>>> SavedRecord;
    TPosition SavedPosition;

    TEvents Events;
    uint64_t Steps = 0;
    int StepInScript = 0;
    int Longest = 0;
};

} // namespace Play
