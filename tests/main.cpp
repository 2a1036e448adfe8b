#include "platform/Application.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test reads or writes the player's own settings: each test program, and the
    // programs it starts, get a configuration folder of their own.
    char Configuration[] = "/tmp/zarivet-config-XXXXXX";
    if (mkdtemp(Configuration) == nullptr)
        return 1;
    ::setenv("XDG_CONFIG_HOME", Configuration, 1);
    // Nor does any play to the desktop's sound server; the sound tests bring their own.
    ::setenv("PULSE_SERVER", "unix:/nonexistent/zarivet-tests-play-silently", 0);
    int Status = 0;
    {
        TApplication Program(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        Status = RUN_ALL_TESTS();
    }
    std::error_code Ignored;
    std::filesystem::remove_all(Configuration, Ignored);
    return Status;
}
