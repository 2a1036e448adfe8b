#include "platform/Application.h"
#include "platform/FolderLock.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    TApplication Program(argc, argv);
    Program.Initialize();
    // One copy per game folder, taken before the window writes its first file.
    TFolderLock GameFolder;
    if (!TApplication::Dispatch([&GameFolder] { GameFolder.Acquire(); }))
        return 1;
    Program.CreateForm(Form1);
    Program.Run();
    return 0;
}
