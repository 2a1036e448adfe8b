#pragma once

#include "tests/ChildProcess.h"

#include <QImage>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Weston, the reference Wayland compositor, with no screen (its headless back end,
// drawing with Pixman) in a private runtime folder of its own, for the real program.
// Headless, it has no seat: no window ever gets the keyboard. Nested in an X server
// instead (its X11 back end, one X window as the output), its seat is that server's
// keyboard and pointer, so a window it maps gets the keyboard and xdotool types into it.
class Weston {
public:
    // An output of Width × Height logical pixels at the given scale; nested in the X
    // server XDisplay when one is named.
    explicit Weston(int Scale, int Width = 1024, int Height = 600,
                    const std::string& XDisplay = {});
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool Running() const { return !Socket.empty(); }
    // What a Wayland client needs to find this compositor.
    std::vector<std::string> ClientEnvironment() const;
    // The whole output, in device pixels; null when no picture could be taken.
    QImage Screenshot() const;
    // Ends the compositor as at the end of a session; its exit status.
    std::optional<int> Stop(std::chrono::seconds Timeout);
    // What it wrote, for a failure message.
    std::string Log() const;

private:
    std::string RuntimeFolder;
    std::string Socket;
    std::unique_ptr<Child> Server;
};
