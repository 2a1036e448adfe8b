#pragma once

#include "platform/Application.h"
#include "tests/Weston.h"

#include <QByteArray>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

// Runs this program's tests as a client of the compositor, on Qt's Wayland platform.
inline int RunTestsUnder(const Weston& Compositor, int argc, char** argv) {
    for (const std::string& Setting : Compositor.ClientEnvironment())
        putenv(strdup(Setting.c_str()));
    qputenv("QT_QPA_PLATFORM", "wayland");
    // The window draws into shared memory; without this Qt would load Mesa's software
    // driver, whose memory the leak checker finds orphaned once Mesa unloads it at exit.
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
    TApplication Program(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
