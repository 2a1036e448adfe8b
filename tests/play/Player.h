#pragma once

#include "tests/GameFixture.h"
#include "tests/play/GameFiles.h"
#include "tests/play/Invariants.h"
#include "tests/play/Script.h"
#include "ui/Unit1.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Play {

// What a step can see of the window, the game and its files.
struct TObservation {
    struct TChecker {
        bool White;
        int Position;
        int X;
        int Y;
        bool operator==(const TChecker&) const = default;
    };

    bool HasGame = false;
    std::array<bool, PlaceCount> PlaceWhite{};
    std::array<int32_t, PlaceCount> Count{};
    std::array<TChecker, NoChecker + 1> Checkers{};
    std::array<int32_t, 5> Dice{};
    bool WhiteToMove = false;
    bool Holding = false;
    bool Thrown = false;
    int32_t Selected = NoChecker;
    std::string Label;
    std::string Caption;
    std::string Menu; // "Nová Hra", "Ulož", "Nahraj Hru", "Kolo späť", "Hádž", "Koniec Ťahu"
    bool Visible = false;
    std::string QuickSave;
    std::string SaveFile;
    qint64 BoardKey = 0; // changes whenever the board is drawn on
};

// What the scripts played so far made happen, beyond the invariants.
struct TEvents {
    int TurnsEnded = 0;
    int Hits = 0;
    int Wins = 0;
    int ErrorsExplained = 0;
    int PutBackAtEndOfTurn = 0;
};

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

    // Plays Script from the shipped files and a new window; raises TPlayFault, naming
    // the step, at the first invariant that does not hold.
    void Play(std::string_view Script);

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
    void Choose(Command Item);
    void ChangeFile(GameFile File, Variant Kind);

    void ExpectPickUp(const TObservation& Before, const TObservation& After, QPoint At);
    void ExpectDrop(const TObservation& Before, const TObservation& After, QPoint At);
    void ExpectBuilt(const TObservation& After, const std::string& Position);
    void ExpectEndOfTurn(const TObservation& Before, const TObservation& After);
    void ExpectBoxes(const std::vector<ShownBox>& Expected);
    void CheckState(const TObservation& Now);

    TObservation Observe() const;
    QPoint Resolve(TAim Aim) const;
    TMenuItem& ItemOf(Command Item) const;
    std::string CaptionRule(bool WhiteToMove) const;

    std::array<uint32_t, 36> DiceSeeds{};
    std::filesystem::path Home;
    std::unique_ptr<WorkFolder> Folder;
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
    QPoint Pointer;
    std::string ExpectedMenu;
    std::string ExpectedCaption;
    std::string QuickSaveChecked;
    qint64 SceneKey = 0;
    std::array<TObservation::TChecker, NoChecker + 1> SceneCheckers{};

    TEvents Events;
    uint64_t Steps = 0;
    int StepInScript = 0;
    int Longest = 0;
};

} // namespace Play
