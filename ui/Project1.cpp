#include "platform/Application.h"
#include "platform/FolderLock.h"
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
    // One copy per game folder, taken before the window writes its first file.
    TFolderLock GameFolder;
    if (!TApplication::Dispatch([&GameFolder] { GameFolder.Acquire(); }))
        return 1;
    Program.CreateForm(Form1);
    Program.Run();
    return 0;
}
