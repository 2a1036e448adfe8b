#include "platform/FolderLock.h"

#include "platform/Errors.h"
#include "platform/FileDescriptor.h"

#include <QDir>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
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

struct THolder {
    std::string Process;
    std::string Machine;
    std::string Program;
};

bool IsRegularFile(int File) {
    struct stat Status {};
    return ::fstat(File, &Status) == 0 && S_ISREG(Status.st_mode);
}

// While alive, no other copy replaces a lock in the folder: two copies that found
// the same stale entry would otherwise each remove what the other put in its place.
// Without a lock on the folder (none on its file system, not readable) it goes on
// unguarded; another copy would then have to start in the same instant.
class ReplacingGuard {
public:
    explicit ReplacingGuard(const std::string& Folder)
        : File(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        for (int Wait = 0; File.Valid() && Wait < GuardWaits; ++Wait) {
            if (::flock(File.Get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return;
            ::usleep(GuardWaitMicroseconds);
        }
    }

private:
    static constexpr int GuardWaits = 100;
    static constexpr useconds_t GuardWaitMicroseconds = 10'000;
    Descriptor File;
};

std::string HostName() {
    std::array<char, 256> Name{};
    if (::gethostname(Name.data(), Name.size() - 1) != 0)
        return "?";
    return Name.data();
}

// Whether the holder's name could be written; it serves the message only.
bool WriteHolder(int File) {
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

// Removes what stands at the name: a file, a link or an empty folder.
bool RemoveName(const std::string& Path) {
    return ::unlink(Path.c_str()) == 0 ||
           ((errno == EISDIR || errno == EPERM) && ::rmdir(Path.c_str()) == 0);
}

[[noreturn]] void RefuseHeld(const QDir& Place, const std::string& LockPath,
                             const std::optional<THolder>& Holder) {
    const std::string Path = QDir::toNativeSeparators(Place.absolutePath()).toStdString();
    std::string Details = "Zámok priečinka je súbor „" + LockPath + "“.";
    if (Holder)
        Details += " Drží ho proces " + Holder->Process + " (" + Holder->Program +
                   ") na počítači „" + Holder->Machine + "“.";
    throw Exception("Zarivet už beží s herným priečinkom „" + Path +
                    "“.\n\nDve hry v jednom priečinku by si navzájom prepisovali uložené hry, "
                    "preto sa táto nespustí. Hrajte v okne, ktoré je už otvorené, alebo ho "
                    "najprv zatvorte.\n\n" +
                    Details);
}

} // namespace

TFolderLock::TFolderLock(std::string Folder) : Folder(std::move(Folder)) {}

// Our file goes only while the name still is ours: after the player deleted it, it
// may be the lock of a copy that started since.
TFolderLock::~TFolderLock() {
    if (Held < 0)
        return;
    const std::string Path = Folder + "/" + LockFileName;
    if (IsRegularFile(Held) && NamesFile(AT_FDCWD, Path, Held))
        ::unlink(Path.c_str());
    ::close(Held);
}

void TFolderLock::Acquire() {
    const QDir Place(QString::fromStdString(Folder));
    const std::string Path = Folder + "/" + LockFileName;
    const std::string ShownPath =
        QDir::toNativeSeparators(Place.absoluteFilePath(QString::fromStdString(LockFileName)))
            .toStdString();
    for (int Attempt = 0; Attempt < Attempts; ++Attempt) {
        struct stat Seen {};
        int File =
            ::open(Path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                   LockFileMode);
        const bool Writable = File >= 0;
        if (Writable) {
            ::fstat(File, &Seen);
        } else {
            if (::lstat(Path.c_str(), &Seen) != 0)
                return;
            // Something this copy may not write, or a link or a folder: open it as it
            // is to see whether a copy holds it.
            File = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        }
        Descriptor Opened(File);
        const bool Locked = File >= 0 && ::flock(File, LOCK_EX | LOCK_NB) == 0;
        if (File >= 0 && !Locked) {
            if (errno == EWOULDBLOCK)
                RefuseHeld(Place, ShownPath, ReadHolder(File));
            // The file system keeps no locks: nothing can tell a running copy.
            if (Writable)
                return;
        }
        if (Locked && Writable && S_ISREG(Seen.st_mode) && NamesFile(AT_FDCWD, Path, File)) {
            WriteHolder(File);
            Held = Opened.Release();
            return;
        }
        // Nobody holds what stands at the name: it goes, and a file of our own
        // takes its place. Where it cannot go, holding its lock keeps others out.
        const ReplacingGuard Guard(Folder);
        struct stat Now {};
        if (::lstat(Path.c_str(), &Now) != 0 || !SameFile(Now, Seen))
            continue; // another copy replaced it meanwhile
        if (!RemoveName(Path)) {
            if (Locked)
                Held = Opened.Release();
            return;
        }
    }
    RefuseHeld(Place, ShownPath, std::nullopt);
}
