/*
 * Gives tests a scratch folder, whole-file access, a way to run code in a child process and a way
 * to drop root's rights. WorkFolder and AsOrdinaryUser change state of the whole process, the
 * working directory and the user ids, and put it back in their destructors. Nested WorkFolders
 * must therefore end in reverse order.
 */
#include "tests/Fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

const std::string StartingPositionBytes =
    "0 0 1 2 0 0 0 0 0 0 0 0 0 5 0 0 0 3 0 0 0 0 0 0 1 5 0 5 0 0 0 0 0 0 1 3 0 0 1 5 0 0 0 0 0 0 "
    "0 0 0 2 1 0 1 0 0 0 1";

WorkFolder::WorkFolder() : Previous(fs::current_path()) {
    std::string Template = (fs::temp_directory_path() / "zarivet-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so Template holds the real name afterwards.
    if (mkdtemp(Template.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    Path = Template;
    fs::current_path(Path);
}

WorkFolder::~WorkFolder() {
    std::error_code Ignored;
    fs::current_path(Previous, Ignored);
    // Folders a test made read-only must be writable again to be removed.
    for (const auto& Entry : fs::recursive_directory_iterator(Path, Ignored))
        fs::permissions(Entry.path(), fs::perms::owner_all, fs::perm_options::add, Ignored);
    // The iterator visits only what is inside the folder, so the folder itself needs its own call.
    fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, Ignored);
    fs::remove_all(Path, Ignored);
}

void WorkFolder::CopyData() const {
    for (const char* Name : {"board.bmp", "biely.bmp", "cierny.bmp", "Rozlozenie.poz"})
        fs::copy_file(fs::path(ZARIVET_DATA_DIR) / Name, fs::path(Path) / Name,
                      fs::copy_options::overwrite_existing);
}

void WorkFolder::Write(const std::string& Name, const std::string& Bytes) const {
    std::ofstream Out(fs::path(Path) / Name, std::ios::binary | std::ios::trunc);
    Out << Bytes;
}

std::string WorkFolder::Read(const std::string& Name) const {
    return ReadBytes((fs::path(Path) / Name).string());
}

bool WorkFolder::Exists(const std::string& Name) const {
    return fs::exists(fs::path(Path) / Name);
}

std::vector<std::string> TemporaryFilesOf(const std::string& Target) {
    const std::string Prefix = "." + Target + ".tmp";
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(fs::current_path())) {
        const std::string Name = Entry.path().filename().string();
        // Searching backwards from index 0 can match only at the start, which makes this a prefix
        // test.
        if (Name.rfind(Prefix, 0) == 0)
            Names.push_back(Name);
    }
    return Names;
}

std::string ReadBytes(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

int InChild(const std::function<int()>& Action) {
    const pid_t Child = fork();
    // Action works on a copy of our memory, so only its result comes back, cut to 8 bits: 256
    // arrives as 0. Signal 6 gives 106.
    if (Child == 0)
        _exit(Action());
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 100 + WTERMSIG(Status);
}

AsOrdinaryUser::AsOrdinaryUser() {
    // Below, the group changes before the user, because without root's user id the group could no
    // longer be changed.
    if (geteuid() != 0)
        return;
    // The real ids change too, as access() asks about them; the saved ones stay root
    // so that the rights can be taken back.
    if (setresgid(Id, Id, 0) != 0 || setresuid(Id, Id, 0) != 0)
        throw std::runtime_error("cannot take the rights of an ordinary user");
    Switched = true;
}

AsOrdinaryUser::~AsOrdinaryUser() {
    // The user comes back first, as it carries the right to restore the group. Going on with the
    // wrong rights would mislead later tests, so failure ends the process.
    if (Switched && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
        std::abort();
}
