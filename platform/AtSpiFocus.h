#pragma once

class QAccessibleInterface;

// Tells screen readers on the desktop's accessibility bus (AT-SPI) that Part has taken
// the focus, by the one event they take a focus from. Qt tells a focus by three: the
// loss of focus of what it told last, the new focus, and an older kind of focus event
// that Orca does nothing with, yet asks about question by question, as it does about
// the first, before it gets to the new focus.
// Returns false where that bus is not reached this way; Qt must tell the focus then.
bool TellAtSpiFocus(QAccessibleInterface* Part);
