#pragma once

#include "platform/Image.h"

#include <cstddef>
#include <functional>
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
    // Place: the place the text names, if it names one.
    void Say(const std::string& Text, int Place = -1);
    // Builds the text only while someone listens.
    void Say(const std::function<std::string()>& Text) {
        if (Listening())
            Say(Text());
    }

    // A place among the phrases said so far, to say something before what follows.
    using TMark = std::size_t;
    TMark Mark() const { return Phrases.size(); }
    void SayAt(TMark At, const std::string& Text, int Place = -1);

    // Events nest ("Koniec Ťahu" runs inside a drop); the outermost one speaks.
    void Begin() { ++Depth; }
    bool Outermost() const { return Depth == 1; }
    void End();

private:
    TImage& Board;
    int Depth = 0;
    struct TPhrase {
        std::string Text;
        int Place;
    };
    std::vector<TPhrase> Phrases;
};
