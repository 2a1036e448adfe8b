/*
 * Answers the two informational options before main creates the Qt application, and returns an
 * exit code, or nothing when the game is to start.
 */
#include "ui/CommandLine.h"

#include "ui/BuildTexts.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view Help =
    "Použitie: zarivet [--help | --version]\n"
    "Vrhcáby pre dvoch hráčov pri jednom počítači, v jednom okne.\n"
    "\n"
    "  --help     vypíše túto pomoc a skončí\n"
    "  --version  vypíše verziu a skončí\n"
    "\n"
    "Príkaz zarivet spustí hru v priečinku ${XDG_DATA_HOME:-~/.local/share}/zarivet,\n"
    "kde sú aj uložené hry (save.poz, quicksave.poz). Kláves M na doske vypne\n"
    "a zapne zvuky. Viac v man zarivet.\n";

} // namespace

std::optional<int> AnswerCommandLine(int ArgumentCount, const char* const* Arguments,
                                     std::ostream& Out) {
    bool WantsHelp = false;
    bool WantsVersion = false;
    // Index 0 is the program's name. Every argument is read before anything is printed, so
    // "--version --help" prints the help in either order.
    for (int I = 1; I < ArgumentCount; ++I) {
        const std::string_view Argument = Arguments[I];
        WantsHelp = WantsHelp || Argument == "--help";
        WantsVersion = WantsVersion || Argument == "--version";
    }
    if (WantsHelp)
        Out << Help;
    else if (WantsVersion)
        Out << "zarivet " << ProgramVersion << '\n';
    else
        return std::nullopt;
    // Flushing brings out a write error still hidden by buffering, such as a full disk; the failed
    // stream then tests false.
    if (Out.flush())
        return 0;
    std::cerr << "zarivet: the answer could not be written\n";
    return 1;
}
