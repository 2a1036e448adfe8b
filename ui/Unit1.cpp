#include "ui/Unit1.h"

#include "game/BoardText.h"
#include "game/Layout.h"
#include "game/Phrases.h"
#include "platform/AtomicWrite.h"
#include "platform/Dialogs.h"
#include "platform/FirstFrame.h"
#include "platform/Sound.h"
#include "ui/BuildTexts.h"
#include "ui/RulesText.h"

TForm1* Form1 = nullptr;
// The board input is given a reference to this pointer, not to the game, so it follows when a new
// game replaces the old one.
std::unique_ptr<THra> Hra;

namespace {

// Compared with the label's caption character for character: a change of spacing here alone would
// stop turns from ending by themselves.
const std::string NoDiceText = "0, 0, 0, 0";
const std::string CheatQuestion = "Snažíš sa podvádzať?";
const std::string CheatCaption = "Použiť len v nutnom prípade";
const std::string LoadQuestion = "Prajete si načítať hru???";
const std::string LoadCaption = "Zarivet - Načítavam...";
const std::string SaveQuestion = "Prajete si uložiť hru???";
const std::string SaveCaption = "Zarivet - Ukladám...";
const std::string SavedNotice = "Hra uložená";
const std::string SavedCaption = "Zarivet - Uložené";
const std::string AboutCaption = "Zarivet - O Hre";
const std::string QuitQuestion = "Naozaj chcete skončiť hru???";
const std::string QuitCaption = "Zarivet - Koniec";
const std::string WhiteToMoveCaption = "Na rade je biely";
const std::string BlackToMoveCaption = "Na rade je čierny";
const std::string SaveFile = "save.poz";
const std::string RulesCaption = "Pravidlá";

constexpr int VirtualKeyF2 = 113;

// The window's font: 8 points at 96 pixels per inch, a character height of 11 pixels.
const std::string StoredFontName = "Tahoma";
// 8 × 96 / 72 = 10.67, rounded to 11. By the Windows convention the minus sign asks for character
// height, not cell height.
constexpr int StoredFontHeight = -11;

// The window's stored menu: bar order, then the items of each heading in order.
struct StoredMenuItem {
    std::unique_ptr<TMenuItem> TForm1::*Item;
    const char* Caption;
    std::unique_ptr<TMenuItem> TForm1::*Heading; // null: on the bar itself
    int ShortCut;
    // Null for a heading that only opens its menu.
    void (TForm1::*OnClick)(TObject*);
};

// A heading must stand before its items, since BuildMenu adds an item to a heading already made:
// Sbor1 before N4, OHre1 before N5.
const StoredMenuItem StoredMenu[] = {
    {&TForm1::Sbor1, "Súbor", nullptr, 0, nullptr},
    {&TForm1::N4, "Nová Hra", &TForm1::Sbor1, VirtualKeyF2, &TForm1::N4Click},
    {&TForm1::N3, "Ulož", &TForm1::Sbor1, 0, &TForm1::N3Click},
    {&TForm1::N1, "Nahraj Hru", &TForm1::Sbor1, 0, &TForm1::N1Click},
    {&TForm1::Kolosp1, "Kolo späť", &TForm1::Sbor1, 0, &TForm1::Kolosp1Click},
    {&TForm1::Hd1, "Hádž", nullptr, 0, &TForm1::Hd1Click},
    {&TForm1::KoniecKola1, "Koniec Ťahu", nullptr, 0, &TForm1::KoniecKola1Click},
    {&TForm1::OHre1, "O Hre", nullptr, 0, nullptr},
    {&TForm1::N5, "O Hre", &TForm1::OHre1, 0, &TForm1::N5Click},
    {&TForm1::StrnkaHry1, "Stránka Hry", &TForm1::OHre1, 0, &TForm1::StrnkaHry1Click},
    {&TForm1::Ukoni1, "Ukončiť", nullptr, 0, &TForm1::Ukoni1Click},
};

} // namespace

std::string AboutText() {
    return std::string("Hru vytvoril ") + AboutAuthor + "\r\n" + "\r\n" +
           "verzia 1.00 Release Candidate 1" + "\r\n" + "\r\n" + "web: " + AboutWebAddress +
           "\r\n" + "e-mail: " + AboutEmail1 + "\r\n" + std::string(12, ' ') + AboutEmail2;
}

TForm1::TForm1() {
    SetCaption("Form1");
    move(0, 0);

    Image1 = new TImage(Client(), Layout::BoardWidth, Layout::BoardHeight);
    Image1->move(Layout::BoardOriginX, Layout::BoardOriginY);
    Image1->SetAccessibleName(BoardName(false));
    Narrator = std::make_unique<TNarrator>(*Image1);
    BoardInput = std::make_unique<TBoardInput>(
        *Image1, Hra, *Narrator,
        TBoardHandlers{
            [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
                Image1MouseDown(Sender, Button, Shift, X, Y);
            },
            [this](TObject* Sender, TShiftState Shift, int X, int Y) {
                Image1MouseMove(Sender, Shift, X, Y);
            },
            [this] { return RunIfEnabled(*Hd1); },
            [this] { return RunIfEnabled(*KoniecKola1); },
            [this] { return Hd1->Enabled() || KoniecKola1->Enabled(); },
        });
    Image1->OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                 int Y) {
        Announcing([&] { BoardInput->MouseDown(Sender, Button, Shift, X, Y); });
    };
    Image1->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                               int Y) {
        Announcing([&] { BoardInput->MouseUp(Sender, Button, Shift, X, Y); });
    };
    Image1->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
        BoardInput->MouseMove(Sender, Shift, X, Y);
    };
    Image1->OnKeyDown = [this](TObject* Sender, TKey Key, TShiftState Shift) {
        Announcing([&] { BoardInput->KeyDown(Sender, Key, Shift); });
    };
    Image1->OnListening = [this] { BoardInput->Describe(); };
    GameRecord = std::make_unique<TGameRecord>(*this, BoardInput->Turns());
    OnRecord = [this](TObject*) { GameRecord->Show(); };
    // Before the label has a text: a text laid out in the desktop's font first costs
    // the start-up that font's loading twice, once more for the menu bar.
    SetFont(StoredFontName, StoredFontHeight);
    Label1 = new TLabel(Client());
    Label1->move(Layout::DiceLabelX, Layout::DiceLabelY);
    Label1->SetCaption("Kocka");

    BuildMenu();
    // Once the menu bar is there, which takes room beside the board at every zoom.
    WindowZoom = std::make_unique<TZoom>(*this, *Image1, *Label1, *Narrator);
    WindowZoom->Restore();
    OnZoomKey = [this](TObject*, TZoomKey Key) { Announcing([&] { WindowZoom->KeyDown(Key); }); };
    OnCreate = [this](TObject* Sender) { Announcing([&] { FormCreate(Sender); }); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnHelp = [this](TObject* Sender) { FormHelp(Sender); };
    // What the first frame does not need waits until it is out.
    AfterFirstFrame(*Image1, [] {
        FlushHeldSaves();
        Sound::Start();
    });
    Aids = std::make_unique<TAids>(*this, *Image1);
    ConnectAids();
    OnAidsKey = [this](TObject*) {
        Announcing([this] {
            Aids->Toggle();
            ConnectAids();
        });
    };
}

// Refusals are asked why only while the aids show it.
void TForm1::ConnectAids() {
    BoardInput->OnRefused = nullptr;
    if (Aids->On())
        BoardInput->OnRefused = [this](TPoint At, const std::string& Why) {
            Aids->Refused(At, Why);
        };
}

void TForm1::BuildMenu() {
    MainMenu1 = new TMainMenu(this);
    for (const StoredMenuItem& Stored : StoredMenu) {
        // A reference to the form's own field, so the assignment below fills it. The form owns the
        // item; the menu receives a plain pointer.
        auto& Item = this->*Stored.Item;
        Item = std::make_unique<TMenuItem>(Stored.Caption);
        Item->SetShortCut(Stored.ShortCut);
        if (Stored.OnClick != nullptr)
            Item->OnClick = [this, Handler = Stored.OnClick](TObject* Sender) {
                Announcing([&] { (this->*Handler)(Sender); });
            };
        if (Stored.Heading == nullptr)
            MainMenu1->Add(Item.get());
        else
            (this->*Stored.Heading)->Add(Item.get());
    }
    SetMenu(MainMenu1);
}

// Screen readers hear the board anew after every event that may change the game,
// also when its handler fails half-way.
void TForm1::Announcing(const std::function<void()>& Handle) {
    // Begin and End must pair up, also across nested events. When a drop uses the last die, the
    // press makes the depth 1 and the click on "Koniec Ťahu" makes it 2; the inner end returns to
    // 1 in silence, and the press then speaks for both.
    Narrator->Begin();
    try {
        Handle();
    } catch (...) {
        // Without this the depth would never return to 0 after an exception, and later events
        // would stay silent.
        Announced();
        throw;
    }
    Announced();
}

// The board is described once an event and all it ran have ended, and what they did
// is spoken after its places are up to date.
void TForm1::Announced() {
    if (Narrator->Outermost()) {
        BoardInput->Describe();
        GameRecord->Refresh();
        Aids->Show(Hra.get(), BoardInput->Turns(), Hd1->Enabled() || KoniecKola1->Enabled());
    }
    Narrator->End();
}

bool TForm1::RunIfEnabled(TMenuItem& Item) {
    if (!Item.Enabled())
        return false;
    Item.Click();
    return true;
}

void TForm1::BuildGame(const std::string& FileName) {
    try {
        // Hra is assigned only once the constructor has finished. Callers come here with Hra
        // empty, so a failure leaves no game, and the commands that would dereference it are
        // switched off.
        Hra = std::make_unique<THra>(this, Image1->Canvas(), Label1, N3.get(), FileName);
    } catch (...) {
        DisableCommandsThatNeedAGame();
        throw;
    }
}

// "Nahraj Hru" and "Kolo späť" rebuild the game in place, or build one when the
// window has none.
void TForm1::RebuildGame(const std::string& FileName) {
    if (Hra)
        Hra->LoadFromFile(FileName);
    else
        BuildGame(FileName);
}

// "Nová Hra", "Nahraj Hru" and "Kolo späť" stay enabled, as they can still build a game.
void TForm1::DisableCommandsThatNeedAGame() {
    N3->SetEnabled(false);
    Hd1->SetEnabled(false);
    KoniecKola1->SetEnabled(false);
}

void TForm1::ApplyCaptionRule() {
    SetCaption(Hra->WhiteToMove ? WhiteToMoveCaption : BlackToMoveCaption);
}

// The stage between turns: throwing and saving are allowed, ending a turn is not. Hd1Click sets
// the opposite.
void TForm1::ReadyForThrow() {
    Hd1->SetEnabled(true);
    KoniecKola1->SetEnabled(false);
    N3->SetEnabled(true);
}

void TForm1::FormCreate(TObject*) {
    // The quick-save of the starting position is on disk before the window shows; it
    // is flushed once the first frame is out.
    const THeldFlushes StartUp;
    BuildGame("");
    GameRecord->Built(*Hra);
    Hd1->SetEnabled(false);
    KoniecKola1->SetEnabled(false);
}

void TForm1::FormDestroy(TObject*) {
    // The game works with this window's canvas, label and menu item, so it is released with the
    // window instead of at program exit.
    Hra.reset();
}

void TForm1::N4Click(TObject*) {
    Hra.reset();
    BuildGame("");
    ReadyForThrow();
    ApplyCaptionRule();
    GameRecord->Built(*Hra);
    Narrator->Say([] { return NewGameText(*Hra); });
}

void TForm1::Hd1Click(TObject*) {
    Hd1->SetEnabled(false);
    KoniecKola1->SetEnabled(true);
    Hra->ThrowDice();
    GameRecord->Threw(*Hra);
    Hra->ShowDice();
    Sound::Play(TSoundEvent::Throw);
    N3->SetEnabled(false);
    Narrator->Say(
        [this] { return ThrownText(*Hra, BoardInput->Turns().WasHit(Hra->WhiteToMove)); });
}

void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState Shift, int X, int Y) {
    // An exact match: the left button together with Ctrl, Shift or another button does nothing.
    if (Shift != TShiftState{ssLeft})
        return;
    if (!Hra || !Hra->Thrown)
        return;
    // The same press drops or lifts, depending only on whether a checker is in hand.
    if (Hra->Holding) {
        Hra->Drop(X, Y);
        Hra->StackPoints();
        Hra->Redraw(X, Y);
        // When the drop leaves the zero text, the turn ends by itself. KoniecKola1Click reads the
        // same text and so asks nothing.
        if (Label1->Caption() == NoDiceText)
            KoniecKola1->Click();
    } else {
        Hra->PickUp(X, Y);
    }
}

void TForm1::Image1MouseMove(TObject*, TShiftState, int X, int Y) {
    if (Hra && Hra->Holding)
        Hra->Redraw(X, Y);
}

void TForm1::KoniecKola1Click(TObject*) {
    const bool Asked = Label1->Caption() != NoDiceText;
    if (Asked && MessageBoxA(this, CheatQuestion, CheatCaption, MB_YESNO) != IDNO) {
        Narrator->Say([] { return TurnStaysText(); });
        return;
    }
    Label1->SetCaption(NoDiceText);
    Hra->Thrown = false;
    // A checker still in hand goes back where it was lifted from, so that the
    // quick-save holds all thirty.
    if (Hra->Holding) {
        Hra->PutBackHeldChecker();
        Hra->Redraw(0, 0);
    }
    Hra->SaveToFile(QuickSaveFile);
    BoardInput->Turns().Ended(Hra->WhiteToMove);
    Hra->WhiteToMove = !Hra->WhiteToMove;
    ApplyCaptionRule();
    ReadyForThrow();
    Sound::Play(TSoundEvent::TurnPassed);
    // After the box the screen reader reads the window's caption, which names the side
    // to move, as the window gets the keyboard back.
    if (!Asked)
        Narrator->Say([] { return TurnText(*Hra); });
}

void TForm1::Kolosp1Click(TObject*) {
    RebuildGame(QuickSaveFile);
    ApplyCaptionRule();
    ReadyForThrow();
    GameRecord->TakenBack(*Hra);
    Narrator->Say([] { return TakenBackText(*Hra); });
}

void TForm1::N1Click(TObject*) {
    if (MessageBoxA(this, LoadQuestion, LoadCaption, MB_YESNO) != IDYES)
        return;
    RebuildGame(SaveFile);
    ApplyCaptionRule();
    ReadyForThrow();
    const bool RecordPassedOver = GameRecord->Loaded(*Hra);
    Narrator->Say([] { return LoadedText(*Hra); });
    if (RecordPassedOver)
        Narrator->Say([] { return std::string(Speech::Phrases.RecordIgnored); });
}

void TForm1::N3Click(TObject*) {
    if (MessageBoxA(this, SaveQuestion, SaveCaption, MB_YESNO) != IDYES)
        return;
    MessageBoxA(this, SavedNotice, SavedCaption, MB_OK);
    Hra->SaveToFile(SaveFile);
    GameRecord->Saved(*Hra);
}

void TForm1::N5Click(TObject*) {
    MessageBoxA(this, AboutText(), AboutCaption, MB_OK);
}

void TForm1::StrnkaHry1Click(TObject*) {
    ShellExecuteA(this, "open", GamePageUrl, nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::Ukoni1Click(TObject*) {
    if (MessageBoxA(this, QuitQuestion, QuitCaption, MB_YESNO) == IDYES)
        Close();
}

// The desktop's close asks as "Ukončiť" does, so that a game in progress is not lost
// by a slip of the hand.
void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
    CanClose = MessageBoxA(this, QuitQuestion, QuitCaption, MB_YESNO) == IDYES;
}

// The rules stand beside the game and change nothing of it: a turn goes on as it was.
void TForm1::FormHelp(TObject*) {
    // Needs no game, so the rules open even when none could be built. Later calls show the same
    // window again.
    if (Rules == nullptr)
        Rules = new TTextForm(this, RulesCaption, RulesText);
    Rules->Show();
}
