#include "platform/Errors.h"

#include <cerrno>
#include <filesystem>

namespace {

bool ParentFolderExists(const std::string& FileName) {
    std::error_code Ignored;
    const std::filesystem::path Parent = std::filesystem::path(FileName).parent_path();
    return Parent.empty() || std::filesystem::is_directory(Parent, Ignored);
}

} // namespace

EInOutError InOutErrorFromErrno(int SystemError, const std::string& FileName) {
    switch (SystemError) {
    case ENOENT:
        if (ParentFolderExists(FileName))
            return {"File not found", SystemError};
        return {"Invalid filename", SystemError};
    case ENOTDIR:
    case ENAMETOOLONG:
        return {"Invalid filename", SystemError};
    case EMFILE:
    case ENFILE:
        return {"Too many open files", SystemError};
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return {"File access denied", SystemError};
    default:
        return {"I/O error " + std::to_string(SystemError), SystemError};
    }
}
