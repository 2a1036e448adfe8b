#pragma once

#include <string>

// Keeps a second copy of the program out of a game folder while this one runs, as
// two copies would overwrite each other's saves. The lock is the kernel's lock on a
// hidden file in the folder: a running copy holds it, and it dies with its copy, so
// whatever a copy that is gone left behind (an empty file, a file from another
// machine, a link, a folder of that name) is taken over. Whether a copy holds it is
// asked on any descriptor this copy can open, read-only included; a file that this
// copy cannot open at all is not taken for one that nobody holds. The file names the
// copy that holds it, for the message only.
class TFolderLock {
public:
    explicit TFolderLock(std::string Folder = ".");
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // Takes the folder for this process, or raises an error whose message tells the
    // player that another running copy holds it, naming the lock file and, when
    // known, the machine and process of that copy; or that it cannot tell, naming
    // the lock file and why. A folder that cannot hold a lock file (read-only, full,
    // no locks on its file system) is not refused: nothing could be saved there
    // either, or nothing could tell. Only a lock file that copies make (one name,
    // nothing or a holder in it) is ever written into; anything else is replaced.
    void Acquire();

    static const std::string LockFileName;

private:
    std::string Folder;
    int Held = -1;
    bool OwnFile = false; // Held is a lock file this copy made or took, not one held in place
};
