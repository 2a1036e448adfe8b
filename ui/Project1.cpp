#include "platform/Application.h"
#include "ui/CommandLine.h"
#include "ui/Unit1.h"

#include <iostream>

int main(int argc, char** argv) {
    if (const std::optional<int> Answered = AnswerCommandLine(argc, argv, std::cout))
        return *Answered;
    // The game takes no arguments, and Qt's own options (-style, -reverse, ...)
    // would change its window.
    int ProgramNameOnly = 1;
    TApplication Program(ProgramNameOnly, argv);
    Program.Initialize();
    Program.CreateForm(Form1);
    Program.Run();
    return 0;
}
