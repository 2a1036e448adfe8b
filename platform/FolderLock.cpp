#include "platform/FolderLock.h"

#include "platform/Errors.h"
#include "platform/FileDescriptor.h"

#include <QDir>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const std::string TFolderLock::LockFileName = ".zarivet.lock";

namespace {

// Each attempt finds the name changed by another copy starting at the same moment;
// one of them always wins within a few.
constexpr int Attempts = 8;

// Any copy must be able to open the file to see that it is held.
constexpr mode_t LockFileMode = 0644;

constexpr int ProbeFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

struct THolder {
    std::string Process;
    std::string Machine;
    std::string Program;
};

std::string HostName() {
    std::array<char, 256> Name{};
    if (::gethostname(Name.data(), Name.size() - 1) != 0)
        return "?";
    return Name.data();
}

std::string UserName(uid_t User) {
    const passwd* Entry = ::getpwuid(User);
    return Entry != nullptr ? Entry->pw_name : std::to_string(User);
}

// Whether the holder's name could be written; it serves the message only. A lock
// file of this user's own made or taken as root in a player's folder becomes the
// player's, as the player's later copies take it over.
bool WriteHolder(const std::string& Folder, int File) {
    struct stat Status {};
    const Descriptor Place(::open(Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (Place.Valid() && ::fstat(File, &Status) == 0 && Status.st_uid == ::geteuid())
        GiveToFolderOwner(File, Place.Get());
    const std::string Text = std::to_string(::getpid()) + "\n" + HostName() + "\n" +
                             program_invocation_short_name + "\n";
    ::fchmod(File, LockFileMode);
    return ::ftruncate(File, 0) == 0 &&
           ::pwrite(File, Text.data(), Text.size(), 0) == static_cast<ssize_t>(Text.size());
}

// What the holder wrote: a process number, a machine and a program, one a line.
std::optional<THolder> ReadHolder(int File) {
    std::array<char, 512> Bytes{};
    const ssize_t Read = ::pread(File, Bytes.data(), Bytes.size(), 0);
    if (Read <= 0)
        return std::nullopt;
    std::array<std::string, 3> Lines;
    std::size_t Line = 0;
    for (ssize_t At = 0; At < Read && Line < Lines.size(); ++At) {
        if (Bytes[At] == '\n')
            ++Line;
        else
            Lines[Line] += Bytes[At];
    }
    const bool ProcessNumber =
        !Lines[0].empty() && Lines[0].find_first_not_of("0123456789") == std::string::npos;
    if (Line < Lines.size() || !ProcessNumber || Lines[1].empty() || Lines[2].empty())
        return std::nullopt;
    return THolder{Lines[0], Lines[1], Lines[2]};
}

// 0, or why File could not be locked. A file open only for reading is locked shared
// where the file system grants exclusive locks to writers alone (as a server does):
// that still tells whether a copy holds it.
int TakeLock(int File) {
    if (::flock(File, LOCK_EX | LOCK_NB) == 0)
        return 0;
    if (errno == EBADF && ::flock(File, LOCK_SH | LOCK_NB) == 0)
        return 0;
    return errno;
}

// A file of this user that he may not open: he may give himself the right to read
// it for a moment, and then tell whether a copy holds it. Changed through a handle
// of that very file, never through a link put at the name meanwhile, and given its
// mode back at once, as the file may have other names (a save of the player's).
Descriptor OpenOwn(const std::string& Path) {
    const Descriptor Node(::open(Path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat Status {};
    if (!Node.Valid() || ::fstat(Node.Get(), &Status) != 0 || !S_ISREG(Status.st_mode) ||
        Status.st_uid != ::geteuid())
        return Descriptor();
    const std::string Itself = "/proc/self/fd/" + std::to_string(Node.Get());
    if (::chmod(Itself.c_str(), Status.st_mode | S_IRUSR) != 0)
        return Descriptor();
    Descriptor Opened(::open(Itself.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    ::chmod(Itself.c_str(), Status.st_mode & 07777);
    return Opened;
}

// Whether File (open, of Status) is a lock that copies of the game make: a plain
// file of one name, holding nothing or a holder's name. Only such a file is written
// into; anything else at the name (a save linked there, a file put there) is
// replaced, and its other names keep their bytes and modes.
bool IsLockFile(int File, const struct stat& Status) {
    constexpr off_t LongestHolder = 512;
    if (!S_ISREG(Status.st_mode) || Status.st_nlink != 1 || Status.st_size > LongestHolder)
        return false;
    return Status.st_size == 0 || ReadHolder(File).has_value();
}

// Removes what stands at the name: a file, a link or an empty folder.
bool RemoveName(const std::string& Path) {
    return ::unlink(Path.c_str()) == 0 ||
           ((errno == EISDIR || errno == EPERM) && ::rmdir(Path.c_str()) == 0);
}

// The messages of a refusal: the folder, the lock file and why.
class Refusal {
public:
    Refusal(const QDir& Place, std::string LockPath)
        : Folder(QDir::toNativeSeparators(Place.absolutePath()).toStdString()),
          LockPath(std::move(LockPath)) {}

    [[noreturn]] void Held(const std::optional<THolder>& Holder) const {
        std::string Details = LockFile();
        if (Holder)
            Details += " Drží ho proces " + Holder->Process + " (" + Holder->Program +
                       ") na počítači „" + Holder->Machine + "“.";
        Raise(Details);
    }

    // Nothing could open the file to see whether a running copy holds it.
    [[noreturn]] void CannotTell(uid_t Owner) const {
        Raise(LockFile() + " Patrí používateľovi „" + UserName(Owner) +
              "“ a táto hra ho nemôže otvoriť, preto nevie zistiť, či ho drží bežiaca hra. Ak "
              "s týmto priečinkom žiadna hra nebeží, nech ho vlastník súboru alebo priečinka "
              "vymaže.");
    }

    // Something that no copy can lock stands at the name and cannot be removed: no
    // copy runs, but none could keep another out.
    [[noreturn]] void CannotReplace() const {
        Unlocked(" Nie je to súbor, ktorý by hra mohla zamknúť, a ani ho nemôže odstrániť. Nech "
                 "ho vlastník súboru alebo priečinka vymaže.");
    }

    // What stands at the name must be replaced, but another process keeps the folder
    // locked (most likely a copy replacing it on a slow disk) and did not let go.
    [[noreturn]] void Busy(unsigned Seconds) const {
        Unlocked(" To, čo zostalo na jeho mieste, treba nahradiť, ale priečinok drží zamknutý "
                 "iný program (napríklad iná hra, ktorá sa práve spúšťa) a ani po " +
                 std::to_string(Seconds) + " sekundách ho neuvoľnil. Skúste hru spustiť znova.");
    }

private:
    std::string LockFile() const { return "Zámok priečinka je súbor „" + LockPath + "“."; }

    [[noreturn]] void Unlocked(const std::string& Why) const {
        throw Exception("Zarivet nemôže zamknúť herný priečinok „" + Folder +
                        "“.\n\nDve hry v jednom priečinku by si navzájom prepisovali uložené "
                        "hry, preto sa bez zámku nespustí.\n\n" +
                        LockFile() + Why);
    }

    [[noreturn]] void Raise(const std::string& Details) const {
        throw Exception("Zarivet už beží s herným priečinkom „" + Folder +
                        "“.\n\nDve hry v jednom priečinku by si navzájom prepisovali uložené "
                        "hry, preto sa táto nespustí. Hrajte v okne, ktoré je už otvorené, "
                        "alebo ho najprv zatvorte.\n\n" +
                        Details);
    }

    std::string Folder;
    std::string LockPath;
};

// While alive, no other copy replaces a lock in the folder: two copies that found
// the same stale entry would otherwise each remove what the other put in its place,
// and a copy that finds the name missing learns whether another is replacing it.
// A copy waits for it as long as a take-over on a slow disk may last, and refuses
// when it is still kept from it then: going on unguarded, it could end up holding
// the folder beside the copy that replaces the lock. Without a lock on the folder
// (none on its file system, not readable) it goes on unguarded; another copy would
// then have to start in the same instant.
class ReplacingGuard {
public:
    ReplacingGuard(const std::string& Folder, const Refusal& Refuse)
        : File(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        for (int Wait = 0; File.Valid(); ++Wait) {
            if (::flock(File.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return;
            if (Wait == GuardWaits)
                Refuse.Busy(GuardWaits * GuardWaitMicroseconds / 1'000'000);
            ::usleep(GuardWaitMicroseconds);
        }
    }

private:
    static constexpr int GuardWaits = 1000;
    static constexpr useconds_t GuardWaitMicroseconds = 10'000;
    Descriptor File;
};

// Whether Now still is what an earlier look found at the name. What could not be
// held open may have gone and its number been given to a new file since.
bool Unchanged(const struct stat& Now, const struct stat& Seen) {
    return SameFile(Now, Seen) && Now.st_mode == Seen.st_mode &&
           Now.st_ctim.tv_sec == Seen.st_ctim.tv_sec && Now.st_ctim.tv_nsec == Seen.st_ctim.tv_nsec;
}

// What one look at the name found.
struct TFound {
    enum TKind {
        Opened,     // open in File, its lock taken: nobody held it
        Unopenable, // a link or a socket: no copy can hold it
        Missing,    // nothing stands there
        Changed,    // it changed while being looked at
        Unlockable, // the file system keeps no locks, or the folder cannot be searched
    };
    TKind Kind = Missing;
    Descriptor File;
    bool Writable = false;
    struct stat Status {};
};

// Found with its file open: locked, or refused where a copy holds it.
TFound Locked(TFound Found, const Refusal& Refuse) {
    const int Error = TakeLock(Found.File.Get());
    if (Error == EWOULDBLOCK)
        Refuse.Held(ReadHolder(Found.File.Get()));
    const bool Known = ::fstat(Found.File.Get(), &Found.Status) == 0;
    Found.Kind = Error == 0 && Known ? TFound::Opened : TFound::Unlockable;
    return Found;
}

// Opens what stands at the name without following a link: for writing where this
// copy may, else for reading, which is enough to ask whether a copy holds it; a
// missing file is made. Refuses when a copy holds it, and when nothing can tell.
TFound LookAt(const std::string& Path, const Refusal& Refuse) {
    TFound Found;
    Found.File = Descriptor(::open(Path.c_str(), O_RDWR | O_CREAT | ProbeFlags, LockFileMode));
    Found.Writable = Found.File.Valid();
    if (!Found.Writable)
        Found.File = Descriptor(::open(Path.c_str(), O_RDONLY | ProbeFlags));
    if (Found.File.Valid())
        return Locked(std::move(Found), Refuse);
    const int Error = errno;
    if (Error == ENOENT)
        return Found;
    const bool Forbidden = Error == EACCES || Error == EPERM;
    if (Forbidden) {
        Found.File = OpenOwn(Path);
        if (Found.File.Valid())
            return Locked(std::move(Found), Refuse);
    }
    if (::lstat(Path.c_str(), &Found.Status) != 0) {
        Found.Kind = errno == ENOENT ? TFound::Changed : TFound::Unlockable;
        return Found;
    }
    if (Forbidden)
        Refuse.CannotTell(Found.Status.st_uid);
    const bool NeverOpens = S_ISLNK(Found.Status.st_mode) || S_ISSOCK(Found.Status.st_mode);
    Found.Kind = NeverOpens ? TFound::Unopenable : TFound::Changed;
    return Found;
}

// Makes the lock file anew where nothing stands, and holds it.
enum class TMade { Held, Lost, NoRoom, NoLocks };
TMade MakeOwn(const std::string& Folder, const std::string& Path, int& Held) {
    Descriptor Own(::open(Path.c_str(), O_RDWR | O_CREAT | O_EXCL | ProbeFlags, LockFileMode));
    if (!Own.Valid())
        return errno == EEXIST ? TMade::Lost : TMade::NoRoom;
    const int Error = TakeLock(Own.Get());
    // Locked first by a copy whose look found the name missing and made it too.
    if (Error == EWOULDBLOCK)
        return TMade::Lost;
    if (Error != 0)
        return TMade::NoLocks;
    WriteHolder(Folder, Own.Get());
    Held = Own.Release();
    return TMade::Held;
}

} // namespace

TFolderLock::TFolderLock(std::string Folder) : Folder(std::move(Folder)) {}

// Our file goes only while the name still is ours: after the player deleted it, it
// may be the lock of a copy that started since.
TFolderLock::~TFolderLock() {
    if (Held < 0)
        return;
    const std::string Path = Folder + "/" + LockFileName;
    if (OwnFile && NamesFile(AT_FDCWD, Path, Held))
        ::unlink(Path.c_str());
    ::close(Held);
}

void TFolderLock::Acquire() {
    const QDir Place(QString::fromStdString(Folder));
    const std::string Path = Folder + "/" + LockFileName;
    const Refusal Refuse(Place, QDir::toNativeSeparators(
                                    Place.absoluteFilePath(QString::fromStdString(LockFileName)))
                                    .toStdString());
    for (int Attempt = 0; Attempt < Attempts; ++Attempt) {
        TFound Found = LookAt(Path, Refuse);
        if (Found.Kind == TFound::Changed)
            continue;
        // Nothing can tell a running copy there.
        if (Found.Kind == TFound::Unlockable)
            return;
        if (Found.Kind == TFound::Opened && Found.Writable &&
            IsLockFile(Found.File.Get(), Found.Status) &&
            NamesFile(AT_FDCWD, Path, Found.File.Get())) {
            WriteHolder(Folder, Found.File.Get());
            Held = Found.File.Release();
            OwnFile = true;
            return;
        }
        // Nobody holds what stands at the name, or nothing does. Under the guard it
        // goes, and a file of our own takes its place; a name found missing is only
        // taken for missing once no other copy is replacing what stood there.
        const ReplacingGuard Guard(Folder, Refuse);
        struct stat Now {};
        if (::lstat(Path.c_str(), &Now) == 0) {
            if (Found.Kind == TFound::Missing || !Unchanged(Now, Found.Status))
                continue;
            if (!RemoveName(Path)) {
                // Where it cannot go, holding its lock keeps others out.
                if (Found.Kind != TFound::Opened)
                    Refuse.CannotReplace();
                Held = Found.File.Release();
                return;
            }
        } else if (errno != ENOENT) {
            return;
        }
        switch (MakeOwn(Folder, Path, Held)) {
        case TMade::Held:
            OwnFile = true;
            return;
        case TMade::Lost:
            continue;
        // The folder takes no new file (read-only, full): nothing can be saved there
        // either; or its file system keeps no locks.
        case TMade::NoRoom:
        case TMade::NoLocks:
            return;
        }
    }
    Refuse.Held(std::nullopt);
}
