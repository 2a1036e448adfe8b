/*
 * Checks a backgammon game against rules that must hold between steps, and throws TPlayFault with
 * the broken rule as its message. CheckWhole should run first: it proves that the places and
 * checkers exist, and the layout, dice and record checks then read them without asking again.
 * CheckLayout works out from slot order where a checker must lie, and CheckRecordReplays rebuilds
 * the position from the recorded turns. CheckQuickSave needs no game, just the file's bytes.
 * TScene draws its own picture of the game and compares it with the board shown.
 */
#include "tests/play/Invariants.h"

#include "game/Layout.h"
#include "game/PositionFile.h"
#include "game/RecordReplay.h"
#include "tests/GameFixture.h"

#include <array>
#include <cstdlib>

namespace Play {

namespace {

// Also the number of slots a bar row offers one side: 15, numbered 0 to 14.
constexpr int CheckersASide = CheckerTotal / 2;
constexpr int HighestDie = 6;

// The slot of the bar row that X stands at, if any.
std::optional<int> BarSlotAt(int Bar, int32_t X) {
    // White's row runs right from its start and black's runs left, so the distance is taken in the
    // row's own direction. A negative one lies on the wrong side of the start.
    const int32_t FromStart =
        Bar == PlaceWhiteBar ? X - Layout::WhiteBarStartX : Layout::BlackBarStartX - X;
    // An X between two slots leaves a remainder and is refused, and so is a sixteenth slot.
    if (FromStart < 0 || FromStart % Layout::BarStep != 0 ||
        FromStart / Layout::BarStep >= CheckersASide)
        return std::nullopt;
    return FromStart / Layout::BarStep;
}

bool LiesAt(const TPanak& Checker, QPoint Pixel) {
    return Checker.X == Pixel.x() && Checker.Y == Pixel.y();
}

std::string Where(int Slot, const TPanak& Checker) {
    return "checker " + std::to_string(Slot) + " at (" + std::to_string(Checker.X) + ", " +
           std::to_string(Checker.Y) + ")";
}

} // namespace

void Fail(const std::string& What) {
    throw TPlayFault(What);
}

// What stays a plain literal, so a check that holds builds no string. Checks whose message needs
// numbers test first and call Fail themselves.
void Require(bool Condition, const char* What) {
    if (!Condition)
        Fail(What);
}

void CheckRecordReplays(const THra& Game, const TTurnRecord& Record) {
    std::optional<TPosition> Played = Replayed(Record.Start(), Record.Turns());
    Require(Played.has_value(), "the record plays back from its start");
    // The unfinished turn has moves but no dice to give, so both dice fields stay empty. ApplyTurn
    // then plays these moves onto Played itself.
    const TRecordedTurn InProgress{Game.WhiteToMove, Record.MovesThisTurn(), {}, {}};
    Require(ApplyTurn(*Played, InProgress), "the turn in progress plays on after the record");
    TPosition Now = PositionOf(Game.Places, Game.WhiteToMove);
    // A lifted checker is in no place's count, and its move is not recorded before the drop.
    // Lifted from a place of 5 it leaves 4, and adding it back gives the 5 that the record yields.
    if (Game.Holding)
        ++Now.Count[CountingPlace(*Game.Checkers[Game.Selected])];
    Require(SamePlaces(*Played, Now), "the record played back gives the game's position");
}

void CheckWhole(const THra& Game) {
    int Total = 0;
    for (int Place = 0; Place < PlaceCount; ++Place) {
        Require(Game.Places[Place] != nullptr, "every place exists");
        Require(Game.Places[Place]->Count >= 0, "no count below 0");
        Require(Game.Places[Place]->Number == PlaceNumber(Place), "place numbers");
        Require(Game.Places[Place]->X == PlaceX(Place), "place columns");
        Total += Game.Places[Place]->Count;
    }
    Require(Total == CheckerTotal - (Game.Holding ? 1 : 0),
            "the places count thirty checkers, or 29 with one in hand");
    Require(Game.Places[PlaceWhiteBar]->White && !Game.Places[PlaceBlackBar]->White,
            "the bars are of their own colours");
    Require(Game.Selected >= FirstChecker && Game.Selected <= NoChecker, "Selected names a slot");
    Require(!Game.Holding || (Game.Selected <= LastChecker && Game.Thrown),
            "a checker is held only after a throw, and it is a real one");

    // Counted again from the checkers, because the total alone proves little: places holding 4 and
    // 6 instead of 5 and 5 still sum to 10.
    std::array<int, PlaceCount> Counted{};
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        Require(Game.Checkers[I] != nullptr, "every slot holds a checker");
        const TPanak& Checker = *Game.Checkers[I];
        Require(Checker.Position <= HighestPosition, "positions lie on the board");
        if (Game.Holding && I == Game.Selected)
            continue;
        const int Place = PlaceCounting(Checker);
        if (Game.Places[Place]->White != Checker.White)
            Fail("a checker lies on a place of its colour: " + Where(I, Checker));
        ++Counted[Place];
    }
    for (int Place = 0; Place < PlaceCount; ++Place)
        if (Counted[Place] != Game.Places[Place]->Count)
            Fail("place " + std::to_string(Place) + " counts its checkers");
    // Slot NoChecker is what Selected names when nothing is held, so its checker must keep its
    // resting values.
    const TPanak& None = *Game.Checkers[NoChecker];
    Require(None.X == Layout::NoneX && None.Y == Layout::NoneY && None.White &&
                None.Position == LowestPosition,
            "the sentinel stays off the board");
}

void CheckLayout(const THra& Game, std::optional<QPoint> HeldAt) {
    std::array<int, PlaceCount> Laid{};
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        const TPanak& Checker = *Game.Checkers[I];
        const int Place = PlaceCounting(Checker);
        // K is how many lower slots share the place. Checkers 3, 7 and 9 on one point get 0, 1 and
        // 2. The held checker is counted before it is skipped, so with 7 in hand, 9 must still lie
        // at 2.
        const int K = Laid[Place]++;
        const bool Held = Game.Holding && I == Game.Selected;
        if (Held && HeldAt) {
            if (!LiesAt(Checker, *HeldAt))
                Fail("the held checker follows the pointer: " + Where(I, Checker));
            continue;
        }
        switch (Place) {
        case PlaceWhiteBar:
        case PlaceBlackBar:
            if (Checker.Y != Layout::BarRowY || !BarSlotAt(Place, Checker.X))
                Fail("a checker on a bar lies in a slot of the bar row: " + Where(I, Checker));
            break;
        case PlaceBlackOff:
        case PlaceWhiteOff:
            if (!LiesAt(Checker, {PlaceX(Place), Layout::OffTrayCheckerY(K)}))
                Fail("a borne-off checker lies in its slot of the pile: " + Where(I, Checker));
            break;
        default:
            if (!LiesAt(Checker, {PlaceX(Place), Layout::PointCheckerY(K)}))
                Fail("a checker lies in its slot of its point's stack: " + Where(I, Checker));
        }
    }
}

void CheckDiceLabel(const THra& Game, const std::string& Label) {
    std::string Shown;
    for (int I = 1; I <= 4; ++I) {
        Require(Game.Dice[I] >= 0 && Game.Dice[I] <= HighestDie, "dice are 0 to 6");
        Shown += (I > 1 ? ", " : "") + std::to_string(Game.Dice[I]);
    }
    // Dice 3, 5, 0, 0 must read "3, 5, 0, 0". Once the throw is over, the label of zeros is
    // accepted whatever the dice hold.
    if (Label != Shown && (Game.Thrown || Label != "0, 0, 0, 0"))
        Fail("the dice label \"" + Label + "\" shows the dice " + Shown);
}

void CheckQuickSave(const std::string& Bytes) {
    try {
        TTextFile File = TTextFile::FromBytes(Bytes);
        const TPosition Position = ReadPosition(File);
        ValidatePosition(Position, QuickSaveFile);
        // Writing the position out again must give the same bytes, so trailing text or another
        // spelling of a number fails too. The fault thrown here is no EInOutError and passes the
        // handler below.
        Require(FormatPosition(Position) == Bytes, "the quick-save is one whole position");
    } catch (const EInOutError& Error) {
        Fail("the quick-save is a valid position: " + std::string(Error.what()));
    }
}

TScene::TScene() : Expected(Layout::BoardWidth, Layout::BoardHeight) {
    BoardPicture.LoadFromFile(ZARIVET_DATA_DIR "/board.bmp");
    WhitePicture.LoadFromFile(ZARIVET_DATA_DIR "/biely.bmp");
    WhitePicture.SetTransparent(true);
    BlackPicture.LoadFromFile(ZARIVET_DATA_DIR "/cierny.bmp");
    BlackPicture.SetTransparent(true);
}

// A held checker is drawn in its slot's turn and then once more, which puts it above checkers of
// later slots. The last comparison is of pixels, so the two images need not share data.
bool TScene::Shows(const THra& Game, bool HeldOnTop, const QImage& Board) {
    Expected.Draw(Layout::BoardOriginX, Layout::BoardOriginY, BoardPicture);
    const auto Draw = [&](int I) {
        const TPanak& Checker = *Game.Checkers[I];
        Expected.Draw(Checker.X - Layout::PictureOffset, Checker.Y - Layout::PictureOffset,
                      Checker.White ? WhitePicture : BlackPicture);
    };
    for (int I = FirstChecker; I <= LastChecker; ++I)
        Draw(I);
    if (Game.Holding && HeldOnTop)
        Draw(Game.Selected);
    return Expected.Surface() == Board;
}

} // namespace Play
