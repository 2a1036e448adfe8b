#pragma once

#include "game/Unit2.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Menus.h"
#include "platform/TextForm.h"
#include "ui/Aids.h"
#include "ui/BoardInput.h"
#include "ui/GameRecord.h"
#include "ui/Narrator.h"
#include "ui/Zoom.h"

#include <functional>
#include <memory>
#include <string>

// The main window: the board, the dice label and the menu; it runs the turn.
class TForm1 : public TForm {
public:
    TForm1();

    TImage* Image1;
    TLabel* Label1;
    TMainMenu* MainMenu1;
    std::unique_ptr<TMenuItem> Sbor1;
    std::unique_ptr<TMenuItem> N1;
    std::unique_ptr<TMenuItem> N3;
    std::unique_ptr<TMenuItem> N4;
    std::unique_ptr<TMenuItem> OHre1;
    std::unique_ptr<TMenuItem> N5;
    std::unique_ptr<TMenuItem> Ukoni1;
    std::unique_ptr<TMenuItem> Kolosp1;
    std::unique_ptr<TMenuItem> StrnkaHry1;
    std::unique_ptr<TMenuItem> Hd1;
    std::unique_ptr<TMenuItem> KoniecKola1;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void N4Click(TObject* Sender);
    void Hd1Click(TObject* Sender);
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void KoniecKola1Click(TObject* Sender);
    void Kolosp1Click(TObject* Sender);
    void N1Click(TObject* Sender);
    void N3Click(TObject* Sender);
    void N5Click(TObject* Sender);
    void StrnkaHry1Click(TObject* Sender);
    void Ukoni1Click(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormHelp(TObject* Sender);

    // "Pravidlá", the rules shown on F1; made the first time.
    TTextForm* Rules = nullptr;
    // The game's record, shown on F4.
    std::unique_ptr<TGameRecord> GameRecord;
    // The aids, turned on and off by F3.
    std::unique_ptr<TAids> Aids;

private:
    void BuildMenu();
    void BuildGame(const std::string& FileName);
    void RebuildGame(const std::string& FileName);
    void ApplyCaptionRule();
    void ReadyForThrow();
    void DisableCommandsThatNeedAGame();
    void Announcing(const std::function<void()>& Handle);
    void Announced();
    void ConnectAids();

    // Runs a menu item as a key on the board does: false while it is disabled.
    static bool RunIfEnabled(TMenuItem& Item);

    std::unique_ptr<TNarrator> Narrator;
    std::unique_ptr<TBoardInput> BoardInput;
    std::unique_ptr<TZoom> WindowZoom;
};

extern TForm1* Form1;

// The one game, owned by the main window; empty while no game could be built.
extern std::unique_ptr<THra> Hra;

// The text of the About box.
std::string AboutText();
