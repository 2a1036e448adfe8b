/*
 * Keeps name=value pairs in a text file and holds nothing in memory between calls. ReadSetting and
 * WriteSetting both go through ReadSettings, which finds the path, reads the bytes under a size
 * limit, checks that they are text and splits them into lines. WriteSetting then changes one pair
 * in that list, makes the folders that are missing and replaces the file with the whole list.
 */
#include "platform/Settings.h"

#include "platform/AtomicWrite.h"
#include "platform/Errors.h"
#include "platform/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TSettings = std::vector<std::pair<std::string, std::string>>;

const std::string ProgramFolder = "zarivet";
const std::string FileName = "zarivet.conf";

std::string ConfigurationFolder() {
    const char* Configuration = std::getenv("XDG_CONFIG_HOME");
    // A relative path counts as unset, since it would point elsewhere with each working directory.
    if (Configuration != nullptr && Configuration[0] == '/')
        return Configuration;
    const char* Home = std::getenv("HOME");
    if (Home != nullptr && Home[0] == '/')
        return std::string(Home) + "/.config";
    return {};
}

// The whole file, or nothing when it cannot be a settings file. Non-blocking, so that
// a pipe of that name cannot hang the start.
std::optional<std::string> ReadSettingsFile(const std::string& Path) {
    const Descriptor File(::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat Status {};
    // The checks are made on the open descriptor, not on the path, so they hold for the very file
    // that is read below.
    if (!File.Valid() || ::fstat(File.Get(), &Status) != 0 || !S_ISREG(Status.st_mode) ||
        static_cast<std::size_t>(Status.st_size) > MaxSettingsBytes)
        return std::nullopt;
    // One byte more than allowed: a file that grew after the size check fills 4097 bytes and is
    // refused, not cut short.
    std::string Bytes(MaxSettingsBytes + 1, '\0');
    std::size_t Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Count = ::read(File.Get(), Bytes.data() + Done, Bytes.size() - Done);
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count < 0)
            return std::nullopt;
        if (Count == 0)
            break;
        Done += static_cast<std::size_t>(Count);
    }
    if (Done > MaxSettingsBytes)
        return std::nullopt;
    Bytes.resize(Done);
    return Bytes;
}

bool IsText(std::string_view Bytes) {
    for (const char Byte : Bytes) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 letters, pass instead of counting as
        // negative and below 0x20.
        const auto Code = static_cast<unsigned char>(Byte);
        if (Code < 0x20 && Byte != '\n' && Byte != '\r' && Byte != '\t')
            return false;
    }
    return true;
}

// Taking off the carriage return lets lines ending in CR LF read like the others. Once a first
// character is found, a last one exists too, so the length cannot wrap.
std::string_view Trimmed(std::string_view Text) {
    const auto First = Text.find_first_not_of(" \t\r");
    if (First == std::string_view::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t\r") - First + 1);
}

bool IsName(std::string_view Name) {
    if (Name.empty())
        return false;
    for (const char Letter : Name)
        if (!((Letter >= 'a' && Letter <= 'z') || (Letter >= 'A' && Letter <= 'Z') ||
              (Letter >= '0' && Letter <= '9') || Letter == '_' || Letter == '-' || Letter == '.'))
            return false;
    return true;
}

// The settings in the file's order; a name set twice keeps its last value.
TSettings ReadSettings() {
    TSettings Settings;
    const std::string Path = SettingsFileName();
    const std::optional<std::string> Bytes = Path.empty() ? std::nullopt : ReadSettingsFile(Path);
    if (!Bytes || !IsText(*Bytes))
        return Settings;
    std::string_view Rest = *Bytes;
    while (!Rest.empty()) {
        const auto End = Rest.find('\n');
        const std::string_view Line = Trimmed(Rest.substr(0, End));
        // A last line without a line feed must be caught here: npos + 1 is 0, which would start
        // the same text again without end.
        Rest = End == std::string_view::npos ? std::string_view() : Rest.substr(End + 1);
        const auto Equals = Line.find('=');
        if (Line.empty() || Line.front() == '#' || Equals == std::string_view::npos)
            continue;
        const std::string Name(Trimmed(Line.substr(0, Equals)));
        if (!IsName(Name))
            continue;
        // Erasing before appending keeps names unique and moves a repeated one to the end: a=1,
        // b=2, a=3 becomes b=2, a=3.
        std::erase_if(Settings, [&Name](const auto& Setting) { return Setting.first == Name; });
        // Only the first equals sign divides the line, so a value may hold more of them.
        Settings.emplace_back(Name, Trimmed(Line.substr(Equals + 1)));
    }
    return Settings;
}

// Makes Folder and the folders above it that are missing, private to the user as the
// configuration folder should be. A folder made as root in a player's home is the
// player's, as is the settings file saved in it, so that his own starts keep theirs.
bool MakeFolders(const std::string& Folder) {
    struct stat Status {};
    if (::stat(Folder.c_str(), &Status) == 0)
        return S_ISDIR(Status.st_mode);
    const auto Slash = Folder.find_last_of('/');
    // The recursion ends here: "/x" has "/" above it, and a name without a slash has an empty
    // string, as npos + 1 is 0.
    const bool Top = Slash == 0 || Slash == std::string::npos;
    const std::string Above = Top ? Folder.substr(0, Slash + 1) : Folder.substr(0, Slash);
    if (!Top && !MakeFolders(Above))
        return false;
    if (::mkdir(Folder.c_str(), 0700) != 0)
        return errno == EEXIST;
    // The new folder is opened without following a link, so that only a real folder in that place
    // changes owner. If either open fails, the folder stays as made and still counts as a success.
    const Descriptor Made(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const Descriptor Parent(::open(Above.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (Made.Valid() && Parent.Valid())
        GiveToFolderOwner(Made.Get(), Parent.Get());
    return true;
}

} // namespace

std::string SettingsFileName() {
    const std::string Folder = ConfigurationFolder();
    return Folder.empty() ? Folder : Folder + "/" + ProgramFolder + "/" + FileName;
}

std::optional<std::string> ReadSetting(const std::string& Name) {
    for (const auto& [Each, Value] : ReadSettings())
        if (Each == Name)
            return Value;
    return std::nullopt;
}

bool WriteSetting(const std::string& Name, const std::string& Value) {
    const std::string Path = SettingsFileName();
    // A line break in the value would start another line, which the next read could take for a
    // setting.
    if (Path.empty() || !IsName(Name) || Value.find_first_of("\r\n") != std::string::npos)
        return false;
    // Comment lines and lines that are no setting are not in this list, so they are gone from the
    // file after a write.
    TSettings Settings = ReadSettings();
    std::erase_if(Settings, [&Name](const auto& Setting) { return Setting.first == Name; });
    Settings.emplace_back(Name, Value);
    std::string Bytes;
    for (const auto& [Each, Given] : Settings) {
        Bytes += Each;
        Bytes += '=';
        Bytes += Given;
        Bytes += '\n';
    }
    if (!MakeFolders(Path.substr(0, Path.find_last_of('/'))))
        return false;
    try {
        WriteFileAtomically(Path, Bytes);
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}
