#pragma once

#include <string>

// Faces the window's design names that the desktop may lack, from the files of a
// Debian package that installs them without registering them with the desktop's
// fonts: Tahoma from fonts-wine.

// The family under which Face is drawn, its file registered with the program on first
// use; empty when the program brings no such face or its file is absent or unreadable.
std::string BundledFontFamily(const std::string& Face);

// A seam for tests: the folder the faces' files are looked for in, instead of
// /usr/share/wine/fonts (an empty folder stands for a machine without them).
void SetFontFolder(const std::string& Folder);
