#pragma once

#include <string>

// A label as code compiled without Qt sees it: a text to write. The label itself is a
// widget (platform/Controls.h).
class TLabel;

void SetCaption(TLabel& Label, const std::string& Value);
