#include "platform/Application.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    TApplication Program(argc, argv);
    Program.Initialize();
    Program.CreateForm(Form1);
    Program.Run();
    return 0;
}
