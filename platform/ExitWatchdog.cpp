#include "platform/ExitWatchdog.h"

#include <string>
#include <thread>
#include <unistd.h>

void EndWithin(std::chrono::seconds Patience, int Status) {
    // Made now: by the time it is needed, the allocator may be what hangs.
    const std::string Message =
        "zarivet: Qt did not finish closing within " + std::to_string(Patience.count()) +
        " s after the window; the program ends now with status " + std::to_string(Status) + "\n";
    // The thread shares nothing with the rest, so a process that ends in time simply
    // takes it along.
    std::thread([Patience, Status, Message] {
        std::this_thread::sleep_for(Patience);
        [[maybe_unused]] const ssize_t Written =
            ::write(STDERR_FILENO, Message.data(), Message.size());
        ::_exit(Status);
    }).detach();
}
