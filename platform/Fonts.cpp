/*
 * Turns a face name into a font family Qt can draw with: a table gives the face's file, Qt
 * registers that file with the program, and the family it reports is remembered by path for later
 * calls.
 */
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <map>

namespace {

// clang-format off
const std::map<std::string, std::string> FaceFiles = {
    {"Tahoma", "tahoma.ttf"},
};
// clang-format on

std::string& Folder() {
    static std::string Instance = "/usr/share/wine/fonts";
    return Instance;
}

// Families by file, so that a file is registered once.
std::map<std::string, std::string>& Registered() {
    static std::map<std::string, std::string> Instance;
    return Instance;
}

} // namespace

std::string BundledFontFamily(const std::string& Face) {
    const auto Known = FaceFiles.find(Face);
    if (Known == FaceFiles.end())
        return {};
    const std::string Path = Folder() + "/" + Known->second;
    const auto Found = Registered().find(Path);
    if (Found != Registered().end())
        return Found->second;
    const int Id = QFontDatabase::addApplicationFont(QString::fromStdString(Path));
    const QStringList Families = QFontDatabase::applicationFontFamilies(Id);
    std::string Family = Families.isEmpty() ? std::string() : Families.front().toStdString();
    // A failure is remembered as well, as an empty family, so a file that appears under this path
    // later is not tried again.
    Registered()[Path] = Family;
    return Family;
}

void SetFontFolder(const std::string& Value) {
    Folder() = Value;
}
