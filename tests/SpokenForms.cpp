/*
 * Helps tests press places on the board and check the game's Slovak wording. LiftPress and
 * DropPress turn a place into board coordinates, the first depending on the checkers there, the
 * second on the place alone. CountForms and NameOf supply expected words, and SideSentenceIn cuts
 * out the part of a text to compare with them. The table has one form for 1, another for 2 to 4
 * and a third for 0 and from 5 up.
 */
#include "tests/SpokenForms.h"

#include "game/Layout.h"
#include "game/MoveQuestions.h"

std::pair<int, int> LiftPress(const THra& Game, int Place) {
    const int Top = TopChecker(Game, Place);
    if (Top != NoChecker)
        return {Game.Checkers[Top]->X, Game.Checkers[Top]->Y};
    return {PlaceX(Place), IsBar(Place) ? Layout::BarRowY : Layout::StackBaseY};
}

std::pair<int, int> DropPress(int Place) {
    const bool Bar = Place == PlaceWhiteBar || Place == PlaceBlackBar;
    return {PlaceX(Place), Bar ? Layout::BarRowY : Layout::BoardZoneCentreY};
}

// clang-format off
const TForms CountForms[] = {
    {0, "bielych", "čiernych", "vyvedených", "nula"},
    {1, "biely", "čierny", "vyvedený", "jeden"},
    {2, "biele", "čierne", "vyvedené", "dva"},
    {3, "biele", "čierne", "vyvedené", "tri"},
    {4, "biele", "čierne", "vyvedené", "štyri"},
    {5, "bielych", "čiernych", "vyvedených", "päť"},
    {6, "bielych", "čiernych", "vyvedených", "šesť"},
    {7, "bielych", "čiernych", "vyvedených", "sedem"},
    {8, "bielych", "čiernych", "vyvedených", "osem"},
    {9, "bielych", "čiernych", "vyvedených", "deväť"},
    {10, "bielych", "čiernych", "vyvedených", "desať"},
    {11, "bielych", "čiernych", "vyvedených", "jedenásť"},
    {12, "bielych", "čiernych", "vyvedených", "dvanásť"},
    {13, "bielych", "čiernych", "vyvedených", "trinásť"},
    {14, "bielych", "čiernych", "vyvedených", "štrnásť"},
    {15, "bielych", "čiernych", "vyvedených", "pätnásť"},
};
// clang-format on

std::string NameOf(int Place) {
    switch (Place) {
    case PlaceBlackOff:
        return "Priehradka čierneho";
    case PlaceWhiteOff:
        return "Priehradka bieleho";
    case PlaceWhiteBar:
        return "Bar bieleho";
    case PlaceBlackBar:
        return "Bar čierneho";
    default:
        return std::to_string(Place);
    }
}

bool Contains(const std::string& Text, const std::string& Part) {
    return Text.find(Part) != std::string::npos;
}

std::string SideSentenceIn(const std::string& Position, bool Colour) {
    const std::size_t Start = Position.find(Colour ? "Biely: " : "Čierny: ");
    if (Start == std::string::npos)
        return "";
    const std::size_t End = Position.find('.', Start);
    // The length includes the full stop: in "Biely: 2." the label starts at 0 and the stop is at
    // 8, so 9 characters are taken. Without a full stop, npos takes the rest of the text.
    return Position.substr(Start, End == std::string::npos ? End : End + 1 - Start);
}
