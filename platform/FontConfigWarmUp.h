#pragma once

#include <thread>

// Reads the desktop's font configuration on a thread of its own while Qt connects to
// the display: otherwise the window's first font waits for it, and it is the largest
// single part of the start-up. Qt's font database then takes the configuration read.
class TFontConfigWarmUp {
public:
    TFontConfigWarmUp();
    ~TFontConfigWarmUp();
    TFontConfigWarmUp(const TFontConfigWarmUp&) = delete;
    TFontConfigWarmUp& operator=(const TFontConfigWarmUp&) = delete;

    // Waits until the configuration has been read; before any font is asked for.
    void Wait();

private:
    std::thread Reader;
};
