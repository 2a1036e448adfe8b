# Run by CPack on the files of the Debian package before it is made: the launcher
# moves from usr/bin to usr/games, where Debian keeps the commands of games.
set(Root "${CPACK_TEMPORARY_DIRECTORY}/usr")
if(NOT EXISTS "${Root}/bin/zarivet")
    message(FATAL_ERROR "the package holds no ${Root}/bin/zarivet to move to usr/games")
endif()
file(MAKE_DIRECTORY "${Root}/games")
file(RENAME "${Root}/bin/zarivet" "${Root}/games/zarivet")
file(GLOB Left "${Root}/bin/*")
if(NOT Left)
    file(REMOVE_RECURSE "${Root}/bin")
endif()
