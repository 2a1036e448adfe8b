#include "platform/Application.h"
#include "ui/CommandLine.h"
#include "ui/Unit1.h"

#include <iostream>

int main(int argc, char** argv) {
    if (const std::optional<int> Answered = AnswerCommandLine(argc, argv, std::cout))
        return *Answered;
    TApplication Program(argc, argv);
    Program.Initialize();
    Program.CreateForm(Form1);
    Program.Run();
    return 0;
}
