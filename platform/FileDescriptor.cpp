/*
 * Owns descriptors and compares files by device and inode, so a path can be checked against a file
 * already open.
 */
#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

Descriptor::~Descriptor() {
    if (Value >= 0)
        ::close(Value);
}

Descriptor& Descriptor::operator=(Descriptor&& Other) noexcept {
    // A self-move would otherwise close the descriptor and keep its dead number.
    if (this != &Other) {
        if (Value >= 0)
            ::close(Value);
        Value = Other.Release();
    }
    return *this;
}

bool SameFile(const struct stat& One, const struct stat& Other) {
    return One.st_dev == Other.st_dev && One.st_ino == Other.st_ino;
}

bool NamesFile(int Folder, const std::string& Name, int Open) {
    struct stat Named {};
    struct stat Opened {};
    return ::fstatat(Folder, Name.c_str(), &Named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(Open, &Opened) == 0 && SameFile(Named, Opened);
}

bool GiveToFolderOwner(int File, int Folder) {
    struct stat Status {};
    if (::fstat(Folder, &Status) != 0)
        return false;
    // fchown is tried only where the folder has another owner; its failure gives false.
    return Status.st_uid == ::geteuid() || ::fchown(File, Status.st_uid, Status.st_gid) == 0;
}
