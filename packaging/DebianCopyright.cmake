# Debian's machine-readable copyright file, written from the project's LICENSE so that
# the licence text is kept in one place.
function(zarivet_debian_copyright License Output Contact)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${License}")
    file(READ "${License}" Whole)
    # Lines, the empty ones kept: the title, an empty line, the notice, an empty line, the terms.
    string(REPLACE ";" "\\;" Whole "${Whole}")
    string(REGEX REPLACE "\n$" "" Whole "${Whole}")
    string(REPLACE "\n" ";" Lines "${Whole}")
    list(GET Lines 2 Notice)
    if(NOT Notice MATCHES "^Copyright \\(c\\) (.+)$")
        message(FATAL_ERROR "${License}: the third line is no copyright notice: ${Notice}")
    endif()
    set(Holders "${CMAKE_MATCH_1}")
    list(SUBLIST Lines 4 -1 Terms)
    set(Text "")
    foreach(Line IN LISTS Terms)
        if(Line STREQUAL "")
            string(APPEND Text " .\n")
        else()
            string(APPEND Text " ${Line}\n")
        endif()
    endforeach()
    file(WRITE "${Output}"
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: zarivet\n"
        "Upstream-Contact: ${Contact}\n"
        "\n"
        "Files: *\n"
        "Copyright: ${Holders}\n"
        "License: Expat\n"
        "\n"
        "License: Expat\n"
        "${Text}")
endfunction()
