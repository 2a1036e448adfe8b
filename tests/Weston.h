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
class Weston {
public:
    // An output of Width × Height logical pixels at the given scale.
    explicit Weston(int Scale, int Width = 1024, int Height = 600);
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
