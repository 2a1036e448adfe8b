#pragma once

#include <QImage>
#include <string>

struct _XDisplay;

// A connection to an X server, to find, photograph and close a program's window
// as the desktop would.
class XClient {
public:
    explicit XClient(const std::string& DisplayName);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return Connection != nullptr; }
    // A viewable top-level window with this title (UTF-8), or 0.
    unsigned long FindWindow(const std::string& Title) const;
    QImage Grab(unsigned long Window) const;
    // Where the window's top-left pixel lies on the screen.
    QPoint Origin(unsigned long Window) const;
    // The close request a window manager sends (WM_DELETE_WINDOW).
    void RequestClose(unsigned long Window) const;
    // The window's title as UTF-8; empty when it has none.
    std::string TitleOf(unsigned long Window) const;

private:
    _XDisplay* Connection;
};
