/*
 * Turns the errno of a failed file call into an error with a short text for the user, and later
 * that error into one line that names the file. The system's own reason travels in the error,
 * apart from the short text, until TellFile joins them.
 */
#include "platform/Errors.h"

#include <cerrno>
#include <filesystem>

namespace {

bool ParentFolderExists(const std::string& FileName) {
    std::error_code Ignored;
    const std::filesystem::path Parent = std::filesystem::path(FileName).parent_path();
    return Parent.empty() || std::filesystem::is_directory(Parent, Ignored);
}

std::string MessageOf(int SystemError, const std::string& FileName) {
    switch (SystemError) {
    case ENOENT:
        // ENOENT also comes when a folder on the way is missing, so the parent is looked up to
        // tell the two cases apart. A bare name has no parent and counts as having one.
        return ParentFolderExists(FileName) ? "File not found" : "Invalid filename";
    case ENOTDIR:
    case ENAMETOOLONG:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(SystemError);
    }
}

} // namespace

EInOutError InOutErrorFromErrno(int SystemError, const std::string& FileName) {
    std::error_code Code(SystemError, std::generic_category());
    return {MessageOf(SystemError, FileName), SystemError, FileName, Code.message()};
}

std::string TellFile(const std::exception& Error) {
    const auto* Failure = dynamic_cast<const EInOutError*>(&Error);
    if (Failure == nullptr || Failure->FileName.empty())
        return {};
    std::error_code Ignored;
    // With an error code this does not throw; if it yields no path, the name is used as it was
    // given.
    std::filesystem::path Path = std::filesystem::absolute(Failure->FileName, Ignored);
    if (Path.empty())
        Path = Failure->FileName;
    std::string Line =
        "zarivet: \"" + Path.lexically_normal().string() + "\": " + Failure->Message();
    if (!Failure->Reason.empty())
        Line += " (" + Failure->Reason + ")";
    return Line;
}
