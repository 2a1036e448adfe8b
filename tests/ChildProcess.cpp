/*
 * Starts programs with fork and exec, polls for their end and cleans up what is left of them. A
 * Child stores the exit status when it reaps its process, and its methods look at that before
 * using the id, which the system may give to another process after reaping. ChildrenLeft reaps
 * whatever child has ended, so calling it too early would take a status that a Child still waits
 * for.
 */
#include "tests/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

Child::Child(std::vector<std::string> Arguments, const std::vector<std::string>& Environment,
             int DisplayFdTarget, int DisplayFd) {
    Pid = fork();
    // Only the new process goes on from here, and it ends in execvp or _exit.
    if (Pid != 0)
        return;
    // putenv keeps the pointer it is given, so each setting gets a copy that is left allocated
    // until exec replaces the process.
    for (const std::string& Setting : Environment)
        putenv(strdup(Setting.c_str()));
    if (DisplayFd >= 0)
        dup2(DisplayFd, DisplayFdTarget);
    std::vector<char*> Argv;
    for (std::string& Argument : Arguments)
        Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    execvp(Argv[0], Argv.data());
    // Reached only when exec failed. _exit skips the exit handlers and buffered output inherited
    // from the parent.
    _exit(127);
}

Child::~Child() {
    if (Pid > 0 && !ExitStatus) {
        kill(Pid, SIGKILL);
        // Waiting after the kill reaps the process, so that no zombie stays behind.
        waitpid(Pid, nullptr, 0);
    }
}

std::optional<int> Child::WaitFor(std::chrono::seconds Timeout) {
    const auto Deadline = Clock::now() + Timeout;
    // Looks at least once, so that a timeout of zero asks whether it has ended.
    while (!ExitStatus) {
        int Raw = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs. A child killed by signal 9
        // gives 137.
        if (waitpid(Pid, &Raw, WNOHANG) == Pid)
            ExitStatus = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : 128 + WTERMSIG(Raw);
        else if (Clock::now() < Deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        else
            break;
    }
    return ExitStatus;
}

void Child::Terminate() {
    if (Pid > 0 && !ExitStatus)
        kill(Pid, SIGTERM);
}

void AdoptOrphans() {
    // Orphans made before this call have already gone to another parent.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
}

namespace {

// The ids of the running processes whose parent is this one.
std::vector<pid_t> RunningChildren() {
    std::vector<pid_t> Found;
    std::error_code Ignored;
    for (const auto& Entry : std::filesystem::directory_iterator("/proc", Ignored)) {
        std::ifstream Stat(Entry.path() / "stat");
        std::string Line;
        if (!std::getline(Stat, Line))
            continue;
        // pid (name) state ppid ...: the name may hold spaces and parentheses.
        const size_t NameEnd = Line.rfind(')');
        char State = 0;
        pid_t Parent = 0;
        // For "42 (a) b) S 7" the last parenthesis is the one before S, which gives state S and
        // parent 7.
        if (NameEnd == std::string::npos ||
            std::sscanf(Line.c_str() + NameEnd + 1, " %c %d", &State, &Parent) != 2)
            continue;
        // A zombie has already ended and only waits to be reaped.
        if (Parent == getpid() && State != 'Z')
            Found.push_back(std::stoi(Entry.path().filename().string()));
    }
    return Found;
}

} // namespace

std::vector<pid_t> ChildrenLeft(std::chrono::seconds Timeout) {
    const auto Deadline = Clock::now() + Timeout;
    std::vector<pid_t> Running;
    do {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        Running = RunningChildren();
        if (!Running.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (!Running.empty() && Clock::now() < Deadline);
    return Running;
}

// Xvfb writes its display number to descriptor 3 once it is ready.
std::string StartXvfb(std::unique_ptr<Child>& Server, const std::vector<std::string>& Extra) {
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return {};
    std::vector<std::string> Arguments{"Xvfb", "-displayfd",  "3",         "-screen",
                                       "0",    "1024x768x24", "-nolisten", "tcp"};
    Arguments.insert(Arguments.end(), Extra.begin(), Extra.end());
    Server = std::make_unique<Child>(Arguments, std::vector<std::string>{}, 3, Pipe[1]);
    // Our copy of the write end must be closed, or the read below would never see the end of the
    // pipe if the server died without writing.
    close(Pipe[1]);
    std::string Number;
    char Byte;
    while (read(Pipe[0], &Byte, 1) == 1 && Byte != '\n')
        Number += Byte;
    close(Pipe[0]);
    return Number.empty() ? std::string() : ":" + Number;
}
