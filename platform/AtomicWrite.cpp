#include "platform/AtomicWrite.h"

#include "platform/Errors.h"
#include "platform/FileDescriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;
// Temporary files a save makes while cleaners take each one from it; only a file
// system whose locks are always taken gets that far.
constexpr int MaxTemporaryFiles = 100;

[[noreturn]] void RaiseFromErrno(const std::string& FileName) {
    throw InOutErrorFromErrno(errno, FileName);
}

// The temporary files of one target: ".<name>.tmp" followed by a dot and a
// random part; the bare ".<name>.tmp" is what saves of earlier Zarivet versions used.
class TemporaryNames {
public:
    explicit TemporaryNames(const std::string& Target) {
        // Appended piece by piece: g++ 12 at -O3 warns falsely on "." + std::string.
        Prefix = ".";
        Prefix += Target;
        Prefix += ".tmp";
    }

    bool Matches(const std::string& Name) const {
        return Name.compare(0, Prefix.size(), Prefix) == 0 &&
               (Name.size() == Prefix.size() || Name[Prefix.size()] == '.');
    }

    std::string Fresh() const {
        std::array<unsigned char, 6> Random{};
        if (::getrandom(Random.data(), Random.size(), 0) != static_cast<ssize_t>(Random.size()))
            throw InOutErrorFromErrno(errno, Prefix);
        static constexpr char Digits[] = "0123456789abcdef";
        std::string Name = Prefix + ".";
        for (const unsigned char Byte : Random) {
            Name += Digits[Byte >> 4];
            Name += Digits[Byte & 0xf];
        }
        return Name;
    }

private:
    std::string Prefix;
};

// Removes Name unless a save in progress holds it: a running save keeps its
// temporary file locked from creation to rename. A link is never a save's. Where
// the file system keeps no locks, nothing can tell, and leftovers stay.
// Opened for writing where that is allowed, as a file system that keeps locks on a
// server grants an exclusive one only then; a leftover the player may not write
// (left by a save as root) is still his to remove.
int OpenLeftover(int Folder, const std::string& Name) {
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int File = ::openat(Folder, Name.c_str(), O_RDWR | Flags);
    if (File < 0 && (errno == EACCES || errno == EPERM))
        return ::openat(Folder, Name.c_str(), O_RDONLY | Flags);
    return File;
}

void RemoveIfAbandoned(int Folder, const std::string& Name) {
    const Descriptor File(OpenLeftover(Folder, Name));
    if (!File.Valid()) {
        if (errno == ELOOP)
            ::unlinkat(Folder, Name.c_str(), 0);
        return;
    }
    struct stat Status {};
    if (::fstat(File.Get(), &Status) != 0 || !S_ISREG(Status.st_mode) ||
        ::flock(File.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // Holding the lock, the name can no longer be renamed away by its save.
    if (NamesFile(Folder, Name, File.Get()))
        ::unlinkat(Folder, Name.c_str(), 0);
}

void RemoveAbandoned(int Folder, const TemporaryNames& Names) {
    const int Listed = ::dup(Folder);
    if (Listed < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> Entries(::fdopendir(Listed), ::closedir);
    if (!Entries) {
        ::close(Listed);
        return;
    }
    while (const dirent* Entry = ::readdir(Entries.get())) {
        const std::string Name = Entry->d_name;
        if (Names.Matches(Name))
            RemoveIfAbandoned(Folder, Name);
    }
}

// A temporary file of this save, locked, and removed again unless it was renamed.
class TemporaryFile {
public:
    TemporaryFile(int Folder, const TemporaryNames& Names, const std::string& FileName)
        : Folder(Folder) {
        // A cleaner may take a file between its creation and its lock; the name
        // is then gone, or about to go, and another one is made.
        for (int Attempt = 0; File < 0; ++Attempt) {
            if (Attempt == MaxTemporaryFiles)
                throw InOutErrorFromErrno(EWOULDBLOCK, FileName);
            Name = Names.Fresh();
            File = ::openat(Folder, Name.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (File < 0) {
                if (errno == EEXIST)
                    continue;
                RaiseFromErrno(FileName);
            }
            if (!LockOrGoWithout(File)) {
                Discard();
                continue;
            }
            if (!NamesFile(Folder, Name, File)) {
                ::close(File);
                File = -1;
            }
        }
    }
    ~TemporaryFile() {
        if (File >= 0)
            Discard();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Get() const { return File; }

    // The file under its new name, still open.
    Descriptor RenameTo(const std::string& Target, const std::string& FileName) {
        if (::renameat(Folder, Name.c_str(), Folder, Target.c_str()) != 0)
            RaiseFromErrno(FileName);
        return Descriptor(std::exchange(File, -1));
    }

private:
    // False when a cleaner holds the file. A save never waits for a lock, and goes
    // on without one where the file system keeps none (a network folder without its
    // lock service); cleaners there cannot lock it either, and leave it alone.
    static bool LockOrGoWithout(int File) {
        return ::flock(File, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    }

    void Discard() {
        ::unlinkat(Folder, Name.c_str(), 0);
        ::close(File);
        File = -1;
    }

    int Folder;
    std::string Name;
    int File = -1;
};

void WriteAll(int File, std::string_view Bytes, const std::string& FileName) {
    while (!Bytes.empty()) {
        const ssize_t Written = ::write(File, Bytes.data(), Bytes.size());
        if (Written < 0) {
            if (errno == EINTR)
                continue;
            RaiseFromErrno(FileName);
        }
        Bytes.remove_prefix(static_cast<std::size_t>(Written));
    }
}

// Whether the kernel would follow a link of LinkStatus in the folder of
// FolderStatus for this user where it protects links in shared folders
// (fs.protected_symlinks): a link in a folder that is sticky and world-writable is
// followed only by its owner, or when the folder's owner owns it.
bool KernelWouldFollow(const struct stat& FolderStatus, const struct stat& LinkStatus) {
    constexpr mode_t Shared = S_ISVTX | S_IWOTH;
    return LinkStatus.st_uid == ::geteuid() || (FolderStatus.st_mode & Shared) != Shared ||
           FolderStatus.st_uid == LinkStatus.st_uid;
}

// The file a save replaces: the folder that holds it, open, and its name there.
struct TReplaced {
    Descriptor Folder;
    std::string Name;
    std::string Shown; // its path as the player would name it, for messages
    bool ThroughLink = false;
};

std::deque<std::string> Components(const std::string& Path) {
    std::deque<std::string> Parts;
    std::size_t At = 0;
    while (At <= Path.size()) {
        const std::size_t End = std::min(Path.find('/', At), Path.size());
        std::string Part = Path.substr(At, End - At);
        if (!Part.empty() && Part != ".")
            Parts.push_back(std::move(Part));
        At = End + 1;
    }
    return Parts;
}

std::string LinkTarget(int Link, const std::string& FileName) {
    std::string Target(PATH_MAX, '\0');
    const ssize_t Length = ::readlinkat(Link, "", Target.data(), Target.size());
    if (Length < 0)
        RaiseFromErrno(FileName);
    Target.resize(static_cast<std::size_t>(Length));
    return Target;
}

// Walks FileName one name at a time, never letting the kernel follow a link: every
// link on the way, in the middle of the path as at its end, is followed only where
// the kernel's rule lets this user follow it, whatever that rule is set to on the
// machine. The file the player's link leads to is replaced in its own folder, so
// that the link stays; a link that leads nowhere gets its target made. A last link
// the rule would not follow is replaced itself; one in the middle fails the save as
// the kernel's rule would. As many links are followed as the kernel follows in one
// path.
TReplaced ReplacedFile(const std::string& FileName) {
    const bool Absolute = !FileName.empty() && FileName.front() == '/';
    TReplaced Found{Descriptor(::open(Absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC)), ".",
                    Absolute ? "/" : ".", false};
    std::filesystem::path Shown = Absolute ? "/" : "";
    struct stat FolderStatus {};
    if (!Found.Folder.Valid() || ::fstat(Found.Folder.Get(), &FolderStatus) != 0)
        RaiseFromErrno(FileName);
    std::deque<std::string> Pending = Components(FileName);
    int Followed = 0;
    while (!Pending.empty()) {
        const std::string Name = std::move(Pending.front());
        Pending.pop_front();
        const bool Last = Pending.empty();
        std::filesystem::path Path = Shown / Name;
        Descriptor Node(
            ::openat(Found.Folder.Get(), Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat Status {};
        if (!Node.Valid() || ::fstat(Node.Get(), &Status) != 0) {
            const int Error = errno;
            if (Last && Error == ENOENT)
                return {std::move(Found.Folder), Name, Path.string(), Followed > 0};
            for (const std::string& Rest : Pending)
                Path /= Rest;
            throw InOutErrorFromErrno(Error, Path.string());
        }
        const bool Link = S_ISLNK(Status.st_mode);
        if (Link && KernelWouldFollow(FolderStatus, Status)) {
            if (Followed++ == MaxLinks)
                throw InOutErrorFromErrno(ELOOP, FileName);
            const std::string Target = LinkTarget(Node.Get(), FileName);
            if (!Target.empty() && Target.front() == '/') {
                Found.Folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                Shown = "/";
                if (!Found.Folder.Valid() || ::fstat(Found.Folder.Get(), &FolderStatus) != 0)
                    RaiseFromErrno(FileName);
            }
            const std::deque<std::string> Inside = Components(Target);
            Pending.insert(Pending.begin(), Inside.begin(), Inside.end());
            continue;
        }
        if (Last)
            return {std::move(Found.Folder), Name, Path.string(), Followed > 0};
        if (Link)
            throw InOutErrorFromErrno(EACCES, FileName);
        if (!S_ISDIR(Status.st_mode))
            throw InOutErrorFromErrno(ENOTDIR, FileName);
        Found.Folder = std::move(Node);
        FolderStatus = Status;
        Shown = std::move(Path);
    }
    Found.Shown = Shown.empty() ? "." : Shown.string();
    Found.ThroughLink = Followed > 0;
    return Found;
}

// While alive, a write to a pipe whose reader has gone fails with EPIPE instead of
// ending the program; the signal it raises is taken back.
class BrokenPipesFail {
public:
    BrokenPipesFail() {
        ::sigemptyset(&Pipe);
        ::sigaddset(&Pipe, SIGPIPE);
        sigset_t Pending;
        ::sigpending(&Pending);
        AlreadyPending = ::sigismember(&Pending, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &Pipe, &Previous);
    }
    ~BrokenPipesFail() {
        if (!AlreadyPending) {
            const timespec Now{};
            while (::sigtimedwait(&Pipe, nullptr, &Now) == SIGPIPE) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
    }
    BrokenPipesFail(const BrokenPipesFail&) = delete;
    BrokenPipesFail& operator=(const BrokenPipesFail&) = delete;

private:
    sigset_t Pipe;
    sigset_t Previous;
    bool AlreadyPending = false;
};

bool WrittenInPlace(mode_t Mode) {
    return S_ISCHR(Mode) || S_ISFIFO(Mode);
}

// A device or a pipe takes the bytes as they are: it is never replaced, never made
// and never waited for (a pipe nobody reads fails at once).
void WriteInPlace(const TReplaced& Target, std::string_view Bytes) {
    const std::string& Replaced = Target.Shown;
    const Descriptor File(::openat(Target.Folder.Get(), Target.Name.c_str(),
                                   O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!File.Valid())
        RaiseFromErrno(Replaced);
    struct stat Status {};
    if (::fstat(File.Get(), &Status) != 0)
        RaiseFromErrno(Replaced);
    // A file put in its place meanwhile would be written over, not replaced.
    if (!WrittenInPlace(Status.st_mode))
        throw InOutErrorFromErrno(EAGAIN, Replaced);
    const BrokenPipesFail Pipes;
    WriteAll(File.Get(), Bytes, Replaced);
}

// A save made as root keeps the player's file his, and one made by another user
// keeps its group where he belongs to it; where neither is allowed, the new file is
// the saver's, as any file he makes. Whether the old owner or group was kept.
bool KeepOwner(int File, const struct stat& Old) {
    return (Old.st_uid == ::geteuid() && Old.st_gid == ::getegid()) ||
           ::fchown(File, Old.st_uid, Old.st_gid) == 0 ||
           ::fchown(File, static_cast<uid_t>(-1), Old.st_gid) == 0;
}

// The folder, opened to be listed and flushed; one the player may write to but not
// list (-wx) only to be written in.
Descriptor OpenFolder(Descriptor Found, const std::string& Replaced, bool& Listable) {
    Descriptor Folder(::openat(Found.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Listable = Folder.Valid();
    if (Listable)
        return Folder;
    if (errno != EACCES)
        RaiseFromErrno(Replaced);
    return Found;
}

// Saves whose flushes are held: the file, and its folder where it could be opened
// to be flushed.
struct TUnflushed {
    Descriptor File;
    Descriptor Folder;
};

class THeldSaves {
public:
    THeldSaves() = default;
    ~THeldSaves() { Flush(); }
    THeldSaves(const THeldSaves&) = delete;
    THeldSaves& operator=(const THeldSaves&) = delete;

    bool Holding() const { return Holders > 0; }
    void Hold() { ++Holders; }
    void Release() { --Holders; }
    void Add(TUnflushed Save) { Saves.push_back(std::move(Save)); }

    void Flush() {
        for (const TUnflushed& Save : Saves) {
            ::fsync(Save.File.Get());
            if (Save.Folder.Valid())
                ::fsync(Save.Folder.Get());
        }
        Saves.clear();
    }

private:
    int Holders = 0;
    std::vector<TUnflushed> Saves;
};

THeldSaves& Held() {
    static THeldSaves Saves;
    return Saves;
}

} // namespace

THeldFlushes::THeldFlushes() {
    Held().Hold();
}

THeldFlushes::~THeldFlushes() {
    Held().Release();
}

void FlushHeldSaves() {
    Held().Flush();
}

void WriteFileAtomically(const std::string& FileName, std::string_view Bytes) {
    // No save is on disk before one made earlier, and a file it replaces is not
    // kept open by a held flush.
    if (!Held().Holding())
        Held().Flush();
    TReplaced File = ReplacedFile(FileName);
    // Errors tell about the file replaced, which a link may put in another folder.
    const std::string Replaced = File.Shown;
    const std::string& Target = File.Name;
    struct stat Existing {};
    const bool TargetExists =
        ::fstatat(File.Folder.Get(), Target.c_str(), &Existing, AT_SYMLINK_NOFOLLOW) == 0;
    // A link not followed is replaced, and hands on neither its owner nor its mode.
    const bool ReplacesFile = TargetExists && S_ISREG(Existing.st_mode);
    if (TargetExists && !ReplacesFile && !S_ISLNK(Existing.st_mode)) {
        if (WrittenInPlace(Existing.st_mode))
            return WriteInPlace(File, Bytes);
        // A folder where the game's own name stands is refused as always; one that
        // a link leads to is named, as the box would not show the link.
        if (S_ISDIR(Existing.st_mode) && File.ThroughLink)
            throw EInOutError("Cannot save \"" + FileName + "\": it is a link to the folder \"" +
                                  Replaced + "\"",
                              EISDIR, Replaced);
        throw InOutErrorFromErrno(S_ISDIR(Existing.st_mode) ? EISDIR : EINVAL, Replaced);
    }
    // Renaming ignores the target's own permissions; a file the user may not write
    // must stay as it is.
    if (ReplacesFile && ::faccessat(File.Folder.Get(), Target.c_str(), W_OK, 0) != 0)
        RaiseFromErrno(Replaced);

    bool Listable = false;
    Descriptor Folder = OpenFolder(std::move(File.Folder), Replaced, Listable);

    const TemporaryNames Names(Target);
    if (Listable)
        RemoveAbandoned(Folder.Get(), Names);
    TemporaryFile Temporary(Folder.Get(), Names, Replaced);
    if (ReplacesFile) {
        KeepOwner(Temporary.Get(), Existing);
        // The permission bits only: a save made as root must not hand on setuid bits.
        if (::fchmod(Temporary.Get(), Existing.st_mode & 0777) != 0)
            RaiseFromErrno(Replaced);
    } else {
        GiveToFolderOwner(Temporary.Get(), Folder.Get());
    }
    WriteAll(Temporary.Get(), Bytes, Replaced);
    if (Held().Holding()) {
        Descriptor Saved = Temporary.RenameTo(Target, Replaced);
        Held().Add({std::move(Saved), Listable ? std::move(Folder) : Descriptor()});
        return;
    }
    if (::fsync(Temporary.Get()) != 0)
        RaiseFromErrno(Replaced);
    // Closing the file only lets go of its lock: its data is on disk.
    Temporary.RenameTo(Target, Replaced);
    // Once renamed, the file is replaced and the save has happened. Flushing the
    // folder only makes the new name outlast a power cut; where that fails, or the
    // folder could not be opened to be flushed, there is nothing left to report.
    if (Listable)
        ::fsync(Folder.Get());
}
