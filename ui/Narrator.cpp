#include "ui/Narrator.h"

void TNarrator::Say(const std::string& Text) {
    SayAt(Phrases.size(), Text);
}

void TNarrator::SayAt(TMark At, const std::string& Text) {
    if (Listening() && !Text.empty())
        Phrases.insert(Phrases.begin() + static_cast<std::ptrdiff_t>(At), Text);
}

bool TNarrator::End() {
    if (--Depth > 0)
        return false;
    std::string Spoken;
    for (const std::string& Phrase : Phrases) {
        if (!Spoken.empty())
            Spoken += ' ';
        Spoken += Phrase;
    }
    Phrases.clear();
    if (!Spoken.empty())
        Board.Announce(Spoken);
    return true;
}
