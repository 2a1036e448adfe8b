/*
 * Plays a byte script against the real window and checks the outcome of its steps against a model
 * kept here. Play resets files, settings and model, then PlayStep decodes one opcode after another
 * until the bytes run out or the game quits. A typical step takes a snapshot with Observe, acts,
 * takes a second one and hands both to an Expect method, which also moves the model on: menu,
 * caption, pointer and turns seen. CheckState then holds window, game, record and picture against
 * that model. Questions and dice draw their answers from the same script through handlers set in
 * the constructor.
 */
#include "tests/play/Player.h"

#include "game/BoardText.h"
#include "game/Layout.h"
#include "game/RecordFile.h"
#include "game/RecordReplay.h"
#include "platform/AccessibleParts.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "tests/Announcement.h"
#include "ui/BuildTexts.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Play {

namespace {

// Run also compares the label with this text to tell whether ending a turn will raise a question.
const std::string NoDice = "0, 0, 0, 0";
// Enabled states of "Nová Hra", "Ulož", "Nahraj Hru", "Kolo späť", "Hádž", "Koniec Ťahu".
const std::string NoGameMenu = "101100";
// Start-up builds a game but leaves the throw disabled. A new game, a load, a take-back or an
// ended turn leads to ReadyMenu, where the fifth digit turns to 1.
const std::string StartUpMenu = "111100";
const std::string ReadyMenu = "111110";
// Saving and throwing are off while a turn is being played, and ending the turn is on.
const std::string ThrownMenu = "101101"; // also after a win with dice left

const ShownBox LoadQuestion{"Prajete si načítať hru???", "Zarivet - Načítavam...", MB_YESNO};
const ShownBox SaveQuestion{"Prajete si uložiť hru???", "Zarivet - Ukladám...", MB_YESNO};
const ShownBox SavedNotice{"Hra uložená", "Zarivet - Uložené", MB_OK};
const ShownBox CheatQuestion{"Snažíš sa podvádzať?", "Použiť len v nutnom prípade", MB_YESNO};
const ShownBox QuitQuestion{"Naozaj chcete skončiť hru???", "Zarivet - Koniec", MB_YESNO};
const ShownBox WinNotice{"Vyhral si!!! Pokračujte stlačením OK", "Backgammon - Výhra", MB_OK};

ShownBox ErrorBox(const std::string& Message) {
    return {Message, TApplication::Title, MB_OK | MB_ICONERROR};
}

bool Same(const ShownBox& One, const ShownBox& Other) {
    return One.Text == Other.Text && One.Caption == Other.Caption && One.Type == Other.Type;
}

std::string Listed(const std::vector<ShownBox>& Boxes) {
    std::string Text;
    for (const ShownBox& Box : Boxes)
        Text += " [" + Box.Caption + ": " + Box.Text + "]";
    return Text.empty() ? " none" : Text;
}

// A closed box gives 0, which is neither IDYES nor IDNO. Run therefore works out Yes and No
// separately and does not take one as the opposite of the other.
int Reply(Answer Given) {
    switch (Given) {
    case Answer::Yes:
        return IDYES;
    case Answer::No:
        return IDNO;
    case Answer::Closed:
        break;
    }
    return 0; // the box went away unanswered
}

// The counter readings that throw each pair of dice, found by throwing them.
std::array<uint32_t, 36> CalibrateDice() {
    GameFixture Scratch;
    const auto Game = Scratch.Build(); // white to move with a cap of 6: dice as thrown
    std::array<uint32_t, 36> Seeds{};
    std::array<bool, 36> Found{};
    int Missing = static_cast<int>(Found.size());
    // Counts up from 0 and keeps the first reading that throws each ordered pair. The loop has no
    // other way out than finding all 36.
    for (uint32_t Seed = 0; Missing > 0; ++Seed) {
        SetCounterHandler([Seed] { return Seed; });
        Game->ThrowDice();
        // A throw of 2 and 5 has index (2 - 1) * 6 + (5 - 1) = 10, while 5 and 2 has 25.
        const int Pair = (Game->Dice[1] - 1) * 6 + (Game->Dice[2] - 1);
        if (!Found[Pair]) {
            Found[Pair] = true;
            Seeds[Pair] = Seed;
            --Missing;
        }
    }
    SetCounterHandler(nullptr);
    return Seeds;
}

// A small file's bytes; empty when it cannot be read. Read after every step, so
// without the buffers of a stream.
std::string Contents(const std::string& Name) {
    std::string Bytes;
    const int File = ::open(Name.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened looks the same as an empty one to the caller, so a snapshot
    // cannot tell the two apart.
    if (File < 0)
        return Bytes;
    char Buffer[256];
    ssize_t Count = 0;
    // End of file gives 0 and an error gives -1. Both end the loop, and the bytes read so far are
    // returned.
    while ((Count = ::read(File, Buffer, sizeof Buffer)) > 0)
        Bytes.append(Buffer, static_cast<std::size_t>(Count));
    ::close(File);
    return Bytes;
}

TPosition PositionOfBytes(const std::string& Bytes) {
    TTextFile File = TTextFile::FromBytes(Bytes);
    return ReadPosition(File);
}

} // namespace

// Prepares what all scripts of this player share: the table of dice, the work folder and the
// platform handlers. The handlers hold a pointer to this object, so it must stay at its address
// until the destructor clears them.
TPlayer::TPlayer()
    : DiceSeeds(CalibrateDice()), Home(std::filesystem::current_path()),
      Folder(std::make_unique<WorkFolder>()), Settings(Folder->Path + "/config") {
    // The zoom a script sets is remembered here, never in the player's own settings.
    ::setenv("XDG_CONFIG_HOME", Settings.c_str(), 1);
    // The game folder is the working directory only while a script plays.
    std::filesystem::current_path(Home);
    SetMessageBoxHandler(
        [this](HWND, const std::string& Text, const std::string& Caption, unsigned Type) {
            // The box and its reply are pushed in step, so Replies[0] answers Boxes[0].
            Boxes.push_back({Text, Caption, Type});
            int Given = IDOK;
            // Only a yes-or-no question takes a byte from the script. A notice is answered with
            // IDOK and leaves the script where it was.
            if ((Type & MB_YESNO) == MB_YESNO && Script != nullptr)
                Given = Reply(static_cast<Answer>(Script->Next() % Answers));
            Replies.push_back(Given);
            return Given;
        });
    // The page is noted as text and not opened, for Run to compare with the address it expects.
    SetShellExecuteHandler([this](HWND, const std::string& Operation, const std::string& File,
                                  int) { Opened.push_back(Operation + " " + File); });
    // The byte picks one of the 36 pairs: 46 gives entry 10, which throws 2 and 5. It is also kept
    // in ThrowByte, which tells Run that the clock was read and lets it work out the same dice.
    SetCounterHandler([this] {
        ThrowByte = Script != nullptr ? Script->Next() : 0;
        return DiceSeeds[*ThrowByte % DiceSeeds.size()];
    });
}

// The window closes while the handlers are still set, so a call made on closing still finds them.
// They are cleared afterwards because they point to this player.
TPlayer::~TPlayer() {
    Close();
    SetAssistiveListener(nullptr);
    SetMessageBoxHandler(nullptr);
    SetShellExecuteHandler(nullptr);
    SetCounterHandler(nullptr);
}

// Plays one script from a clean state and throws TPlayFault at the first rule that fails. What one
// script leaves in files, settings or model must not reach the next, or a failure would depend on
// the scripts played before.
void TPlayer::Play(std::string_view Bytes, bool AidsOn) {
    TScriptReader Reader(Bytes);
    // Script points to a local reader. Leave is declared after it and so destroyed before it,
    // which clears the pointer while the reader still exists.
    Script = &Reader;
    std::filesystem::current_path(Folder->Path);
    // However the script ends, the window goes and the working directory comes back.
    const std::unique_ptr<TPlayer, void (*)(TPlayer*)> Leave(this, [](TPlayer* Player) {
        // Closing comes first, while the script and the game folder are still in place for
        // whatever the window does as it goes.
        Player->Close();
        Player->Script = nullptr;
        std::filesystem::current_path(Player->Home);
    });
    // The files are set in the working directory, so this must follow the change of folder above.
    Files.Reset();
    std::filesystem::remove(RecordFile);
    // The expected record goes together with the record file. Keeping either one would let a load
    // bring back turns of an earlier script.
    SavedRecord.reset();
    // Without its settings the window starts at the default zoom with the aids off, and the empty
    // Remembered says the same.
    std::filesystem::remove_all(Settings);
    Remembered.clear();
    Aided = AidsOn;
    // The settings must be written before a step opens the window, which finds the aids switched
    // on there. Remembered takes the same entry, since later checks compare it with the whole
    // file.
    if (AidsOn) {
        Remembered["aids"] = "1";
        std::filesystem::create_directories(Settings / "zarivet");
        std::ofstream(Settings / "zarivet" / "zarivet.conf") << "aids=1\n";
    }
    // Until a game has been built there need not be a quick-save, so CheckState leaves it
    // unchecked while this is false.
    Built = false;
    QuickSaveChecked.clear();
    Quit = false;
    FollowsPointer = false;
    Listening = false;
    SetAssistiveListener(nullptr);
    StepInScript = 0;
    try {
        // Quitting ends the script even with bytes left over.
        while (!Reader.AtEnd() && !Quit)
            PlayStep();
        // A script that is empty or just changes files has opened no window yet. Opening it here
        // still checks the start-up, and Observe below needs a window.
        if (!Form)
            Open();
        Ended = Observe();
    } catch (const TPlayFault& Fault) {
        // The step number is added here, once, so the checks need not know it.
        throw TPlayFault("step " + std::to_string(StepInScript) + ": " + Fault.what());
    }
    Longest = std::max(Longest, StepInScript);
}

// One opcode byte carries both the kind and a parameter: 2 * StepKinds + 1 means kind 1 with
// parameter 2. Further bytes are read as the kind needs them, so a change in how many a step reads
// shifts the meaning of the rest of the script.
void TPlayer::PlayStep() {
    const uint8_t Opcode = Script->Next();
    const auto Kind = static_cast<StepKind>(Opcode % StepKinds);
    const int Parameter = Opcode / StepKinds;
    // These steps are handled before a window is opened. A file changed at this point alters what
    // the start-up finds, and a screen reader may be listening before the window exists.
    switch (Kind) {
    case StepKind::File: {
        const auto File = static_cast<GameFile>(Parameter % GameFiles);
        ChangeFile(File, static_cast<Variant>(Script->Next() % Variants));
        return;
    }
    case StepKind::Window: {
        const auto Step = static_cast<WindowStep>(Parameter % WindowSteps);
        if (Step == WindowStep::StartListening || Step == WindowStep::StopListening) {
            Listen(Step == WindowStep::StartListening);
            return;
        }
        break;
    }
    default:
        break;
    }
    // The first step that needs a window opens it, which counts as a step of its own.
    if (!Form)
        Open();
    switch (Kind) {
    case StepKind::Press: {
        // Read into a variable first: C++ leaves the order of evaluating arguments open, and both
        // reads advance the same script.
        const uint8_t Flags = Script->Next();
        Press(Flags, Script->NextAim());
        break;
    }
    case StepKind::Move:
        Move(Script->NextAim());
        break;
    case StepKind::Key:
        Key(Parameter);
        break;
    case StepKind::Drag:
        Drag(Script->Next());
        break;
    case StepKind::CommandKey:
        CommandKey(Parameter);
        break;
    case StepKind::Window:
        Window(static_cast<WindowStep>(Parameter % WindowSteps));
        break;
    default:
        Choose(CommandOf(Parameter));
        break;
    }
}

// Forgets what the handlers collected in the last step. It has to run before the step acts, or the
// boxes and clock readings of two steps would be judged together.
void TPlayer::BeginStep() {
    ++Steps;
    ++StepInScript;
    Boxes.clear();
    Replies.clear();
    Opened.clear();
    ThrowByte.reset();
    Heard.clear();
}

void TPlayer::Open() {
    BeginStep();
    // What the start-up should do is worked out from the files before the window reads them.
    const std::optional<std::string> Error = Files.BuildError("");
    const std::string Position = Error ? "" : FormatPosition(ReadPositionFile(""));
    Form = std::make_unique<TForm1>();
    // Form1 borrows the window that Form owns, and Close sets it back to null.
    Form1 = Form.get();
    CursorPlace = FirstPoint;
    TApplication::Dispatch([this] { Form->OnCreate(Form.get()); });
    Form->show();

    const TObservation After = Observe();
    // The start-up names no side in the caption. A new game, a load, a take-back or an ended turn
    // is what first sets it.
    ExpectedCaption = "Form1";
    // A failed start-up shows one error and goes on without a game. A new game, a load and a
    // take-back stay enabled, so the script can recover from it.
    if (Error) {
        ExpectBoxes({ErrorBox(*Error)});
        Require(!After.HasGame && After.Label == "Kocka", "a failed start-up leaves no game");
        ExpectedMenu = NoGameMenu;
    } else {
        ExpectBoxes({});
        ExpectBuilt(After, Position);
        ExpectedMenu = StartUpMenu;
    }
    CheckState(After);
}

// OnDestroy runs while the window still exists, and the game goes last. Calling this again, or
// with no window opened, just resets Hra.
void TPlayer::Close() {
    if (Form) {
        TApplication::Dispatch([this] { Form->OnDestroy(Form.get()); });
        Form.reset();
        Form1 = nullptr;
    }
    Hra.reset();
}

TPress PressOf(uint8_t Flags) {
    // Left stands twice, so two of the four bit patterns press it.
    static constexpr Qt::MouseButton ButtonOfBits[] = {Qt::LeftButton, Qt::RightButton,
                                                       Qt::MiddleButton, Qt::LeftButton};
    TPress Press;
    Press.Button = ButtonOfBits[Flags & ButtonBits];
    // Qt counts the button being pressed among the held ones, so it is always part of the set.
    Press.Held = Press.Button;
    // The extra button is the right one, or the left one when the right one is pressed. It always
    // differs from the button pressed, so the press is no longer one button alone.
    if ((Flags & OtherButtonHeld) != 0)
        Press.Held |= Press.Button == Qt::RightButton ? Qt::LeftButton : Qt::RightButton;
    if ((Flags & WithShift) != 0)
        Press.Keys |= Qt::ShiftModifier;
    if ((Flags & WithCtrl) != 0)
        Press.Keys |= Qt::ControlModifier;
    if ((Flags & WithAlt) != 0)
        Press.Keys |= Qt::AltModifier;
    Press.Double = (Flags & SecondOfDoubleClick) != 0;
    return Press;
}

// The press goes where a real one would: to the board, the dice label over it, or
// past the window.
QWidget* TPlayer::SendPress(const TPress& Press, QPoint At) {
    // A point past the window finds no child. Nothing is sent then, and the null result tells the
    // caller so.
    QWidget* Target = Form->Client()->childAt(OnScreen(At));
    if (Target != nullptr)
        Send(Target, Press.Double ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress,
             Target->mapFrom(Form->Client(), OnScreen(At)), Press.Button, Press.Held, Press.Keys);
    return Target;
}

// Aims at the last screen pixel of the enlarged board pixel, where a wrong conversion back shows
// first. At zoom 3, board pixel 10 covers 30 to 32 and the result is 32, which divided by 3 gives
// 10 again. Pixel -1 goes to -1 and stays outside.
QPoint TPlayer::OnScreen(QPoint At) const {
    const int Zoom = Form->Image1->Zoom();
    return At * Zoom + QPoint(Zoom - 1, Zoom - 1);
}

void TPlayer::Press(uint8_t Flags, TAim Aim) {
    BeginStep();
    const TObservation Before = Observe();
    // Resolved before the press, because an aim at a checker depends on where it lies now.
    const QPoint At = Resolve(Aim);
    const TPress Press = PressOf(Flags);
    QWidget* Target = SendPress(Press, At);
    // The release goes to the widget that took the press, as it does with Qt's mouse grab, and the
    // released button is already gone from the held set. The second snapshot follows it, so a
    // release that did something would show up.
    if (Target != nullptr)
        Send(Target, QEvent::MouseButtonRelease, Target->mapFrom(Form->Client(), OnScreen(At)),
             Press.Button, Press.Held & ~Press.Button, Press.Keys);
    const TObservation After = Observe();
    ExpectPress(Before, After, Target, Press, At);
    CheckState(After);
}

void TPlayer::ExpectPress(const TObservation& Before, const TObservation& After,
                          const QWidget* Target, const TPress& Press, QPoint At) {
    if (Target == Form->Image1)
        Require(!Form->Image1->FocusFrame(), "a press on the board hides the keyboard cursor");
    // A press counts for the game only on the board itself, with the left button alone, and after
    // a throw. Any other must leave even the board undrawn. One that counts picks up with an empty
    // hand and drops with a full one.
    if (Target != Form->Image1 || !Press.LeftAlone() || !Before.HasGame || !Before.Thrown)
        Require(Unchanged(Before, After) && Boxes.empty(),
                "a press that does not reach the game changes nothing");
    else if (!Before.Holding)
        ExpectPickUp(Before, After, At);
    else
        ExpectDrop(Before, After, At);
}

void TPlayer::Move(TAim Aim) {
    BeginStep();
    const TObservation Before = Observe();
    const QPoint At = Resolve(Aim);
    // Without a button held, the board hears of the pointer only while it is over it.
    const bool OverBoard = Form->Client()->childAt(OnScreen(At)) == Form->Image1;
    if (OverBoard) {
        Send(Form->Image1, QEvent::MouseMove, Form->Image1->mapFrom(Form->Client(), OnScreen(At)),
             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        Require(!Form->Image1->FocusFrame(), "a move over the board hides the keyboard cursor");
    }
    const TObservation After = Observe();
    // A held checker stays where it was last drawn while the pointer is off the board, so that
    // move belongs to the unchanged case.
    if (OverBoard && Before.HasGame && Before.Holding)
        ExpectCarried(Before, After, At);
    else
        Require(Unchanged(Before, After) && Boxes.empty(),
                "a move with no checker in hand draws nothing and changes nothing");
    CheckState(After);
}

void TPlayer::Choose(Command Item) {
    BeginStep();
    // The action is handed over as a function, because Run must look at the window and the files
    // before the command is given. The key and the menu item differ here alone and are then judged
    // by the same rules.
    Run(Item, [this, Item] {
        if (Item == Command::NewGameKey) {
            // Keys go to the active window; it becomes active once events are handled.
            if (!Form->isActiveWindow()) {
                Form->activateWindow();
                QApplication::processEvents();
            }
            QTest::keyClick(Form->windowHandle(), Qt::Key_F2);
        } else {
            ItemOf(Item).Action()->trigger();
        }
    });
}

void TPlayer::Run(Command Item, const std::function<void()>& Give) {
    // The snapshot and the enabled state belong to the moment before the command, which may change
    // both.
    const TObservation Before = Observe();
    TMenuItem& MenuItem = ItemOf(Item);
    const bool Enabled = MenuItem.Enabled();
    const bool Builds = Item == Command::NewGame || Item == Command::NewGameKey ||
                        Item == Command::Load || Item == Command::TakeBack;
    const std::string FileName =
        Item == Command::Load ? "save.poz" : (Item == Command::TakeBack ? QuickSaveFile : "");
    // The expected outcome must be read before the command runs. A successful build writes the
    // quick-save, which is the very file a take-back reads.
    const std::optional<std::string> Error = Builds ? Files.BuildError(FileName) : std::nullopt;
    const std::string Position =
        Builds && !Error ? FormatPosition(ReadPositionFile(FileName)) : std::string();
    const std::optional<std::string> SaveError =
        Item == Command::Save ? Files.SaveError() : std::nullopt;

    Give();
    const TObservation After = Observe();
    Require(Item == Command::WebPage || Opened.empty(), "only the web page command opens a page");
    Require(Item == Command::Throw || !ThrowByte, "only a throw reads the clock");

    // A disabled item must neither ask, throw, open a page nor draw. The model stays as it was,
    // and CheckState still confirms it.
    if (!Enabled) {
        Require(Unchanged(Before, After) && Boxes.empty() && !ThrowByte && Opened.empty(),
                "a disabled command does nothing");
        CheckState(After);
        return;
    }
    // Ending a turn raises its question only while the label still shows a die. With the label at
    // zeros it goes through unasked.
    const bool Asks = Item == Command::Load || Item == Command::Save || Item == Command::Quit ||
                      (Item == Command::EndTurn && Before.Label != NoDice);
    // Both are false when the box was closed without an answer or never came.
    const bool Yes = Asks && !Replies.empty() && Replies[0] == IDYES;
    const bool No = Asks && !Replies.empty() && Replies[0] == IDNO;

    switch (Item) {
    case Command::NewGame:
    case Command::NewGameKey:
        if (Error) {
            ExpectBoxes({ErrorBox(*Error)});
            Require(!After.HasGame, "a failed new game leaves no game");
            ExpectedMenu = NoGameMenu;
        } else {
            ExpectBoxes({});
            ExpectBuilt(After, Position);
            ExpectedMenu = ReadyMenu;
            ExpectedCaption = CaptionRule(After.WhiteToMove);
        }
        break;
    case Command::Load:
    case Command::TakeBack: {
        // The expected boxes are gathered in the order they must appear: the question of a load
        // first, then an error if the file cannot be used. A take-back asks nothing.
        std::vector<ShownBox> Expected;
        if (Item == Command::Load) {
            Expected.push_back(LoadQuestion);
            if (!Yes) {
                ExpectBoxes(Expected);
                Require(Unchanged(Before, After), "a load not answered Yes changes nothing");
                break;
            }
        }
        // A failure keeps the game that was there, so the expected menu and caption are left
        // alone. A failed new game differs: it ends with no game.
        if (Error) {
            Expected.push_back(ErrorBox(*Error));
            ExpectBoxes(Expected);
            Require(SameGame(Before, After) && SameWindowAndFiles(Before, After) &&
                        After.BoardKey == Before.BoardKey,
                    "a failed load keeps the game, the window and the quick-save");
        } else {
            ExpectBoxes(Expected);
            // The command is passed on because a take-back and a load may keep recorded turns,
            // while a new game starts without any.
            ExpectBuilt(After, Position, Item);
            ExpectedMenu = ReadyMenu;
            ExpectedCaption = CaptionRule(After.WhiteToMove);
        }
        break;
    }
    case Command::Throw: {
        ExpectBoxes({});
        Require(ThrowByte.has_value(), "a throw reads the clock");
        const auto [First, Second] = DiceOf(*ThrowByte);
        // The dice are copied from the result, so this comparison covers everything else about the
        // game. The dice are judged by range below.
        TObservation Expected = Before;
        Expected.Dice = After.Dice;
        Expected.Thrown = true;
        Require(SameGame(Expected, After) && After.QuickSave == Before.QuickSave &&
                    After.SaveFile == Before.SaveFile,
                "a throw changes the dice only");
        // A throw of 6 and 4 may come out as 5 and 4, but neither die may fall to 0 or rise above
        // what was thrown.
        Require(After.Dice[1] >= 1 && After.Dice[1] <= First && After.Dice[2] >= 1 &&
                    After.Dice[2] <= Second,
                "the dice are those thrown, lowered at most");
        // Whether it is a pair depends on the dice as thrown. A 6 and 5 lowered to 5 and 5 stay
        // two dice, while a thrown pair must repeat the first die as it was lowered.
        const int32_t Doubled = First == Second ? After.Dice[1] : 0;
        Require(After.Dice[3] == Doubled && After.Dice[4] == Doubled, "a pair gives four dice");
        // Both forms are kept for the end of the turn, when they go into the expected record.
        ThrownThisTurn = {First, Second};
        CappedThisTurn = {After.Dice[1], After.Dice[2], After.Dice[3], After.Dice[4]};
        ExpectedMenu = ThrownMenu;
        break;
    }
    case Command::EndTurn:
        // The question is whether the player means to cheat, so No is the answer that ends the
        // turn. Yes or a closed box leaves the game as it was.
        if (Asks && !No) {
            ExpectBoxes({CheatQuestion});
            Require(Unchanged(Before, After), "a turn not ended changes nothing");
            break;
        }
        ExpectBoxes(Asks ? std::vector<ShownBox>{CheatQuestion} : std::vector<ShownBox>{});
        // Only positions are compared, since a checker in hand is put back and its pixels may
        // change.
        for (int I = FirstChecker; I <= LastChecker; ++I)
            Require(After.Checkers[I].Position == Before.Checkers[I].Position,
                    "ending a turn moves no checker to another place");
        Require(After.Dice == Before.Dice, "ending a turn leaves the dice");
        ExpectEndOfTurn(Before, After);
        Events.PutBackAtEndOfTurn += Before.Holding ? 1 : 0;
        break;
    case Command::Save:
        if (!Yes) {
            ExpectBoxes({SaveQuestion});
            Require(Unchanged(Before, After), "a save not answered Yes changes nothing");
            break;
        }
        if (SaveError)
            ExpectBoxes({SaveQuestion, SavedNotice, ErrorBox(*SaveError)});
        else
            ExpectBoxes({SaveQuestion, SavedNotice});
        Require(SameGame(Before, After) && After.QuickSave == Before.QuickSave &&
                    After.Label == Before.Label && After.BoardKey == Before.BoardKey,
                "a save changes nothing but the saved game");
        // A failed save must leave the earlier file as it was, byte for byte.
        Require(After.SaveFile ==
                    (SaveError ? Before.SaveFile : PositionText(After, After.WhiteToMove)),
                "a save writes the position and the side to move");
        // The record is remembered with the position it belongs to, for a later load to be checked
        // against. Saving is disabled once dice are thrown, so there are no moves of an unfinished
        // turn to keep.
        if (!SaveError) {
            SavedRecord = {StartSeen, TurnsSeen};
            SavedPosition = PositionOfBytes(After.SaveFile);
        }
        break;
    case Command::About:
        ExpectBoxes({{AboutText(), "Zarivet - O Hre", MB_OK}});
        Require(Unchanged(Before, After), "the About box changes nothing");
        break;
    case Command::WebPage:
        ExpectBoxes({});
        Require(Opened == std::vector<std::string>{"open " + std::string(GamePageUrl)},
                "the web page is opened once");
        Require(Unchanged(Before, After), "opening the web page changes nothing");
        break;
    case Command::Quit:
        ExpectBoxes({QuitQuestion});
        // The window is hidden but still exists, so the last snapshot in Play can be taken. The
        // state checks are skipped, and Quit ends the script.
        if (Yes) {
            Require(!After.Visible, "quitting closes the window");
            Quit = true;
            return;
        }
        Require(Unchanged(Before, After), "a quit not answered Yes changes nothing");
        break;
    }
    CheckState(After);
}

// A screen reader that starts finds the board as it stands; while it listens, the
// board's texts follow every step (CheckTexts), and what it is told is kept for the
// step that asked.
void TPlayer::Listen(bool Starts) {
    BeginStep();
    Listening = Starts;
    // With no window yet there is nothing to compare, and the listener is simply set for the
    // window to come.
    const std::optional<TObservation> Before =
        Form ? std::optional<TObservation>(Observe()) : std::nullopt;
    // The listener lives on after this call and fills Heard during later steps, so it captures
    // this and nothing local. Events that yield no announcement are dropped.
    const auto Hear = [this](QAccessibleEvent* Event) {
        if (std::optional<std::string> Text = Announcement(Event))
            Heard.push_back(std::move(*Text));
    };
    SetAssistiveListener(Starts ? TAssistiveListener(Hear) : nullptr);
    if (!Before)
        return;
    const TObservation After = Observe();
    Require(Unchanged(*Before, After) && Boxes.empty(), "a screen reader changes nothing");
    CheckState(After);
}

void TPlayer::ChangeFile(GameFile File, Variant Kind) {
    BeginStep();
    // Before the start-up there is no window to observe, and the change shows its effect when Open
    // reads the files.
    if (!Form) {
        Files.Set(File, Kind, *Script);
        return;
    }
    const TObservation Before = Observe();
    Files.Set(File, Kind, *Script);
    TObservation After = Observe();
    // Of what a snapshot holds, save.poz alone may differ here, so it is set equal and everything
    // else must match.
    After.SaveFile = Before.SaveFile;
    Require(Unchanged(Before, After) && Boxes.empty(), "a file changed aside changes no game");
}

// Checks a press made with an empty hand. CarriedTo is set when the same step has also moved the
// checker along, so it is then expected at that point and the board may have been drawn on.
void TPlayer::ExpectPickUp(const TObservation& Before, const TObservation& After, QPoint At,
                           std::optional<QPoint> CarriedTo) {
    Require(Boxes.empty() && SameWindowAndFiles(Before, After), "a pick-up shows nothing");
    Require(After.BoardKey == Before.BoardKey || (CarriedTo && After.Holding),
            "a pick-up draws nothing until the checker is carried");
    if (!After.Holding) {
        Require(SameGame(Before, After), "a press that lifts nothing changes nothing");
        // The latest checker under the pointer, if any, was not the mover's to lift.
        int Top = NoChecker;
        // The last match wins, so Top ends as the highest slot under the pointer, the one drawn
        // above the others.
        for (int I = FirstChecker; I <= LastChecker; ++I)
            if (Under(Before.Checkers[I], At))
                Top = I;
        if (Top != NoChecker && At.x() > Layout::PointerWindowLeft &&
            At.x() < Layout::PointerWindowRight) {
            // Nothing lifted is accepted for two reasons: the top checker belongs to the other
            // side, or the mover has a checker on the bar and this is not one of them.
            const int Bar = Before.WhiteToMove ? PlaceWhiteBar : PlaceBlackBar;
            const TObservation::TChecker& Checker = Before.Checkers[Top];
            Require(Checker.White != Before.WhiteToMove ||
                        (Before.Count[Bar] > 0 && CountingPlace(Checker) != Bar),
                    "a checker of the side to move under the pointer is lifted");
        }
        return;
    }
    const int Lifted = After.Selected;
    Require(Lifted >= FirstChecker && Lifted <= LastChecker, "a real checker is lifted");
    const TObservation::TChecker& Checker = Before.Checkers[Lifted];
    const int From = CountingPlace(Checker);
    // The result is predicted from the first snapshot: one less in the place's count, with the
    // checker's position kept. A place of 5 goes to 4, and a checker put back makes it 5 again.
    TObservation Expected = Before;
    Expected.Holding = true;
    Expected.Selected = Lifted;
    --Expected.Count[From];
    if (CarriedTo) {
        Expected.Checkers[Lifted].X = CarriedTo->x();
        Expected.Checkers[Lifted].Y = CarriedTo->y();
    }
    Require(SameGame(Expected, After), "a pick-up takes one checker out of its place's count");
    Require(Checker.White == Before.WhiteToMove, "the side to move lifts its own checker");
    Require(Under(Checker, At) && At.x() > Layout::PointerWindowLeft &&
                At.x() < Layout::PointerWindowRight,
            "the lifted checker is under the pointer");
    // Checkers are drawn in slot order, so the later of two overlapping ones is the one the player
    // sees.
    for (int I = Lifted + 1; I <= LastChecker; ++I)
        Require(!Under(Before.Checkers[I], At),
                "of two checkers under the pointer the later is lifted");
    const int Bar = Before.WhiteToMove ? PlaceWhiteBar : PlaceBlackBar;
    Require(Before.Count[Bar] == 0 || From == Bar,
            "a side with a checker on its bar lifts it first");
    // Until it is carried, the checker still lies where it was lifted. This flag tells CheckState
    // which of the two points to expect.
    FollowsPointer = CarriedTo.has_value();
    if (CarriedTo)
        Pointer = *CarriedTo;
}

// The held checker drawn at At, and nothing else changed.
void TPlayer::ExpectCarried(const TObservation& Before, const TObservation& After, QPoint At) {
    // The board's key is not compared, because carrying redraws it. The drawn result is checked
    // against the scene in CheckState.
    TObservation Expected = Before;
    Expected.Checkers[Before.Selected].X = At.x();
    Expected.Checkers[Before.Selected].Y = At.y();
    Require(SameGame(Expected, After) && SameWindowAndFiles(Before, After) && Boxes.empty(),
            "the checker in hand is carried, and nothing else changes");
    FollowsPointer = true;
    Pointer = At;
}

// Tells three outcomes apart: refused, with the checker still in hand; put back where it came
// from; or moved, perhaps with a hit. After a completed drop it also decides whether the turn goes
// on.
void TPlayer::ExpectDrop(const TObservation& Before, const TObservation& After, QPoint At) {
    const int Held = Before.Selected;
    const bool Won = HasWon(After, true) || HasWon(After, false);
    ExpectBoxes(Won ? std::vector<ShownBox>{WinNotice} : std::vector<ShownBox>{});
    for (int I = 1; I <= 4; ++I)
        Require(After.Dice[I] <= Before.Dice[I], "a die is never raised");

    if (After.Holding) {
        // The dice are taken from the result because a refusal may still lower them. The label may
        // change with them and is checked against the dice in CheckState.
        TObservation Expected = Before;
        Expected.Dice = After.Dice;
        Expected.Checkers[Held].X = At.x();
        Expected.Checkers[Held].Y = At.y();
        Require(SameGame(Expected, After) && After.Caption == Before.Caption &&
                    After.Menu == Before.Menu && After.QuickSave == Before.QuickSave &&
                    After.SaveFile == Before.SaveFile,
                "a refused drop keeps the checker in hand, under the pointer");
        // A refused drop may turn a 6 into a 4, but not a 6 into a 0, since 0 marks a die as used.
        for (int I = 1; I <= 4; ++I)
            Require((After.Dice[I] == 0) == (Before.Dice[I] == 0), "a refused drop uses no die");
        FollowsPointer = true;
        Pointer = At;
        return;
    }

    // Holds the numbers of the dice that went to 0, not their values, which are looked up in the
    // first snapshot.
    std::vector<int> Used;
    for (int I = 1; I <= 4; ++I)
        if (Before.Dice[I] != 0 && After.Dice[I] == 0)
            Used.push_back(I);
    const TObservation::TChecker& From = Before.Checkers[Held];
    const TObservation::TChecker& To = After.Checkers[Held];
    int Moved = 0;
    for (int I = FirstChecker; I <= LastChecker; ++I) {
        // Apart from the held checker, one that changed its position can only have been hit, and
        // must meet the conditions below.
        if (I == Held || After.Checkers[I].Position == Before.Checkers[I].Position)
            continue;
        ++Moved;
        const int Bar = After.Checkers[I].White ? PlaceWhiteBar : PlaceBlackBar;
        Require(After.Checkers[I].White != From.White &&
                    Before.Checkers[I].Position == To.Position &&
                    CountingPlace(After.Checkers[I]) == Bar && Before.Count[To.Position] == 1,
                "only a lone checker of the other side on the target is hit, onto its bar");
    }
    Require(Moved <= 1, "a move hits one checker at most");
    Events.Hits += Moved;
    // An unchanged position means the checker was put back, which is no move and enters no record.
    // A real move is noted before the end of the turn is judged below, because that takes the
    // list.
    if (To.Position != From.Position) {
        MovesThisTurn.push_back({CountingPlace(From), CountingPlace(To), Moved == 1});
        // White moves up and black down, so white going from 5 to 9 and black from 9 to 5 both
        // make 4. A move the wrong way comes out negative and matches no die.
        const int Distance =
            Before.WhiteToMove ? To.Position - From.Position : From.Position - To.Position;
        Require(Used.size() == 1 && Before.Dice[Used[0]] == Distance,
                "a move uses one die of its length");
    } else {
        Require(Moved == 0 && Used.empty(), "a checker put back uses no die");
    }

    // Asked before the win, so a win with the last die ends the turn like any other. A win with
    // dice left keeps the same side to move until the turn is ended by command.
    const bool TurnOver = After.Dice == std::array<int32_t, 5>{};
    if (TurnOver) {
        ExpectEndOfTurn(Before, After);
    } else if (Won) {
        Require(!After.Thrown && After.QuickSave == Before.QuickSave,
                "a win ends the throw and the turn waits");
        ExpectedMenu = ThrownMenu;
    } else {
        Require(After.Thrown && After.QuickSave == Before.QuickSave,
                "a move with dice left goes on with the turn");
    }
    FollowsPointer = false;
}

// Checks a game just built against the position text read beforehand, then sets the turns that its
// record must hold. Item tells which earlier turns may survive.
void TPlayer::ExpectBuilt(const TObservation& After, const std::string& Position, Command Item) {
    Require(After.HasGame && !After.Thrown && !After.Holding && After.Selected == NoChecker &&
                After.Dice == std::array<int32_t, 5>{} && After.Label == NoDice,
            "a game is built with no dice and nothing in hand");
    Require(PositionText(After, After.WhiteToMove) == Position, "the game holds the position read");
    Require(After.QuickSave == Position, "the quick-save holds the game built");
    const TPosition Read = PositionOfBytes(Position);
    // Any build drops the moves of the turn in progress. The turns already ended are decided on
    // below.
    MovesThisTurn.clear();
    if (Item == Command::TakeBack) {
        // The record goes back to the turns that lead to the position restored.
        const std::optional<TPosition> Played = Replayed(StartSeen, TurnsSeen);
        // With three turns ended and a move of the fourth played, the three turns stay. If they
        // cannot be played back, or lead to another position, the record starts afresh at the one
        // restored.
        if (!Played || !SamePlaces(*Played, Read))
            ForgetTurns(Read);
    } else if (Item == Command::Load && SavedRecord && SamePlaces(SavedPosition, Read) &&
               SavedPosition.WhiteToMove() == Read.WhiteToMove()) {
        // Only the save's own record comes back, and only to the position it was saved with.
        StartSeen = SavedRecord->first;
        TurnsSeen = SavedRecord->second;
    } else {
        ForgetTurns(Read);
    }
    // From here on CheckState expects a valid quick-save.
    Built = true;
    FollowsPointer = false;
}

void TPlayer::ExpectEndOfTurn(const TObservation& Before, const TObservation& After) {
    Require(After.HasGame && !After.Thrown && !After.Holding && After.Label == NoDice,
            "an ended turn waits for the next throw");
    Require(After.WhiteToMove != Before.WhiteToMove, "the other side is to move");
    // When white ends a turn, black is to move but the file says white. A take-back straight
    // afterwards therefore gives the move to white again.
    Require(After.QuickSave == PositionText(After, Before.WhiteToMove),
            "the quick-save holds the position and the side that ended the turn");
    ExpectedMenu = ReadyMenu;
    ExpectedCaption = CaptionRule(After.WhiteToMove);
    FollowsPointer = false;
    ++Events.TurnsEnded;
    TurnsSeen.push_back(
        {Before.WhiteToMove, std::move(MovesThisTurn), ThrownThisTurn, CappedThisTurn});
    // A vector that has been moved from may hold anything, so it is cleared to make the next turn
    // start empty.
    MovesThisTurn.clear();
}

// A game built anew has no turn played yet.
void TPlayer::ForgetTurns(const TPosition& Start) {
    MovesThisTurn.clear();
    TurnsSeen.clear();
    StartSeen = Start;
}

// Compares number, order, texts and type of the boxes, then adds them to the totals. Call it once
// a step, or the same boxes are counted twice.
void TPlayer::ExpectBoxes(const std::vector<ShownBox>& Expected) {
    bool Match = Boxes.size() == Expected.size();
    for (std::size_t I = 0; Match && I < Expected.size(); ++I)
        Match = Same(Boxes[I], Expected[I]);
    if (!Match)
        Fail("boxes shown:" + Listed(Boxes) + "; expected:" + Listed(Expected));
    for (const ShownBox& Box : Boxes) {
        Events.ErrorsExplained += (Box.Type & MB_ICONERROR) != 0 ? 1 : 0;
        Events.Wins += Same(Box, WinNotice) ? 1 : 0;
    }
}

// Compares the window and the game with the model, so the expected menu, caption, turns and
// pointer must be up to date before it is called. Without a game it stops after the window's own
// checks.
void TPlayer::CheckState(const TObservation& Now) {
    Require(Form->Aids->On() == Aided && Form->Aids->Line().isVisible() == Aided &&
                (Aided || Form->Image1->Overlay().empty()),
            "the aids show only while they are on");
    if (Now.Menu != ExpectedMenu)
        Fail("menu states " + Now.Menu + ", the window's state table says " + ExpectedMenu);
    if (Now.Caption != ExpectedCaption)
        Fail("caption \"" + Now.Caption + "\", expected \"" + ExpectedCaption + "\"");
    // The file is parsed again only when its bytes have changed, since the same text would pass
    // again.
    if (Built && Now.QuickSave != QuickSaveChecked) {
        CheckQuickSave(Now.QuickSave);
        QuickSaveChecked = Now.QuickSave;
    }
    if (Listening)
        CheckTexts(Now);
    if (!Now.HasGame)
        return;
    // This comes before the checks below, which read places and checkers through pointers that it
    // has tested.
    CheckWhole(*Hra);
    const TTurnRecord& Record = Form->GameRecord->Turns();
    CheckRecordReplays(*Hra, Record);
    Require(Record.Turns() == TurnsSeen && Record.MovesThisTurn() == MovesThisTurn &&
                SamePlaces(Record.Start(), StartSeen),
            "the record holds every turn as the steps played it, from the game built");
    // A held checker that has not yet followed the pointer is passed as no point at all, and is
    // then expected in the slot it was lifted from.
    CheckLayout(*Hra,
                Now.Holding && FollowsPointer ? std::optional<QPoint>(Pointer) : std::nullopt);
    CheckDiceLabel(*Hra, Now.Label);
    // The scene is drawn again only when the board or a checker changed.
    if (Now.BoardKey != SceneKey || Now.Checkers != SceneCheckers) {
        Require(Scene.Shows(*Hra, FollowsPointer, Form->Image1->Canvas()->Surface()),
                "the board shows every checker where it lies, the one in hand on top");
        SceneKey = Now.BoardKey;
        SceneCheckers = Now.Checkers;
    }
}

// The expected texts are made afresh from the game, so a description kept from before the step
// fails. Without a game the board must say so and offer no places.
void TPlayer::CheckTexts(const TObservation& Now) {
    const TAccessibleParts& Parts = *TAccessibleParts::Of(*Form->Image1);
    const std::string Board = Parts.Description().toStdString();
    ++Events.Listened;
    if (!Now.HasGame) {
        Require(Board == NoGameText() && Parts.ChildCount() == 0,
                "with no game, a screen reader hears so and finds no places");
        return;
    }
    Require(Board == BoardText(*Hra, CursorPlace),
            "a screen reader finds the board's description as the game stands");
    Require(Parts.ChildCount() == PlaceCount, "a screen reader finds the 28 places");
    for (int Place = 0; Place < PlaceCount; ++Place)
        Require(Parts.AreaName(Place).toStdString() == PlaceText(*Hra, Place),
                "a screen reader finds each place named as it stands");
}

// Needs a window but not a game: without one, the game's fields keep their defaults. The
// sentinel's slot is copied as well, so a change to it also counts.
TObservation TPlayer::Observe() const {
    TObservation Now;
    Now.HasGame = Hra != nullptr;
    if (Hra) {
        for (int Place = 0; Place < PlaceCount; ++Place) {
            Now.PlaceWhite[Place] = Hra->Places[Place]->White;
            Now.Count[Place] = Hra->Places[Place]->Count;
        }
        for (int I = FirstChecker; I <= NoChecker; ++I) {
            const TPanak& Checker = *Hra->Checkers[I];
            Now.Checkers[I] = {Checker.White, Checker.Position, Checker.X, Checker.Y};
        }
        Now.Dice = Hra->Dice;
        Now.WhiteToMove = Hra->WhiteToMove;
        Now.Holding = Hra->Holding;
        Now.Thrown = Hra->Thrown;
        Now.Selected = Hra->Selected;
    }
    Now.Label = Form->Label1->Caption();
    Now.Caption = Form->Caption();
    // This order gives the digits of the expected menu states their meaning and has to stay the
    // same as theirs.
    for (const TMenuItem* Item : {Form->N4.get(), Form->N3.get(), Form->N1.get(),
                                  Form->Kolosp1.get(), Form->Hd1.get(), Form->KoniecKola1.get()})
        Now.Menu += Item->Enabled() ? '1' : '0';
    Now.Visible = Form->isVisible();
    Now.QuickSave = Contents(QuickSaveFile);
    Now.SaveFile = Contents("save.poz");
    Now.BoardKey = Form->Image1->Canvas()->Surface().cacheKey();
    return Now;
}

// Reads an aim as Script.cpp writes it.
QPoint TPlayer::Resolve(TAim Aim) const {
    switch (static_cast<AimMode>(Aim.Mode % AimModes)) {
    case AimMode::AtChecker:
        // The offset runs from -12 to 12 on each axis, so B = 30 gives 5 - 12 = -7. With no game
        // there is no checker to aim at, and the aim is read as a pixel.
        if (Hra) {
            const TPanak& Checker = *Hra->Checkers[Aim.A % CheckerTotal + FirstChecker];
            return {Checker.X + Aim.B % 25 - 12, Checker.Y + Aim.C % 25 - 12};
        }
        break;
    case AimMode::AtPlace: {
        const int Place = Aim.A % PlaceCount;
        const bool Bar = Place == PlaceWhiteBar || Place == PlaceBlackBar;
        // Strays up to 11 pixels sideways. On a bar it stays within 10 of the row, and elsewhere Y
        // runs from 74 to 172.
        return {PlaceX(Place) + Aim.B % 23 - 11,
                Bar ? Layout::BarRowY + Aim.C % 21 - 10 : 74 + Aim.C % 99};
    }
    case AimMode::Pixel:
        break;
    }
    // B lends two bits to A so that X can span the board: A = 200 and B = 1 give 456 - 28 = 428. X
    // starts at -28 and Y at -24, so some aims fall outside.
    return {(Aim.A | ((Aim.B & 3) << 8)) % 672 - 28, Aim.C % 243 - 24};
}

// Listening has been handled before a window is needed.
void TPlayer::Window(WindowStep Step) {
    // The last branch turns a step into a key by its distance from ZoomIn, so the zoom steps must
    // stand last and in the order of ZoomKey.
    if (Step == WindowStep::Rules)
        ShowRules();
    else if (Step == WindowStep::Aids)
        SwitchAids();
    else
        Zoom(static_cast<ZoomKey>(static_cast<int>(Step) - static_cast<int>(WindowStep::ZoomIn)));
}

// F1 and Escape, as a player reads the rules: nothing of the game or the window changes.
void TPlayer::ShowRules() {
    BeginStep();
    const TObservation Before = Observe();
    // The snapshot does not include the keyboard cursor, so its frame is kept apart and compared
    // as well.
    const std::optional<TRect> Frame = Form->Image1->FocusFrame();
    // Keys go to the active window; it becomes active once events are handled.
    if (!Form->isActiveWindow()) {
        Form->activateWindow();
        QApplication::processEvents();
    }
    QTest::keyClick(Form->windowHandle(), Qt::Key_F1);
    Require(Form->Rules != nullptr && Form->Rules->isVisible(), "F1 shows the rules");
    // Escape goes to the rules' own window, not to the game's.
    QTest::keyClick(Form->Rules->windowHandle(), Qt::Key_Escape);
    Require(!Form->Rules->isVisible(), "Escape closes the rules");
    const TObservation After = Observe();
    Require(Unchanged(Before, After) && Boxes.empty() && Form->Image1->FocusFrame() == Frame,
            "the rules change nothing");
    CheckState(After);
}

// F3: the aids come on or go off and are remembered; nothing of the game, the menu or
// the files changes, and the window takes the line under the board or gives it up.
void TPlayer::SwitchAids() {
    BeginStep();
    const TObservation Before = Observe();
    if (!Form->isActiveWindow()) {
        Form->activateWindow();
        QApplication::processEvents();
    }
    QTest::keyClick(Form->windowHandle(), Qt::Key_F3);
    // The model is switched before the checks, because ClientAt reads it to decide whether the
    // line counts.
    Aided = !Aided;
    Remembered["aids"] = Aided ? "1" : "0";
    const TObservation After = Observe();
    // This covers the board's canvas too, so the aids have to be shown without drawing on it.
    Require(Unchanged(Before, After) && Boxes.empty(), "the aids change nothing of the game");
    Require(Form->Client()->size() == ClientAt(Form->Image1->Zoom()),
            "the window takes the line under the board only while the aids are on");
    Require(SettingsFile() == Remembered, "the aids are remembered");
    ++Events.AidsSwitched;
    CheckState(After);
}

QSize TPlayer::ClientAt(int Zoom) const {
    const QSize Board = QSize(Layout::BoardWidth, Layout::BoardHeight) * Zoom;
    // The line keeps its own height at any zoom, so it is added after the board has been enlarged.
    return Aided ? Board + QSize(0, Form->Aids->Line().height()) : Board;
}

// Splits each line at its first equals sign, so "aids=1" gives "aids" the value "1". A line
// without the sign becomes a key with an empty value, and a stray line therefore fails the
// comparison with Remembered.
std::map<std::string, std::string> TPlayer::SettingsFile() const {
    std::map<std::string, std::string> Lines;
    std::istringstream Text(ReadBytes(Settings.string() + "/zarivet/zarivet.conf"));
    for (std::string Line; std::getline(Text, Line);) {
        const std::size_t Equals = Line.find('=');
        Lines[Line.substr(0, Equals)] = Equals == std::string::npos ? "" : Line.substr(Equals + 1);
    }
    return Lines;
}

// Ctrl+plus, Ctrl+minus or Ctrl+0: the window takes the zoom the key asks for as far as
// the screen holds it, and remembers it; nothing of the game changes.
void TPlayer::Zoom(ZoomKey Which) {
    BeginStep();
    const TObservation Before = Observe();
    const int Was = Form->Image1->Zoom();
    const QSize Room = Form->screen()->availableGeometry().size();
    // What the window's frame adds to the height, which must fit on the screen together with the
    // board.
    const int Around = Form->frameGeometry().height() - Form->Client()->height();
    const auto Fits = [&](int Zoom) {
        return Layout::BoardWidth * Zoom <= Room.width() &&
               Layout::BoardHeight * Zoom + Around <= Room.height();
    };
    // Stays 1 for Ctrl+0. Zooming in goes up by one to at most 4, and stays put when the next size
    // does not fit; zooming out stops at 1.
    int Wanted = 1;
    if (Which == ZoomKey::In)
        Wanted = Was < 4 && Fits(Was + 1) ? Was + 1 : Was;
    else if (Which == ZoomKey::Out)
        Wanted = std::max(Was - 1, 1);
    // Indexed by ZoomKey, so the order here must follow that of the enumeration.
    static constexpr Qt::Key Keys[] = {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_0};
    QTest::keyClick(Form->windowHandle(), Keys[static_cast<int>(Which)], Qt::ControlModifier);
    const TObservation After = Observe();
    Require(Unchanged(Before, After) && Boxes.empty(), "a zoom key changes nothing of the game");
    Require(Form->Image1->Zoom() == Wanted && Form->Client()->size() == ClientAt(Wanted) &&
                Form->Label1->pos() == QPoint(Layout::DiceLabelX, Layout::DiceLabelY) * Wanted,
            "the window takes the zoom the key asks for, as far as the screen holds it");
    // Remembered even when the zoom stays the same: Ctrl+0 at zoom 1 must still leave an entry of
    // 1 in the settings.
    Remembered["zoom"] = std::to_string(Wanted);
    Require(SettingsFile() == Remembered, "the zoom shown is remembered");
    Events.LargestZoom = std::max(Events.LargestZoom, Wanted);
    CheckState(After);
}

TMenuItem& TPlayer::ItemOf(Command Item) const {
    switch (Item) {
    case Command::NewGame:
    case Command::NewGameKey:
        return *Form->N4;
    case Command::Save:
        return *Form->N3;
    case Command::Load:
        return *Form->N1;
    case Command::TakeBack:
        return *Form->Kolosp1;
    case Command::Throw:
        return *Form->Hd1;
    case Command::EndTurn:
        return *Form->KoniecKola1;
    case Command::About:
        return *Form->N5;
    case Command::WebPage:
        return *Form->StrnkaHry1;
    case Command::Quit:
        break;
    }
    // Quit is the case that leaves the switch, so each command ends with an item.
    return *Form->Ukoni1;
}

std::string TPlayer::CaptionRule(bool WhiteToMove) const {
    return WhiteToMove ? "Na rade je biely" : "Na rade je čierny";
}

} // namespace Play
