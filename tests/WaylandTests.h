#pragma once

#include "platform/Application.h"
#include "tests/ChildProcess.h"
#include "tests/Weston.h"

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Runs this program's tests as a client of the compositor, on Qt's Wayland platform.
// Qt 6.4 can deadlock while it closes its Wayland display on a loaded machine, its event
// thread waiting for a read that the main thread never makes; the tests have run by
// then, so after a generous wait the program stops its desktop (the compositor, and
// whatever StopDesktop stops besides) and ends with their status instead of hanging.
inline int RunTestsUnder(Weston& Compositor, int argc, char** argv,
                         const std::function<void()>& StopDesktop = {}) {
    for (const std::string& Setting : Compositor.ClientEnvironment())
        putenv(strdup(Setting.c_str()));
    qputenv("QT_QPA_PLATFORM", "wayland");
    // The window draws into shared memory; without this Qt would load Mesa's software
    // driver, whose memory the leak checker finds orphaned once Mesa unloads it at exit.
    qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
    auto Program = std::make_unique<TApplication>(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int Status = RUN_ALL_TESTS();

    std::mutex Guard;
    std::condition_variable Closed;
    bool Done = false;
    std::thread Watchdog([&] {
        std::unique_lock<std::mutex> Lock(Guard);
        if (Closed.wait_for(Lock, std::chrono::seconds(30), [&] { return Done; }))
            return;
        std::cerr << "Qt's Wayland display did not close within 30 s; ending without it\n";
        Compositor.Stop(std::chrono::seconds(10));
        if (StopDesktop)
            StopDesktop();
        ChildrenLeft(std::chrono::seconds(10));
        std::_Exit(Status);
    });
    Program.reset();
    {
        const std::lock_guard<std::mutex> Lock(Guard);
        Done = true;
    }
    Closed.notify_one();
    Watchdog.join();
    return Status;
}
