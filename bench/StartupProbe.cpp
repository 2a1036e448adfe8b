// Starts a program on the X server named by DISPLAY and measures, from outside,
// the time from launch to the first frame of its main window on the server, and
// its peak memory once that window is up. The window is the first top-level
// window of at least the board's size; its frame counts as painted when the
// damage reported on it covers the board (the bottom 616 × 195 of the window) and
// the board area then reads back as a picture, not as one flat colour.
//
//   zarivet_startup_probe [--poll] PROGRAM [ARGUMENTS...]
//
// --poll times the same moment by reading the board area back in a tight loop
// instead, as a cross-check of the damage events: the frame is the first read
// that already equals what the board shows once it has settled.
//
// Prints "startup_ms=<milliseconds> hwm_kib=<VmHWM>" and closes the program as a
// window manager would.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int BoardWidth = 616;
constexpr int BoardHeight = 195;
constexpr auto Patience = std::chrono::seconds(30);
// Long enough for the start-up's last allocations after the first frame.
constexpr auto SettleTime = std::chrono::milliseconds(500);
// A painted board has many colours; an unpainted window has one.
constexpr size_t PaintedColours = 8;

double MillisecondsBetween(Clock::time_point From, Clock::time_point To) {
    return std::chrono::duration<double, std::milli>(To - From).count();
}

int IgnoreErrors(Display*, XErrorEvent*) {
    // Windows may vanish between their creation and our requests about them.
    return 0;
}

class Program {
public:
    explicit Program(char** Arguments) {
        Pid = fork();
        if (Pid < 0)
            throw std::runtime_error("cannot fork");
        if (Pid == 0) {
            execvp(Arguments[0], Arguments);
            _exit(127);
        }
    }
    ~Program() {
        if (!Ended()) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Ended() {
        int Raw = 0;
        if (!Reaped && waitpid(Pid, &Raw, WNOHANG) == Pid)
            Reaped = true;
        return Reaped;
    }

    bool WaitForEnd(std::chrono::seconds Timeout) {
        const auto Deadline = Clock::now() + Timeout;
        while (!Ended() && Clock::now() < Deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Ended();
    }

    long PeakMemoryKiB() const {
        std::ifstream StatusFile("/proc/" + std::to_string(Pid) + "/status");
        std::string Line;
        while (std::getline(StatusFile, Line))
            if (Line.rfind("VmHWM:", 0) == 0)
                return std::stol(Line.substr(6));
        throw std::runtime_error("the program's VmHWM cannot be read");
    }

private:
    pid_t Pid = -1;
    bool Reaped = false;
};

class Server {
public:
    Server() : Connection(XOpenDisplay(nullptr)) {
        if (Connection == nullptr)
            throw std::runtime_error("cannot connect to the X server in DISPLAY");
        // The program must not inherit our connection.
        fcntl(ConnectionNumber(Connection), F_SETFD, FD_CLOEXEC);
        int Error = 0;
        if (!XDamageQueryExtension(Connection, &DamageEventBase, &Error))
            throw std::runtime_error("the X server has no DAMAGE extension");
        int Major = 0;
        int Minor = 0;
        XDamageQueryVersion(Connection, &Major, &Minor);
        XSetErrorHandler(IgnoreErrors);
        XSelectInput(Connection, Root(), SubstructureNotifyMask);
        XSync(Connection, False);
    }
    ~Server() { XCloseDisplay(Connection); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    Window Root() const { return DefaultRootWindow(Connection); }

    // The next event, or nothing when none came before Deadline.
    std::optional<XEvent> NextEvent(Clock::time_point Deadline) {
        while (XPending(Connection) == 0) {
            const auto Left =
                std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Clock::now());
            if (Left.count() <= 0)
                return std::nullopt;
            pollfd Wait{ConnectionNumber(Connection), POLLIN, 0};
            poll(&Wait, 1, static_cast<int>(std::min<long>(Left.count(), 50)));
        }
        XEvent Event;
        XNextEvent(Connection, &Event);
        return Event;
    }

    // The pixels of the board area of a window that is Height pixels high.
    std::vector<unsigned long> ReadBoard(Window Target, int Height) {
        std::vector<unsigned long> Pixels;
        XImage* Shot = XGetImage(Connection, Target, 0, Height - BoardHeight, BoardWidth,
                                 BoardHeight, AllPlanes, ZPixmap);
        if (Shot == nullptr)
            return Pixels;
        Pixels.reserve(BoardWidth * BoardHeight);
        for (int Y = 0; Y < BoardHeight; ++Y)
            for (int X = 0; X < BoardWidth; ++X)
                Pixels.push_back(XGetPixel(Shot, X, Y));
        XDestroyImage(Shot);
        return Pixels;
    }

    void RequestClose(Window Target) {
        XEvent Close{};
        Close.xclient.type = ClientMessage;
        Close.xclient.window = Target;
        Close.xclient.message_type = XInternAtom(Connection, "WM_PROTOCOLS", False);
        Close.xclient.format = 32;
        Close.xclient.data.l[0] =
            static_cast<long>(XInternAtom(Connection, "WM_DELETE_WINDOW", False));
        Close.xclient.data.l[1] = CurrentTime;
        XSendEvent(Connection, Target, False, NoEventMask, &Close);
        XFlush(Connection);
    }

    Display* Connection;
    int DamageEventBase = 0;
};

bool LooksPainted(const std::vector<unsigned long>& Pixels) {
    std::vector<unsigned long> Colours;
    for (unsigned long Pixel : Pixels) {
        if (std::find(Colours.begin(), Colours.end(), Pixel) == Colours.end())
            Colours.push_back(Pixel);
        if (Colours.size() >= PaintedColours)
            return true;
    }
    return false;
}

struct TopLevel {
    Damage Watch = 0;
    Region Painted = nullptr;
    bool Mapped = false;
};

struct FirstFrame {
    Window Id;
    Clock::time_point At;
};

// Follows the new top-level windows' damage until the board of one is painted.
FirstFrame WaitByDamage(Server& XServer, Program& Started, Clock::time_point Deadline) {
    std::map<Window, TopLevel> Windows;
    std::optional<FirstFrame> Found;
    while (!Found) {
        if (Started.Ended())
            throw std::runtime_error("the program ended before its window was painted");
        const std::optional<XEvent> Event = XServer.NextEvent(Deadline);
        if (!Event)
            throw std::runtime_error("no painted window in time");
        if (Event->type == CreateNotify && Event->xcreatewindow.parent == XServer.Root()) {
            TopLevel& Created = Windows[Event->xcreatewindow.window];
            Created.Watch = XDamageCreate(XServer.Connection, Event->xcreatewindow.window,
                                          XDamageReportRawRectangles);
            Created.Painted = XCreateRegion();
        } else if (Event->type == MapNotify && Windows.count(Event->xmap.window) != 0) {
            Windows[Event->xmap.window].Mapped = true;
        } else if (Event->type == XServer.DamageEventBase + XDamageNotify) {
            const auto& Damaged = reinterpret_cast<const XDamageNotifyEvent&>(*Event);
            const Clock::time_point At = Clock::now();
            const auto Known = Windows.find(Damaged.drawable);
            if (Known == Windows.end())
                continue;
            XRectangle Area = Damaged.area;
            XUnionRectWithRegion(&Area, Known->second.Painted, Known->second.Painted);
            const int Width = Damaged.geometry.width;
            const int Height = Damaged.geometry.height;
            if (!Known->second.Mapped || Width < BoardWidth || Height < BoardHeight)
                continue;
            if (XRectInRegion(Known->second.Painted, 0, Height - BoardHeight, BoardWidth,
                              BoardHeight) != RectangleIn)
                continue;
            if (LooksPainted(XServer.ReadBoard(Damaged.drawable, Height)))
                Found = FirstFrame{Damaged.drawable, At};
        }
    }
    for (auto& [Id, Each] : Windows) {
        XDamageDestroy(XServer.Connection, Each.Watch);
        XDestroyRegion(Each.Painted);
    }
    return *Found;
}

// Waits for the first mapped top-level window of the board's size, then reads its
// board area back until it has settled.
FirstFrame WaitByPolling(Server& XServer, Program& Started, Clock::time_point Deadline) {
    Window Main = 0;
    int Height = 0;
    while (Main == 0) {
        if (Started.Ended())
            throw std::runtime_error("the program ended before its window was mapped");
        const std::optional<XEvent> Event = XServer.NextEvent(Deadline);
        if (!Event)
            throw std::runtime_error("no window in time");
        if (Event->type != MapNotify || Event->xmap.event != XServer.Root())
            continue;
        XWindowAttributes Attributes;
        if (XGetWindowAttributes(XServer.Connection, Event->xmap.window, &Attributes) != 0 &&
            Attributes.width >= BoardWidth && Attributes.height >= BoardHeight) {
            Main = Event->xmap.window;
            Height = Attributes.height;
        }
    }
    struct Read {
        Clock::time_point At;
        std::vector<unsigned long> Pixels;
    };
    std::vector<Read> Reads;
    std::optional<Clock::time_point> PaintedAt;
    while (!PaintedAt || Clock::now() - *PaintedAt < SettleTime) {
        if (Clock::now() > Deadline)
            throw std::runtime_error("the window was not painted in time");
        Read Next{Clock::now(), XServer.ReadBoard(Main, Height)};
        if (!PaintedAt && LooksPainted(Next.Pixels))
            PaintedAt = Next.At;
        if (Reads.empty() || Reads.back().Pixels != Next.Pixels)
            Reads.push_back(std::move(Next));
    }
    for (const Read& Each : Reads)
        if (Each.Pixels == Reads.back().Pixels)
            return FirstFrame{Main, Each.At};
    return FirstFrame{Main, Reads.back().At};
}

} // namespace

int main(int argc, char** argv) {
    int First = 1;
    const bool Polling = argc > 1 && std::strcmp(argv[1], "--poll") == 0;
    if (Polling)
        ++First;
    if (First >= argc) {
        std::fprintf(stderr, "usage: %s [--poll] PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    try {
        Server XServer;
        const Clock::time_point Launched = Clock::now();
        Program Started(argv + First);
        const Clock::time_point Deadline = Launched + Patience;
        const FirstFrame Frame = Polling ? WaitByPolling(XServer, Started, Deadline)
                                         : WaitByDamage(XServer, Started, Deadline);
        std::this_thread::sleep_for(SettleTime);
        const long Peak = Started.PeakMemoryKiB();
        XServer.RequestClose(Frame.Id);
        if (!Started.WaitForEnd(std::chrono::seconds(10)))
            throw std::runtime_error("the program did not close on request");
        std::printf("startup_ms=%.2f hwm_kib=%ld\n", MillisecondsBetween(Launched, Frame.At), Peak);
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "zarivet_startup_probe: %s\n", Error.what());
        return 1;
    }
}
