#include "ui/Narrator.h"

void TNarrator::Say(const std::string& Text) {
    SayAt(Phrases.size(), Text);
}

void TNarrator::SayAt(TMark At, const std::string& Text) {
    if (Listening() && !Text.empty())
        Phrases.insert(Phrases.begin() + static_cast<std::ptrdiff_t>(At), Text);
}

// The board speaks the texts of one event together, in order.
void TNarrator::End() {
    if (--Depth > 0)
        return;
    for (const std::string& Phrase : Phrases)
        Board.Announce(Phrase);
    Phrases.clear();
}
