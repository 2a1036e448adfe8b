#pragma once

#include <string>
#include <string_view>

// Replaces FileName with Bytes so that no failure, crash or power cut can leave it
// partly written, and so that two programs saving into one folder never share a
// temporary file. A FileName that is a link is saved through where the kernel would
// follow it for this user (not another user's link in a sticky world-writable
// folder, which is replaced itself): the file it leads to is the one replaced, in
// its own folder, and the link stays. Every link on the way is held to that rule,
// whatever the machine sets it to; one in the middle of the path that it would not
// follow fails the save as access denied. A character device or a pipe is written in
// place, never replaced. The bytes go to a temporary file of its own in that folder
// (".<name>.tmp.<random>", created exclusively, never through a link, locked while
// in use where the file system keeps locks, never waited for), are flushed to disk
// and renamed over the target, which keeps its permission bits, and its owner and
// group where this user may give them; a file made anew in a folder of another
// owner gets the folder's owner and group where this user may give them (as root,
// in a player's folder); then the folder itself is flushed where it
// can be opened. Once renamed, the save has happened: nothing after it fails it.
// Temporary files of the target that no running save holds any more are removed.
// A target that may not be written stays untouched.
void WriteFileAtomically(const std::string& FileName, std::string_view Bytes);

// While one lives, saves are made whole and put in place as ever, but their flushes to
// disk are held until FlushHeldSaves(), the next save not held, or the end of the
// program: a power cut before then may leave such a file empty. Only for the
// start-up's quick-save, which holds the starting position that every start writes
// again, so that the first frame does not wait for the disk.
class THeldFlushes {
public:
    THeldFlushes();
    ~THeldFlushes();
    THeldFlushes(const THeldFlushes&) = delete;
    THeldFlushes& operator=(const THeldFlushes&) = delete;
};

// Flushes every save held so far; a failure there has nothing left to report.
void FlushHeldSaves();
