#include "tests/play/Seeds.h"

#include "game/Unit2.h"
#include "tests/play/Script.h"

namespace Play {

namespace {

// Checker slots of the starting position: the top checkers of white's points 1,
// 12, 17 and 19 and of black's points 13 and 24.
constexpr int TopOfWhite1 = 2;
constexpr int TopOfWhite12 = 15;
constexpr int TopOfWhite17 = 23;
constexpr int TopOfWhite19 = 28;
constexpr int TopOfBlack13 = 20;
constexpr int TopOfBlack24 = 30;

// Moves the checker of Slot onto Place: a press, the pointer carried there, a press.
TScript& Play(TScript& Script, int Slot, int Place) {
    return Script.Press(AtChecker(Slot)).Move(AtPlace(Place)).Press(AtPlace(Place));
}

// White and black each play a turn, black hits, white comes in from the bar;
// then the turn is taken back and the game saved.
TScript WholeTurns() {
    TScript Script;
    Script.Choose(Command::NewGame).Choose(Command::Throw).Dice(3, 1);
    Play(Script, TopOfWhite19, 22);
    Play(Script, TopOfWhite17, 18);
    Script.Choose(Command::Throw).Dice(6, 5);
    Play(Script, TopOfBlack24, 18);
    Play(Script, TopOfBlack13, 8);
    Script.Choose(Command::Throw).Dice(2, 4);
    Play(Script, TopOfWhite17, 2);
    Play(Script, TopOfWhite1, 5);
    return Script.Choose(Command::TakeBack).Choose(Command::Save).Reply(Answer::Yes);
}

// White bears off its last checker with a die left, black then bears off too.
TScript Win() {
    constexpr int WhiteOnPoint24 = 16; // after black's fifteen on point 1
    constexpr int BottomOfBlack1 = 1;
    TScript Script;
    const std::vector<int> White = {24, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
    const std::vector<int> Black(15, 1);
    Script.SetPosition(GameFile::Start, White, Black, true).Choose(Command::NewGame);
    Script.Choose(Command::Throw).Dice(1, 2);
    Play(Script, WhiteOnPoint24, PlaceWhiteOff);
    Script.Choose(Command::EndTurn).Reply(Answer::No).Choose(Command::Throw).Dice(3, 3);
    // Black wins with the press of a drag, which then carries nothing.
    Script.Press(AtChecker(BottomOfBlack1)).Move(AtPlace(PlaceBlackOff));
    Script.Drag(AtPlace(PlaceBlackOff), {AtPixel(300, 100)}, AtPixel(300, 20));
    return Script.Choose(Command::EndTurn).Reply(Answer::No);
}

// Every file that can fail, at start-up and for each command that reads or writes it.
TScript FailingFiles() {
    TScript Script;
    Script.SetFile(GameFile::Start, Variant::Missing).Choose(Command::About).Rules();
    Script.Choose(Command::NewGameKey)
        .SetFile(GameFile::Start, Variant::Original)
        .Choose(Command::NewGameKey);
    Script.SetFile(GameFile::Save, Variant::BadToken).Choose(Command::Load).Reply(Answer::Yes);
    Script.SetFile(GameFile::Board, Variant::Missing).Choose(Command::TakeBack);
    Script.Choose(Command::NewGame).Press(AtPixel(297, 166)).Choose(Command::Throw);
    Script.SetFile(GameFile::Board, Variant::Original)
        .SetFile(GameFile::WhitePicture, Variant::BadToken)
        .Choose(Command::Load)
        .Reply(Answer::Yes);
    Script.SetFile(GameFile::WhitePicture, Variant::Original)
        .SetFile(GameFile::Save, Variant::WrongCount)
        .Choose(Command::Load)
        .Reply(Answer::Yes);
    Script.SetFile(GameFile::Save, Variant::CutShort).Choose(Command::Load).Reply(Answer::Yes);
    Script.SetFile(GameFile::Save, Variant::Folder).Choose(Command::Load).Reply(Answer::Yes);
    Script.Choose(Command::TakeBack).Choose(Command::Save).Reply(Answer::Yes);
    Script.SetFile(GameFile::BlackPicture, Variant::CutShort).Choose(Command::NewGame);
    Script.SetFile(GameFile::BlackPicture, Variant::Original)
        .SetFile(GameFile::Save, Variant::Original)
        .Choose(Command::Load)
        .Reply(Answer::Yes);
    return Script;
}

// Questions answered No or closed change nothing, but No ends a turn.
TScript AnswersOfNo() {
    TScript Script;
    Script.Choose(Command::NewGame).Choose(Command::Save).Reply(Answer::No);
    Script.Choose(Command::Load).Reply(Answer::Closed).Choose(Command::Quit).Reply(Answer::No);
    Script.Choose(Command::Quit).Reply(Answer::Closed).Choose(Command::Throw).Dice(5, 2);
    Script.Choose(Command::EndTurn)
        .Reply(Answer::Yes)
        .Choose(Command::EndTurn)
        .Reply(Answer::Closed);
    Script.Choose(Command::EndTurn).Reply(Answer::No).Choose(Command::About);
    return Script.Choose(Command::WebPage).Choose(Command::Quit).Reply(Answer::Yes);
}

// A checker in hand, carried up to the menu, when the turn is ended: from a point,
// after a look at the rules, then from the bar.
TScript CheckerInHandAtTheEndOfATurn() {
    TScript Script;
    Script.Choose(Command::NewGame).Choose(Command::Throw).Dice(6, 4);
    Script.Press(AtChecker(TopOfWhite12)).Move(AtPixel(300, 1)).Move(AtPixel(300, -8));
    Script.Rules().Choose(Command::EndTurn).Reply(Answer::No);
    const std::vector<int> White = {26, 26, 19, 19, 19, 19, 19, 20, 20, 20, 21, 21, 21, 22, 22};
    const std::vector<int> Black = {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5};
    Script.SetPosition(GameFile::Save, White, Black, true).Choose(Command::Load).Reply(Answer::Yes);
    constexpr int SecondOnWhitesBar = 30;
    Script.Choose(Command::Throw).Dice(5, 3).Press(AtChecker(SecondOnWhitesBar));
    Script.Press(AtPixel(300, 100)).Move(AtPixel(610, 3)).Move(AtPixel(620, -3));
    return Script.Choose(Command::EndTurn).Reply(Answer::No);
}

// Presses that must not reach the game, then F2 with a checker in hand.
TScript OddPresses() {
    TScript Script;
    Script.Choose(Command::NewGame).Choose(Command::Throw).Dice(2, 2);
    for (const uint8_t Flags : {uint8_t{1}, uint8_t{2}, WithShift, WithCtrl, WithAlt,
                                SecondOfDoubleClick, OtherButtonHeld})
        Script.Press(AtChecker(TopOfWhite12), Flags);
    Script.Press(AtPixel(300, 20)).Press(AtPixel(-10, -10)).Press(AtPixel(620, 100));
    return Script.Press(AtChecker(TopOfWhite12))
        .Move(AtPixel(100, 100))
        .Choose(Command::NewGameKey);
}

// Presses a key Times times.
TScript& Type(TScript& Script, BoardKey Key, int Times = 1) {
    for (int I = 0; I < Times; ++I)
        Script.Key(Key);
    return Script;
}

// The turns of WholeTurns with keys alone, a checker put back by Escape on the way.
TScript TurnsByKeys() {
    using enum BoardKey;
    TScript Script;
    Script.Choose(Command::NewGame).Choose(Command::Throw).Dice(3, 1);
    Type(Type(Script, Home), Right, 19).Key(Return).Key(Escape).Key(Space);
    Type(Type(Script, Right, 3).Key(Enter), Left, 5).Key(Return).Key(Right).Key(Return);
    Script.Choose(Command::Throw).Dice(6, 5);
    Type(Script.Key(End).Key(Left).Key(Return), Left, 6).Key(Return);
    Type(Type(Script, Left, 5).Key(Return), Left, 5).Key(Return);
    Script.Choose(Command::Throw).Dice(2, 4);
    // Up again on the bar keeps the cursor there, the checker in hand with it.
    Type(Script.Key(Home).Key(Up).Key(Return).Key(Up).Key(Down), Right, 2).Key(Return);
    Type(Script.Key(Left).Key(Return), Right, 4).Key(Return);
    // Keys with a modifier belong to others.
    return Script.Key(Right, 1).Key(Left, 2).Key(Right, 3);
}

// Drags: one that moves, one released where it was pressed, one released with Shift,
// one with the right button, one released on a target its die does not reach.
TScript Drags() {
    TScript Script;
    Script.Choose(Command::NewGame).Choose(Command::Throw).Dice(3, 1);
    Script.Drag(AtChecker(TopOfWhite19), {AtPixel(400, 150), AtPlace(21)}, AtPlace(22));
    Script.Drag(AtChecker(TopOfWhite17), {}, AtChecker(TopOfWhite17, 1, 1)).Press(AtPlace(17));
    Script.Drag(AtChecker(TopOfWhite17), {AtPlace(18)}, AtPlace(18), 0, ReleaseWith::Shift);
    Script.Key(BoardKey::Escape);
    Script.Drag(AtChecker(TopOfWhite17), {AtPlace(18)}, AtPlace(18), 1);
    Script.Drag(AtChecker(TopOfWhite17), {AtPixel(700, -20), AtPlace(20)}, AtPlace(20));
    return Script.Press(AtPlace(18));
}

// A turn played at 2× by presses and at 3× by a drag, the largest zoom the tests'
// screen holds however often it is asked for; then back by Ctrl+minus and Ctrl+0.
TScript ZoomedTurn() {
    TScript Script;
    Script.Choose(Command::NewGame).Zoom(ZoomKey::In).Choose(Command::Throw).Dice(3, 1);
    Play(Script, TopOfWhite19, 22);
    Script.Zoom(ZoomKey::In).Zoom(ZoomKey::In);
    Script.Drag(AtChecker(TopOfWhite17), {AtPlace(18)}, AtPlace(18));
    return Script.Zoom(ZoomKey::Out).Zoom(ZoomKey::ActualSize);
}

// The keys that run a command, jump to the next move or ask, first while nobody
// listens, then after a screen reader has started in the middle of a turn.
TScript KeysThatRunOrAsk() {
    TScript Script;
    Script.Choose(Command::NewGame).Key(CommandKey::K).Key(CommandKey::H).Dice(3, 1);
    Script.Key(CommandKey::N).Key(BoardKey::Return).Key(CommandKey::N).Key(BoardKey::Return);
    Script.Listen(true).Key(CommandKey::N, 1).Key(CommandKey::N).Key(BoardKey::Return);
    Script.Key(CommandKey::N, 1).Key(BoardKey::Return);
    for (const CommandKey Asks :
         {CommandKey::P, CommandKey::S, CommandKey::B, CommandKey::C, CommandKey::T})
        Script.Key(Asks);
    Script.Key(CommandKey::T, 1).Key(CommandKey::H).Dice(6, 5).Key(CommandKey::H);
    Script.Key(CommandKey::K).Reply(Answer::Yes).Key(CommandKey::K).Reply(Answer::No);
    // Two turns finished: Shift+T tells the one before the last; a new game has none.
    Script.Key(CommandKey::T, 1).Choose(Command::NewGame).Key(CommandKey::T).Key(CommandKey::T, 1);
    // Keys with Ctrl or Alt belong to others.
    Script.Key(CommandKey::P, 2).Key(CommandKey::N, 3).Key(CommandKey::H, 2);
    return Script.Listen(false).Key(CommandKey::T).Key(CommandKey::N);
}

// The aids on for white's turn, with a refused lift and drop, at 2× and back; black
// hits, and turns them off with a checker in hand, whose drop then ends the turn.
TScript Aids() {
    TScript Script;
    Script.Aids().Choose(Command::NewGame).Choose(Command::Throw).Dice(6, 5);
    Script.Press(AtChecker(TopOfBlack13)).Press(AtChecker(TopOfWhite12)).Press(AtPlace(14));
    Script.Move(AtPlace(17)).Press(AtPlace(17)).Zoom(ZoomKey::In);
    Play(Script, TopOfWhite1, 7);
    Script.Zoom(ZoomKey::ActualSize).Choose(Command::Throw).Dice(6, 1);
    Play(Script, TopOfBlack13, 7);
    Script.Press(AtChecker(TopOfBlack24)).Aids();
    return Script.Press(AtPlace(23));
}

} // namespace

std::vector<TSeed> SeedScripts() {
    return {
        {"whole-turns", WholeTurns().Bytes()},
        {"win", Win().Bytes()},
        {"failing-files", FailingFiles().Bytes()},
        {"answers-of-no", AnswersOfNo().Bytes()},
        {"checker-in-hand-at-the-end-of-a-turn", CheckerInHandAtTheEndOfATurn().Bytes()},
        {"odd-presses", OddPresses().Bytes()},
        {"turns-by-keys", TurnsByKeys().Bytes()},
        {"drags", Drags().Bytes()},
        {"zoomed-turn", ZoomedTurn().Bytes()},
        {"command-keys", KeysThatRunOrAsk().Bytes()},
        {"aids", Aids().Bytes()},
    };
}

} // namespace Play
