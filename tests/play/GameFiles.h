#pragma once

#include "game/PositionFile.h"
#include "tests/play/Script.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Play {

// The files of the game folder (the working directory) as a script sets them, and
// the errors the game must report when it reads or writes them.
class TGameFiles {
public:
    TGameFiles();

    // The program's own files as shipped; no saved game and no quick-save.
    void Reset();
    // Puts a variant of File in place; a generated position reads its bytes from Script.
    void Set(GameFile File, Variant Kind, TScriptReader& Script);

    // The message of the first failure in building a game from PositionFile: the
    // pictures in the order the game loads them, then the position; none if it builds.
    std::optional<std::string> BuildError(const std::string& PositionFile) const;
    // The message of a failure to write "save.poz".
    std::optional<std::string> SaveError() const;

private:
    static const std::string& NameOf(GameFile File);
    void Remove(GameFile File) const;
    std::optional<std::string> LoadError(GameFile File, Variant Kind);

    std::array<std::string, 3> Pictures;
    std::string StartingPosition;
    std::array<Variant, GameFiles> Current{};
    std::array<std::optional<std::string>, 3> PictureError;
    std::map<std::pair<GameFile, Variant>, std::optional<std::string>> LoadErrors;
};

// A whole position with every checker where Bytes puts it (see Script.h).
TPosition GeneratedPosition(const std::string& Bytes);

} // namespace Play
