#include "ui/GameRecord.h"

#include "game/MatExport.h"
#include "game/Phrases.h"
#include "game/RecordFile.h"
#include "game/RecordReplay.h"
#include "game/RecordText.h"

#include <iostream>

namespace {

const std::string RecordCaption = "Priebeh hry";
const std::string ExportedText = "Zapísané do súboru ";

TPosition PositionOfGame(const THra& Game) {
    return PositionOf(Game.Places, Game.WhiteToMove);
}

} // namespace

TGameRecord::TGameRecord(QWidget& Owner, TTurnRecord& Record) : Owner(Owner), Record(Record) {}

void TGameRecord::Built(const THra& Game) {
    Record.Begin(PositionOfGame(Game));
    Notice.clear();
}

void TGameRecord::Threw(const THra& Game) {
    Record.Threw(Game.ThrownDice, Game.Dice);
}

// The quick-save holds the end of the last finished turn, unless the game was built
// from it without a record that leads there.
void TGameRecord::TakenBack(const THra& Game) {
    Record.TakeBack();
    const TPosition Restored = PositionOfGame(Game);
    const std::optional<TPosition> Played = Replayed(Record.Start(), Record.Turns());
    if (!Played || !SamePlaces(*Played, Restored))
        Built(Game);
}

// A record file that does not belong is told once: on the terminal, to a screen
// reader with the load, and in the record's window until the next game is built.
bool TGameRecord::Loaded(const THra& Game) {
    const TRecordRead Read = ReadRecordFile(RecordFile, PositionOfGame(Game), Record);
    Notice = Read == TRecordRead::Ignored ? Speech::Phrases.RecordIgnored : "";
    if (!Notice.empty())
        std::cerr << "zarivet: " << RecordFile << ": " << Notice << '\n';
    return !Notice.empty();
}

void TGameRecord::Saved(const THra& Game) {
    WriteRecordFile(RecordFile, Record, PositionOfGame(Game));
}

void TGameRecord::Show() {
    if (Form == nullptr) {
        Form = new TTextForm(&Owner, RecordCaption, "");
        Form->AddKey(Qt::Key_E, [this] { Export(); });
    }
    Exported.clear();
    Form->SetPlainText(Text());
    Form->ShowAtEnd();
}

void TGameRecord::Refresh() {
    if (Form != nullptr && Form->isVisible())
        Form->SetPlainText(Text());
}

void TGameRecord::Export() {
    WriteMatFile(MatFile, Record);
    Exported = ExportedText + MatFile + ".";
    Form->SetPlainText(Text());
}

std::string TGameRecord::Text() const {
    const std::string Shown = RecordWindowText(Record, Notice);
    return Exported.empty() ? Shown : Shown + "\n" + Exported;
}
