#include "ui/SoundSwitch.h"

#include "game/Phrases.h"
#include "platform/Settings.h"
#include "platform/Sound.h"

namespace {

const std::string SoundSetting = "sound";
const std::string Off = "off";
const std::string On = "on";

} // namespace

void TSoundSwitch::Restore() {
    Sound::SetMuted(ReadSetting(SoundSetting) == Off);
}

// A setting that cannot be written holds for this run only.
void TSoundSwitch::Toggle() {
    const bool Muted = !Sound::Muted();
    Sound::SetMuted(Muted);
    WriteSetting(SoundSetting, Muted ? Off : On);
    Narrator.Say([Muted] { return Speech::SoundText(!Muted); });
}
