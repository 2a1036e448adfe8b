#include "ui/Narrator.h"

void TNarrator::Say(const std::string& Text, int Place) {
    SayAt(Phrases.size(), Text, Place);
}

void TNarrator::SayAt(TMark At, const std::string& Text, int Place) {
    if (Listening() && !Text.empty())
        Phrases.insert(Phrases.begin() + static_cast<std::ptrdiff_t>(At), {Text, Place});
}

// The board speaks the texts of one event together, in order; a place they name is
// not named again after them.
void TNarrator::End() {
    if (--Depth > 0)
        return;
    for (const TPhrase& Phrase : Phrases)
        Board.Announce(Phrase.Text, Phrase.Place);
    Phrases.clear();
}
