#pragma once

#include <string>

// A fresh temporary folder holding the game's data files; it is the working
// directory while the object lives, as the launcher's game folder is for the game.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::string Path;

private:
    std::string Previous;
};
