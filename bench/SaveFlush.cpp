// What flushing the folder costs a save. Saves a position many times into a fresh
// folder under the given one (the working directory by default) and reports the
// median and the worst of the whole save, and of the folder's flush alone, timed
// after the same steps a save takes before it: a temporary file written, flushed
// to disk and renamed over the target.
//
//     zarivet_save_flush [folder] [saves]
#include "platform/AtomicWrite.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string Position =
    "0 0 1 2 0 0 0 0 0 0 0 0 0 5 0 0 0 3 0 0 0 0 0 0 1 5 0 5 0 0 0 0 0 0 1 3 0 0 1 5 0 0 0 0 0 0 "
    "0 0 0 2 1 0 1 0 0 0 1";

double MillisecondsSince(Clock::time_point Start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

// The steps of a save up to the rename; then the folder's flush, timed.
double TimeFolderFlush(int Folder) {
    const int File = ::openat(Folder, ".flush.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (File < 0 || ::write(File, Position.data(), Position.size()) < 0 || ::fsync(File) != 0 ||
        ::close(File) != 0 || ::renameat(Folder, ".flush.tmp", Folder, "flushed.poz") != 0) {
        std::perror("zarivet_save_flush");
        std::exit(1);
    }
    const Clock::time_point Start = Clock::now();
    if (::fsync(Folder) != 0) {
        std::perror("zarivet_save_flush: flushing the folder");
        std::exit(1);
    }
    return MillisecondsSince(Start);
}

std::string Summary(std::vector<double> Times) {
    std::sort(Times.begin(), Times.end());
    char Text[80];
    std::snprintf(Text, sizeof Text, "median %.3f ms, worst %.3f ms", Times[Times.size() / 2],
                  Times.back());
    return Text;
}

std::string FileSystemOf(const std::string& Path) {
    struct statfs Status {};
    if (::statfs(Path.c_str(), &Status) != 0)
        return "?";
    switch (static_cast<unsigned long>(Status.f_type)) {
    case 0xEF53:
        return "ext4";
    case 0x58465342:
        return "xfs";
    case 0x9123683E:
        return "btrfs";
    case 0x01021994:
        return "tmpfs";
    default:
        char Hex[32];
        std::snprintf(Hex, sizeof Hex, "0x%lx", static_cast<unsigned long>(Status.f_type));
        return Hex;
    }
}

} // namespace

int main(int ArgumentCount, char** Arguments) {
    const std::string Parent = ArgumentCount > 1 ? Arguments[1] : ".";
    const int Saves = ArgumentCount > 2 ? std::atoi(Arguments[2]) : 1000;
    std::string Template = Parent + "/zarivet-flush-XXXXXX";
    if (Saves < 1 || ::mkdtemp(Template.data()) == nullptr) {
        std::fprintf(stderr, "usage: zarivet_save_flush [folder] [saves]\n");
        return 2;
    }
    const std::filesystem::path Original = std::filesystem::current_path();
    std::filesystem::current_path(Template);
    const int Folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    std::vector<double> Save;
    std::vector<double> Flush;
    for (int I = 0; I < Saves; ++I) {
        const Clock::time_point Start = Clock::now();
        WriteFileAtomically("quicksave.poz", Position);
        Save.push_back(MillisecondsSince(Start));
        Flush.push_back(TimeFolderFlush(Folder));
    }
    ::close(Folder);
    std::filesystem::current_path(Original);
    std::filesystem::remove_all(Template);

    std::printf("%d saves on %s in %s\n", Saves, FileSystemOf(Parent).c_str(), Parent.c_str());
    std::printf("whole save:       %s\n", Summary(Save).c_str());
    std::printf("folder flush:     %s\n", Summary(Flush).c_str());
    return 0;
}
