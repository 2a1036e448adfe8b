#!/usr/bin/env bash
# Builds the Debian package from a release build, checks it with lintian, installs it,
# starts the installed game under Xvfb in a fresh home folder, closes it and removes
# the package again.
# Usage: deb_test.sh <source folder> <application id> <zarivet_close_window>
set -euo pipefail

source=$1
id=$2
close_window=$3
skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || skip "installing the package needs root"
export DEBIAN_FRONTEND=noninteractive

# Two runs at once would install and remove the same package under each other.
exec 9>/var/lock/zarivet-deb-test.lock
flock -w 900 9 || fail "another run of this test holds /var/lock/zarivet-deb-test.lock"
if dpkg-query -W -f='${Status}' zarivet 2>/dev/null | grep -q 'ok installed'; then
    skip "zarivet is installed on this machine already; this test would replace it"
fi

work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as its own user
installed=false
xvfb=
game=
cleanup() {
    [ -z "$game" ] || kill -KILL "$game" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    if $installed; then
        apt-get purge -y -q -o DPkg::Lock::Timeout=300 zarivet >/dev/null || dpkg --purge zarivet
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The package, made as the README makes it: a release build, then cpack.
release=$work/release
{
    cmake -S "$source" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARIVET_TESTS=OFF &&
        cmake --build "$release" -j "$(nproc)" &&
        cpack --config "$release/CPackConfig.cmake" -G DEB -B "$work/package"
} >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log"; fail "the package could not be built"; }
deb=$(echo "$work"/package/zarivet_*.deb)
[ -f "$deb" ] || fail "cpack made no zarivet_*.deb"

# Debian's standard: no error and no warning from lintian; notes may stay.
lintian --fail-on error,warning --display-level '>=info' "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian finds errors or warnings in the package"; }
grep -E '^[A-Z]: ' "$work/lintian.log" || true

# The hardening of the program, read from the binary itself: a position-independent
# executable with the stack protector, relocations read-only and bound at start-up.
# lintian's note about fortified calls is no proof either way: the flag is checked in
# the build instead, as the program may call no libc function that fortifying changes.
packed=$work/packed
dpkg-deb --extract "$deb" "$packed"
binary=$packed/usr/lib/zarivet/zarivet
elf=$(readelf --wide --file-header --dynamic --program-headers --dyn-syms "$binary")
grep -q 'Type: *DYN' <<<"$elf" || fail "the program is no PIE"
grep -q 'FLAGS_1.*NOW.*PIE' <<<"$elf" || fail "the program is not bound at start-up"
grep -q GNU_RELRO <<<"$elf" || fail "the program has no read-only relocations"
grep -q __stack_chk_fail <<<"$elf" || fail "the program has no stack protector"
grep -q -- '-D_FORTIFY_SOURCE=2 .*ui/Project1.cpp' "$release/compile_commands.json" ||
    fail "the release build does not fortify"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n fonts-dejavu-core \
    fonts-wine libcanberra0 libcanberra-pulse; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed"
done
! grep -q -- '-dev\b' <<<"$depends" || fail "the package depends on a development package"

installed=true
apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get could not install the package"; }

for path in /usr/games/zarivet /usr/lib/zarivet/zarivet \
    /usr/share/zarivet/{board.bmp,biely.bmp,cierny.bmp,Rozlozenie.poz} \
    /usr/share/zarivet/{hod,zdvihnutie,polozenie,zasah,vstup,vyvedenie,vyhra,striedanie,odmietnutie}.wav \
    "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
    /usr/share/icons/hicolor/{48x48,256x256}/apps/"$id.png" \
    "/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/doc/zarivet/{copyright,changelog.gz} \
    /usr/share/man/{,sk/}man6/zarivet.6.gz; do
    [ -f "$path" ] || fail "the package did not install $path"
done
extra=$(dpkg -L zarivet | grep -E 'test|zarivet_|/usr/bin' || true)
[ -z "$extra" ] || fail "the package carries files it should not: $extra"
# A player's session finds games in /usr/games (Debian's PATH for users, not for root).
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
found=$(PATH=$user_path command -v zarivet)
[ "$found" = /usr/games/zarivet ] || fail "zarivet on a player's PATH is $found"

# The command answers on the terminal without a display or a game folder; man finds
# both manual pages.
answer=$(env -u DISPLAY HOME="$work/nohome" /usr/games/zarivet --version) ||
    fail "zarivet --version failed"
[ "$answer" = "zarivet $(dpkg-query -W -f='${Version}' zarivet)" ] ||
    fail "zarivet --version says $answer"
help=$(env -u DISPLAY HOME="$work/nohome" /usr/games/zarivet --help) || fail "zarivet --help failed"
grep -q '^Použitie: zarivet' <<<"$help" || fail "zarivet --help gives no usage"
[ ! -e "$work/nohome" ] || fail "zarivet --help made a game folder"
[ "$(man -w zarivet)" = /usr/share/man/man6/zarivet.6.gz ] || fail "man finds $(man -w zarivet)"
[ "$(man -L sk -w zarivet)" = /usr/share/man/sk/man6/zarivet.6.gz ] ||
    fail "man -L sk finds $(man -L sk -w zarivet)"

# The installed game, started as the desktop entry starts it, in a fresh home.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
DISPLAY=:$(cat "$work/display")
export DISPLAY

home=$work/home
mkdir "$home"
(cd "$home" && exec env -u XDG_DATA_HOME -u QT_QPA_PLATFORM HOME="$home" PATH="$user_path" zarivet) \
    >"$work/game.log" 2>&1 &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Form1$' | head -n 1) ||
    { cat "$work/game.log"; fail "no window named Form1 appeared"; }
[ "$(xdotool getwindowpid "$window")" = "$game" ] ||
    fail "the window Form1 does not belong to the started game"
# X11 desktops match the window to its entry by the window's class.
class=$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")
xprop -id "$window" WM_CLASS | grep -q "= \"$class\"," ||
    fail "the window's class is not the entry's $class: $(xprop -id "$window" WM_CLASS)"

folder=$home/.local/share/zarivet
[ "$(readlink "/proc/$game/cwd")" = "$folder" ] || fail "the game does not run in $folder"
for file in board.bmp biely.bmp cierny.bmp Rozlozenie.poz; do
    cmp -s "/usr/share/zarivet/$file" "$folder/$file" || fail "the game folder lacks $file"
done

# Closing as the desktop closes it: the game ends by itself, and cleanly.
"$close_window" "$window"
for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$game" 2>/dev/null || fail "the game did not end on a close request"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with exit code $status"; }
game=

installed=false
apt-get purge -y -q -o DPkg::Lock::Timeout=300 zarivet >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get could not remove the package"; }
for path in /usr/games/zarivet /usr/lib/zarivet /usr/share/zarivet "/usr/share/applications/$id.desktop"; do
    [ ! -e "$path" ] || fail "removing the package left $path"
done
[ -f "$folder/Rozlozenie.poz" ] || fail "removing the package touched the player's game folder"
echo "zarivet package: built, installed, started, closed and removed"
