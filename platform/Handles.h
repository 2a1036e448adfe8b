#pragma once

// What the program hands around of the window system: the sender of an event and the
// owner of a box. Declared without Qt, so that the game can name them.
class QObject;
class QWidget;

using TObject = QObject;
using HWND = QWidget*;
