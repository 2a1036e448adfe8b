#include "platform/Application.h"
#include "platform/ExitWatchdog.h"
#include "platform/FolderLock.h"
#include "ui/CommandLine.h"
#include "ui/Unit1.h"

#include <iostream>

namespace {

// Qt's own closing takes well under a second; this much allows for a loaded machine.
constexpr std::chrono::seconds ClosingPatience(5);

// The game from the folder's lock to the window's end; the lock is released on return.
int Play(TApplication& Program) {
    // One copy per game folder, taken before the window writes its first file.
    TFolderLock GameFolder;
    if (!TApplication::Dispatch([&GameFolder] { GameFolder.Acquire(); }))
        return 1;
    Program.CreateForm(Form1);
    Program.Run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> Answered = AnswerCommandLine(argc, argv, std::cout))
        return *Answered;
    // The game takes no arguments, and Qt's own options (-style, -reverse, ...)
    // would change its window.
    int ProgramNameOnly = 1;
    TApplication Program(ProgramNameOnly, argv);
    Program.Initialize();
    const int Status = Play(Program);
    // The window is gone and every file written: what is left is Qt's teardown.
    EndWithin(ClosingPatience, Status);
    return Status;
}
