#pragma once

#include <string>
#include <sys/stat.h>
#include <utility>

// An open file, closed when this goes unless released or handed on.
class Descriptor {
public:
    explicit Descriptor(int Value = -1) : Value(Value) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& Other) noexcept : Value(Other.Release()) {}
    Descriptor& operator=(Descriptor&& Other) noexcept;

    int Get() const { return Value; }
    bool Valid() const { return Value >= 0; }
    int Release() { return std::exchange(Value, -1); }

private:
    int Value;
};

bool SameFile(const struct stat& One, const struct stat& Other);

// Whether Name in the folder open as Folder (AT_FDCWD: the working directory, or an
// absolute Name) still is the file open as Open; a link at Name is not followed.
bool NamesFile(int Folder, const std::string& Name, int Open);

// A file made by a user who does not own the folder it is made in (a start as root in
// a player's folder) is given the folder's owner and group where this user may (root
// may), so that the folder's owner goes on using it. Whether the file is the folder
// owner's now.
bool GiveToFolderOwner(int File, int Folder);
