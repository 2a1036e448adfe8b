#pragma once

#include <string>
#include <string_view>

// Replaces FileName with Bytes so that no failure, crash or power cut can leave it
// partly written, and so that two programs saving into one folder never share a
// temporary file. The bytes go to a temporary file of its own in the same folder
// (".<name>.tmp.<random>", created exclusively, never through a link, locked while
// in use), are flushed to disk and renamed over the target, which keeps its
// permissions; then the folder itself is flushed. Temporary files of FileName
// that no running save holds any more are removed. A target that may not be
// written stays untouched.
void WriteFileAtomically(const std::string& FileName, std::string_view Bytes);
