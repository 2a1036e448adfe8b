#pragma once

#include <optional>
#include <ostream>

// Answers --help and --version on Out, as terminal programs do, before any window
// exists. The exit code when it answered (non-zero when Out could not be written);
// nothing for every other command line, which the game ignores.
std::optional<int> AnswerCommandLine(int ArgumentCount, const char* const* Arguments,
                                     std::ostream& Out);
