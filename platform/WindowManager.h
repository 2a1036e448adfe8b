#pragma once

// Whether a window manager looks after the windows, so that a close request may come
// from a person's hand: the close button it draws, or its key for closing. Under X11
// with none running, a close request can only come from another program. A Wayland
// compositor, and any other platform, always counts as one.
bool WindowManagerRuns();
