// Sends a window the close request a window manager would send, for the scripted
// tests. Usage: zarivet_close_window <window id>, on the X server DISPLAY names.
#include "tests/XClient.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* Display = std::getenv("DISPLAY");
    char* End = nullptr;
    const unsigned long Window = argc == 2 ? std::strtoul(argv[1], &End, 0) : 0;
    if (Window == 0 || *End != '\0' || Display == nullptr) {
        std::fprintf(stderr, "usage: DISPLAY=<display> %s <window id>\n", argv[0]);
        return 2;
    }
    XClient Client(Display);
    if (!Client.Connected()) {
        std::fprintf(stderr, "cannot connect to the X server %s\n", Display);
        return 1;
    }
    Client.RequestClose(Window);
    return 0;
}
