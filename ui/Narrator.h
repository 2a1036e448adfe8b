#pragma once

#include "platform/Image.h"

#include <cstddef>
#include <string>
#include <vector>

// Tells screen readers what an event did, once it has been handled: the phrases of
// one event (a drop that also ends the turn, say) are spoken together, once.
class TNarrator {
public:
    explicit TNarrator(TImage& Board) : Board(Board) {}

    // Texts are built only while assistive technology listens, so that they cost a
    // mouse player nothing.
    static bool Listening() { return TImage::AssistiveTechnologyActive(); }
    void Say(const std::string& Text);

    // A place among the phrases said so far, to say something before what follows.
    using TMark = std::size_t;
    TMark Mark() const { return Phrases.size(); }
    void SayAt(TMark At, const std::string& Text);

    // Events nest ("Koniec Ťahu" runs inside a drop); the outermost one speaks.
    void Begin() { ++Depth; }
    bool Outermost() const { return Depth == 1; }
    void End();

private:
    TImage& Board;
    int Depth = 0;
    std::vector<std::string> Phrases;
};
