/*
 * Loads fontconfig on a thread that Wait, or else the destructor, joins once.
 */
#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

TFontConfigWarmUp::TFontConfigWarmUp() : Reader([] { FcInit(); }) {}

TFontConfigWarmUp::~TFontConfigWarmUp() {
    Wait();
}

void TFontConfigWarmUp::Wait() {
    if (Reader.joinable())
        Reader.join();
}
