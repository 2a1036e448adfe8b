/*
 * Finds, photographs and closes windows of other programs through an Xlib connection of its own.
 * FindWindow turns a title into a window id, which Grab, Origin and RequestClose then take. X
 * errors reach a handler that serves the whole process and leave only a shared flag, which Grab
 * clears before its request and reads after it. A failed connection does not throw, so a caller
 * must check Connected before any other call.
 */
#include "tests/XClient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Xlib's own handler ends the process on any error; a window that changes while it
// is photographed must only spoil that one picture.
bool ErrorSeen = false;
int RecordError(Display*, XErrorEvent*) {
    ErrorSeen = true;
    return 0;
}

} // namespace

XClient::XClient(const std::string& DisplayName) : Connection(XOpenDisplay(DisplayName.c_str())) {
    XSetErrorHandler(RecordError);
}

XClient::~XClient() {
    if (Connection != nullptr)
        XCloseDisplay(Connection);
}

// The window's title as UTF-8: _NET_WM_NAME, which Qt sets beside WM_NAME, whose
// encoding cannot hold every letter of a Slovak title.
std::string XClient::TitleOf(unsigned long Target) const {
    const Atom Utf8 = XInternAtom(Connection, "UTF8_STRING", False);
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0;
    unsigned long Left = 0;
    unsigned char* Bytes = nullptr;
    std::string Title;
    // The length counts 32-bit units, so at most 4096 bytes of the title are read.
    if (XGetWindowProperty(Connection, Target, XInternAtom(Connection, "_NET_WM_NAME", False), 0,
                           1024, False, Utf8, &Type, &Format, &Count, &Left, &Bytes) == Success &&
        Bytes != nullptr) {
        // A property of another type also returns Success, with its real type and no items, so the
        // type decides whether Bytes holds a title.
        if (Type == Utf8 && Format == 8)
            Title.assign(reinterpret_cast<char*>(Bytes), Count);
        XFree(Bytes);
    }
    if (!Title.empty())
        return Title;
    char* Name = nullptr;
    if (XFetchName(Connection, Target, &Name) != 0 && Name != nullptr) {
        Title = Name;
        XFree(Name);
    }
    return Title;
}

// Looks only at direct children of the root. XQueryTree lists them from the bottom of the stack
// up, so of two viewable windows with the same title the lower one is found.
unsigned long XClient::FindWindow(const std::string& Title) const {
    Window Root, Parent;
    Window* Children = nullptr;
    unsigned Count = 0;
    Window Found = 0;
    if (XQueryTree(Connection, DefaultRootWindow(Connection), &Root, &Parent, &Children, &Count) ==
        0)
        return 0;
    for (unsigned I = 0; I < Count && Found == 0; ++I) {
        XWindowAttributes Attributes;
        // A window may vanish after the tree was read; its attributes then fail to load and it is
        // passed over.
        if (TitleOf(Children[I]) == Title &&
            XGetWindowAttributes(Connection, Children[I], &Attributes) != 0 &&
            Attributes.map_state == IsViewable)
            Found = Children[I];
    }
    XFree(Children);
    return Found;
}

QImage XClient::Grab(unsigned long Target) const {
    XWindowAttributes Attributes;
    if (XGetWindowAttributes(Connection, Target, &Attributes) == 0)
        return {};
    // An earlier call may have left the flag set. XGetImage waits for the server's reply, so an
    // error of its own is recorded by the time it returns.
    ErrorSeen = false;
    XImage* Shot = XGetImage(Connection, Target, 0, 0, Attributes.width, Attributes.height,
                             AllPlanes, ZPixmap);
    if (Shot == nullptr || ErrorSeen) {
        if (Shot != nullptr)
            XDestroyImage(Shot);
        return {};
    }
    QImage Result(Attributes.width, Attributes.height, QImage::Format_RGB32);
    // Pixel values are taken as 0xRRGGBB without consulting the visual's masks, and the alpha byte
    // is filled in: 0x336699 becomes 0xff336699.
    for (int Y = 0; Y < Attributes.height; ++Y)
        for (int X = 0; X < Attributes.width; ++X)
            Result.setPixel(X, Y, static_cast<QRgb>(XGetPixel(Shot, X, Y)) | 0xff000000u);
    XDestroyImage(Shot);
    return Result;
}

QPoint XClient::Origin(unsigned long Target) const {
    int X = 0;
    int Y = 0;
    Window Covering = 0;
    XTranslateCoordinates(Connection, Target, DefaultRootWindow(Connection), 0, 0, &X, &Y,
                          &Covering);
    return {X, Y};
}

void XClient::RequestClose(unsigned long Target) const {
    XEvent Close{};
    Close.xclient.type = ClientMessage;
    Close.xclient.window = Target;
    Close.xclient.message_type = XInternAtom(Connection, "WM_PROTOCOLS", False);
    // Format 32 selects the data.l array, which is why the atom and the time go there.
    Close.xclient.format = 32;
    Close.xclient.data.l[0] = static_cast<long>(XInternAtom(Connection, "WM_DELETE_WINDOW", False));
    Close.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which decides itself whether to close.
    XSendEvent(Connection, Target, False, NoEventMask, &Close);
    // XSendEvent only queues the request; without the flush it could wait in the output buffer
    // until a later call.
    XFlush(Connection);
}
