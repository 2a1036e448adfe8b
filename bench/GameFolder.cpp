/*
 * Construction makes the folder, copies four data files in and enters it; destruction returns to
 * the earlier directory, then deletes the folder.
 */
#include "bench/GameFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

GameFolder::GameFolder() : Previous(fs::current_path()) {
    std::string Template = (fs::temp_directory_path() / "zarivet-bench-XXXXXX").string();
    if (mkdtemp(Template.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    Path = Template;
    for (const char* Name : {"board.bmp", "biely.bmp", "cierny.bmp", "Rozlozenie.poz"})
        fs::copy_file(fs::path(ZARIVET_DATA_DIR) / Name, fs::path(Path) / Name);
    fs::current_path(Path);
}

GameFolder::~GameFolder() {
    std::error_code Ignored;
    // Errors go to a code because an exception leaving a destructor would end the process.
    fs::current_path(Previous, Ignored);
    fs::remove_all(Path, Ignored);
}
