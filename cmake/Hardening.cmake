# Debian's hardening for the program and everything built with it: stack protector,
# bounds-checked libc calls where the optimiser can see the sizes, a position-
# independent executable, and relocations made read-only at start-up. The sanitizer
# and fuzz builds check more than this and go without it.
include(CheckPIESupported)

option(ZARIVET_HARDEN "Build with Debian's hardening flags" ON)

if(ZARIVET_HARDEN AND NOT ZARIVET_SANITIZE AND NOT ZARIVET_FUZZ)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong)
    # glibc warns about fortification without optimisation, and warnings are errors.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
