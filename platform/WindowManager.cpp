/*
 * Asks the X server, over the connection Qt already has, whether any screen's window manager
 * selection has an owner. Each question waits for its reply, and one owned screen is enough.
 */
#include "platform/WindowManager.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// A window manager owns the selection WM_S<screen> of each screen it manages.
bool OwnsAScreen(xcb_connection_t* Connection) {
    const xcb_setup_t* Setup = xcb_get_setup(Connection);
    const int Screens = xcb_setup_roots_length(Setup);
    for (int Screen = 0; Screen < Screens; ++Screen) {
        const QByteArray Name = "WM_S" + QByteArray::number(Screen);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> Atom(
            xcb_intern_atom_reply(
                Connection, xcb_intern_atom(Connection, 1, Name.size(), Name.constData()), nullptr),
            &std::free);
        if (!Atom || Atom->atom == XCB_ATOM_NONE)
            continue;
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> Owner(
            xcb_get_selection_owner_reply(Connection,
                                          xcb_get_selection_owner(Connection, Atom->atom), nullptr),
            &std::free);
        if (Owner && Owner->owner != XCB_WINDOW_NONE)
            return true;
    }
    return false;
}

} // namespace

bool WindowManagerRuns() {
    const auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X11 connection there is nothing to ask, and the answer is yes.
    if (X11 == nullptr || X11->connection() == nullptr)
        return true;
    return OwnsAScreen(X11->connection());
}
