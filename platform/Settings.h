#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The program's settings for its next start: one small text file in the user's
// configuration folder, ${XDG_CONFIG_HOME:-~/.config}/zarivet/zarivet.conf, one
// "name=value" a line. A setting is a wish, never a need: a file that is missing,
// unreadable, not a plain file, larger than MaxSettingsBytes or not text reads as no
// settings, and a line that is not a setting is passed over, without a word.

inline constexpr std::size_t MaxSettingsBytes = 4096;

// Where the settings live; empty when the user has no configuration folder (neither
// XDG_CONFIG_HOME nor HOME is an absolute path).
std::string SettingsFileName();

// The value of Name, spaces around it taken off; nothing when it is not set.
std::optional<std::string> ReadSetting(const std::string& Name);

// Sets Name to Value for the next start, keeping the other settings the file holds.
// The file is replaced whole (WriteFileAtomically), its folders made when missing.
// False when it could not be written: the setting then holds for this run only.
bool WriteSetting(const std::string& Name, const std::string& Value);
