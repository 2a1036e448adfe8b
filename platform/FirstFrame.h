#pragma once

#include <functional>

class QWidget;

// Runs Then once Window's first frame is out: a fifth of a second after its first
// paint, as the frame reaches the screen a few milliseconds after it, and work done in
// that time slows it.
void AfterFirstFrame(QWidget& Window, std::function<void()> Then);
