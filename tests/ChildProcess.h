#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A child process that is killed if it is still running when the object goes.
// With DisplayFd, that descriptor of ours becomes the child's DisplayFdTarget.
class Child {
public:
    Child(std::vector<std::string> Arguments, const std::vector<std::string>& Environment,
          int DisplayFdTarget = -1, int DisplayFd = -1);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The exit status once it ended within Timeout (128 + the signal that ended it).
    std::optional<int> WaitFor(std::chrono::seconds Timeout);
    // Asks it to end (SIGTERM), as a session does at its end.
    void Terminate();
    pid_t Id() const { return Pid; }

private:
    pid_t Pid = -1;
    std::optional<int> ExitStatus;
};

// Starts Xvfb on a free display with the given extra arguments; returns its name
// (":N"), or empty when it did not start.
std::string StartXvfb(std::unique_ptr<Child>& Server, const std::vector<std::string>& Extra = {});

// Makes this process the parent of the orphans among its descendants (a compositor's
// helper programs, for one), so that a test sees every process it leaves behind.
void AdoptOrphans();

// Reaps the children that have ended and returns the ids of those still running,
// once none runs or Timeout has passed. Call it when every Child has been waited for.
std::vector<pid_t> ChildrenLeft(std::chrono::seconds Timeout);
