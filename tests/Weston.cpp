/*
 * Runs the compositor as a child process and takes pictures of its output. The constructor makes
 * the runtime folder, starts Weston and waits until its socket appears; only then is Socket set,
 * so Running() stays false if the folder, the start or the wait fails. Screenshot() and other
 * clients reach the server through the two variables of ClientEnvironment(). Configuration, log,
 * socket and pictures lie in the runtime folder, which the destructor removes after it has stopped
 * the server.
 */
#include "tests/Weston.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

using Clock = std::chrono::steady_clock;

Weston::Weston(int Scale, int Width, int Height, const std::string& XDisplay) {
    // XDG_RUNTIME_DIR must belong to us alone (0700), as a session's does.
    char Template[] = "/tmp/zarivet-weston-XXXXXX";
    if (mkdtemp(Template) == nullptr)
        return;
    RuntimeFolder = Template;
    const std::string Name = "wayland-zarivet";
    // --debug makes Weston offer its screenshot interface to ordinary clients, which Screenshot()
    // relies on; --idle-time=0 keeps the output from going idle during a long test.
    std::vector<std::string> Arguments{"weston",
                                       "--use-pixman",
                                       "--idle-time=0",
                                       "--debug",
                                       "--socket=" + Name,
                                       "--width=" + std::to_string(Width),
                                       "--height=" + std::to_string(Height),
                                       "--scale=" + std::to_string(Scale),
                                       "--log=" + RuntimeFolder + "/weston.log"};
    std::vector<std::string> Environment{"XDG_RUNTIME_DIR=" + RuntimeFolder};
    if (XDisplay.empty()) {
        Arguments.insert(Arguments.end(), {"--backend=headless-backend.so", "--no-config"});
    } else {
        // Keys that repeat while a loaded machine is slow to read their release would
        // press them twice.
        const std::string Configuration = RuntimeFolder + "/weston.ini";
        if (FILE* File = std::fopen(Configuration.c_str(), "w")) {
            std::fputs("[keyboard]\nrepeat-rate=0\n", File);
            std::fclose(File);
        }
        Arguments.insert(Arguments.end(),
                         {"--backend=x11-backend.so", "--config=" + Configuration});
        Environment.push_back("DISPLAY=" + XDisplay);
    }
    Server = std::make_unique<Child>(Arguments, Environment);
    const auto Deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < Deadline) {
        if (std::filesystem::exists(RuntimeFolder + "/" + Name)) {
            Socket = Name;
            return;
        }
        // A server that has already ended will never make the socket, so the rest of the 30
        // seconds is not waited out.
        if (Server->WaitFor(std::chrono::seconds(0)))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Weston::~Weston() {
    Stop(std::chrono::seconds(10));
    Server.reset();
    if (!RuntimeFolder.empty())
        std::filesystem::remove_all(RuntimeFolder);
}

std::vector<std::string> Weston::ClientEnvironment() const {
    return {"WAYLAND_DISPLAY=" + Socket, "XDG_RUNTIME_DIR=" + RuntimeFolder};
}

QImage Weston::Screenshot() const {
    // The screenshooter writes wayland-screenshot-<time>.png into its working folder.
    const std::string Folder = RuntimeFolder + "/shot";
    // The folder is emptied first so that an earlier picture cannot be taken for the new one;
    // below, exactly one must be found.
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directory(Folder);
    std::vector<std::string> Environment = ClientEnvironment();
    // The sh after the script becomes $0 and the folder $1. exec replaces the shell with the
    // screenshooter, so that killing the child after a timeout hits the program itself.
    Child Shooter({"sh", "-c", "cd \"$1\" && exec weston-screenshooter", "sh", Folder},
                  Environment);
    if (Shooter.WaitFor(std::chrono::seconds(10)) != std::optional<int>(0))
        return {};
    const QStringList Shots = QDir(QString::fromStdString(Folder)).entryList({"*.png"});
    if (Shots.size() != 1)
        return {};
    return QImage(QString::fromStdString(Folder) + "/" + Shots.front(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

std::optional<int> Weston::Stop(std::chrono::seconds Timeout) {
    if (!Server)
        return std::nullopt;
    Server->Terminate();
    return Server->WaitFor(Timeout);
}

std::string Weston::Log() const {
    QFile File(QString::fromStdString(RuntimeFolder + "/weston.log"));
    return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
}
