# shellcheck shell=bash disable=SC2034
# Shared by the project's commands: installs the Debian packages that are missing.
# The package lists are read by the scripts that source this file.

# Packages the game needs to build and run; fonts-wine brings the Tahoma of the window's
# own texts, libxcb1-dev the X11 calls that ask whether a window manager runs, libcanberra
# and its PulseAudio driver the event sounds.
PLAY_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libxcb1-dev qt6-translations-l10n
    fonts-dejavu-core fonts-wine libcanberra-dev libcanberra-pulse libfontconfig-dev)
# Packages the tests need on top.
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb libx11-dev x11-utils xdotool desktop-file-utils appstream
    dpkg-dev file lintian man-db)
# The window under a Wayland compositor: Weston with no screen, Qt's Wayland platform.
TEST_PACKAGES+=(weston qt6-wayland)
# The window under real X11 window managers: Openbox, and Mutter, that of Debian's
# default desktop.
TEST_PACKAGES+=(openbox mutter)
# A real peer reads the match file the record exports: GNU Backgammon, without a window.
TEST_PACKAGES+=(gnubg)
# The screen reader's view: a session bus, the accessibility bus and its Python client.
TEST_PACKAGES+=(dbus at-spi2-core python3-pyatspi)
# A sound server of the tests' own, with a null sink whose monitor they record.
TEST_PACKAGES+=(pulseaudio pulseaudio-utils)
# The screen reader that listens to the board in the by-ear test.
TEST_PACKAGES+=(orca)
# The fuzz build: Clang with libFuzzer and the sanitizer runtimes, and the symbolizer
# that names the lines of a report.
TEST_PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14)
# The static checks of .clang-tidy, and the formatting of .clang-format.
TEST_PACKAGES+=(clang-tidy-14 clang-format)
# Packages the benchmarks need on top of the game's.
BENCH_PACKAGES=(libbenchmark-dev libx11-dev libxdamage-dev xvfb dbus-daemon)
# The games played by ear (scripts/by-ear): the accessibility bus, Orca, keys sent to
# the window, and dbus-monitor for what Orca asks (--trace).
BENCH_PACKAGES+=(at-spi2-core orca xdotool dbus-bin)
# The sounds' delay: a sound server with a null sink, its recorder, and Qt Multimedia
# for the library the game's own was measured against.
BENCH_PACKAGES+=(pulseaudio pulseaudio-utils qt6-multimedia-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "zarivet: installing packages needs root or sudo: $*" >&2
        return 1
    fi
}

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "zarivet: installing ${missing[*]}" >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
}
