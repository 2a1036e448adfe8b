#pragma once

#include "game/TurnRecord.h"
#include "game/Unit2.h"
#include "platform/TextForm.h"

#include <string>

// The game's record as the window keeps it: begun with every game built, taken back
// with the game, saved and loaded beside the saved game, shown in "Priebeh hry" on F4
// and exported from there with E.
class TGameRecord {
public:
    TGameRecord(QWidget& Owner, TTurnRecord& Record);

    // A new game, or the game built at start-up.
    void Built(const THra& Game);
    void Threw(const THra& Game);
    // "Kolo späť": the record goes back to the turns that led to the position restored.
    void TakenBack(const THra& Game);
    // After "Nahraj Hru": the record saved with the position, or an empty one. True
    // when a record file was there but passed over.
    bool Loaded(const THra& Game);
    // After "Ulož" has written the position.
    void Saved(const THra& Game);

    void Show();
    // Keeps the window, while it is shown, as the record stands.
    void Refresh();

    const TTurnRecord& Turns() const { return Record; }
    // "Priebeh hry"; made the first time it is shown.
    TTextForm* Window() const { return Form; }

private:
    void Export();
    std::string Text() const;

    QWidget& Owner;
    TTurnRecord& Record;
    TTextForm* Form = nullptr;
    std::string Notice;   // a record file passed over at the last load
    std::string Exported; // the file the record was exported to, while shown
};
