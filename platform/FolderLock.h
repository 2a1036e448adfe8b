#pragma once

#include <memory>
#include <string>

class QLockFile;

// Keeps a second copy of the program out of a game folder while this one runs, as
// two copies would overwrite each other's saves. The lock is a hidden file in the
// folder, taken with Qt's QLockFile, which finds a lock left by a copy that was
// killed stale and takes it over.
class TFolderLock {
public:
    explicit TFolderLock(std::string Folder = ".");
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // Takes the folder for this process, or raises an error whose message tells the
    // player that another running copy holds it. A folder that cannot hold a lock
    // file (read-only, full) is not refused: nothing could be saved there either.
    void Acquire();

    static const std::string LockFileName;

private:
    std::string Folder;
    std::unique_ptr<QLockFile> Lock;
};
