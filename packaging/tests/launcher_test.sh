#!/usr/bin/env bash
# The launcher prepares the game folder and starts the program there.
# Usage: launcher_test.sh <launcher> <data folder>
set -uo pipefail

launcher=$1
shipped=$2
files=(board.bmp biely.bmp cierny.bmp Rozlozenie.poz zarivet.html hod.wav zdvihnutie.wav polozenie.wav
    zasah.wav vstup.wav vyvedenie.wav vyhra.wav striedanie.wav odmietnutie.wav)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"

# The launcher's own copy of the data, so a test can change it.
data=$work/data
mkdir "$data"
for file in "${files[@]}"; do cp "$shipped/$file" "$data/"; done

# A stand-in for the program: tells where it runs and what it was given.
program=$work/fake-program
cat >"$program" <<'EOF'
#!/bin/sh
echo "cwd=$(pwd -P)"
echo "args=$(printf '[%s]' "$@")"
exit 7
EOF
chmod +x "$program"

# Runs the launcher; its output lands in $out and $err, its exit code in $status.
launch() {
    out=$(env "$@" ZARIVET_PROGRAM="$program" ZARIVET_DATA="$data" "$launcher" one 'two words' \
        2>"$work/stderr")
    status=$?
    err=$(cat "$work/stderr")
}

seeded() {
    local folder=$1 file
    for file in "${files[@]}"; do cmp -s "$data/$file" "$folder/$file" || return 1; done
}

# A fresh game folder is made, seeded and becomes the program's working directory.
launch XDG_DATA_HOME="$work/fresh/share"
folder=$work/fresh/share/zarivet
check "fresh folder made" test -d "$folder"
check "fresh folder seeded" seeded "$folder"
check "program runs in the game folder" test "$out" = "cwd=$(cd "$folder" && pwd -P)
args=[one][two words]"
check "program's exit code passed on" test "$status" -eq 7
check "nothing left over" test "$(find "$folder" -mindepth 1 | wc -l)" -eq "${#files[@]}"

# Without XDG_DATA_HOME, or with a relative one, the folder lies under HOME.
for xdg in unset relative/path; do
    home=$work/home-${xdg%%/*}
    if [ "$xdg" = unset ]; then
        launch -u XDG_DATA_HOME HOME="$home"
    else
        launch XDG_DATA_HOME="$xdg" HOME="$home"
    fi
    check "folder under HOME when XDG_DATA_HOME is $xdg" seeded "$home/.local/share/zarivet"
done

# Saved games survive byte for byte; stale or missing data files are refreshed,
# even a read-only one.
printf '1 2 3\n' >"$folder/save.poz"
head -c 300 /dev/urandom >"$folder/quicksave.poz"
cp "$folder/save.poz" "$work/save.before"
cp "$folder/quicksave.poz" "$work/quicksave.before"
echo stale >"$folder/board.bmp"
chmod a-w "$folder/board.bmp"
rm "$folder/Rozlozenie.poz"
printf '\n' >>"$data/biely.bmp"
launch XDG_DATA_HOME="$work/fresh/share"
check "second start succeeds" test "$status" -eq 7
check "data refreshed" seeded "$folder"
check "save.poz untouched" cmp -s "$folder/save.poz" "$work/save.before"
check "quicksave.poz untouched" cmp -s "$folder/quicksave.poz" "$work/quicksave.before"

stale() {
    local file
    for file in "${files[@]}"; do echo stale >"$folder/$file"; done
}

leftovers() {
    find "$folder" -mindepth 1 -name '.*.*' ! -name '.*.new' ! -name .zarivet.lock
}

# A link where the launcher makes its copy is replaced, never written through: at the
# old fixed name, and at the very name mktemp hands out (a mktemp that plants one
# there stands for anyone quick enough), and a link in place of a data file.
outside=$work/outside
echo "not the game's" >"$outside"
shims=$work/shims
mkdir "$shims"
cat >"$shims/mktemp" <<EOF
#!/bin/sh
name=\$($(command -v mktemp) "\$@") || exit
ln -sf "$outside" "\$name"
echo "\$name"
EOF
chmod +x "$shims/mktemp"
stale
for file in "${files[@]}"; do ln -s "$outside" "$folder/.$file.new"; done
ln -sf "$outside" "$folder/board.bmp"
launch XDG_DATA_HOME="$work/fresh/share" PATH="$shims:$PATH"
check "starts with links at its copies' names" test "$status" -eq 7
check "data copied past the links" seeded "$folder"
check "no link written through" test "$(cat "$outside")" = "not the game's"
check "a linked data file is replaced by the file" test ! -L "$folder/board.bmp"
check "no copy left over past the links" test -z "$(leftovers)"
for file in "${files[@]}"; do rm "$folder/.$file.new"; done

# A launch killed between mktemp and mv leaves its copy behind: the next launch removes
# such copies of its own, and links at their names, once older than a minute; a young
# one may be a running launch's and stays, and so does every other file.
stale
old_copy=$folder/.board.bmp.Ab12Cd
old_link=$folder/.cierny.bmp.Lk56Mn
young_copy=$folder/.biely.bmp.Xy34Zw
not_ours=("$folder/.board.bmp.backup7" "$folder/.notes.Ab12Cd" "$folder/board.bmp.Ab12Cd")
for name in "$old_copy" "${not_ours[@]}"; do echo partial >"$name"; done
echo partial >"$young_copy"
ln -s "$outside" "$old_link"
touch -d '2 minutes ago' "$old_copy" "${not_ours[@]}"
touch -h -d '2 minutes ago' "$old_link"
launch XDG_DATA_HOME="$work/fresh/share"
check "starts with copies of killed launches" test "$status" -eq 7
check "an old copy of a killed launch removed" test ! -e "$old_copy"
check "an old link at a copy's name removed" test ! -L "$old_link"
check "no link written through by the cleaning" test "$(cat "$outside")" = "not the game's"
check "a young copy kept" test -f "$young_copy"
for name in "${not_ours[@]}"; do check "$(basename "$name") kept" test -f "$name"; done
rm -f "$young_copy" "${not_ours[@]}"

# A folder the player cannot write starts the game while its files are current (the
# program plays in a read-only folder); one that needs a file refreshed is named. As
# root, the launcher runs as an ordinary user for whom the folder is read-only.
readonly_base=$work/readonly/share
launch XDG_DATA_HOME="$readonly_base"
readonly_folder=$readonly_base/zarivet
as_player() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
    else
        "$@"
    fi
}
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
else
    chmod 555 "$readonly_folder"
fi
launch_readonly() {
    out=$(as_player env XDG_DATA_HOME="$readonly_base" ZARIVET_PROGRAM="$program" \
        ZARIVET_DATA="$data" "$launcher" 2>"$work/stderr")
    status=$?
    err=$(cat "$work/stderr")
}
check "the folder is read-only to the player" as_player test ! -w "$readonly_folder"
launch_readonly
check "a read-only folder with current files starts the game" test "$status" -eq 7
check "the game runs in the read-only folder" grep -qxF "cwd=$(cd "$readonly_folder" && pwd -P)" \
    <<<"$out"
chmod u+w "$readonly_folder"
echo stale >"$readonly_folder/board.bmp"
[ "$(id -u)" -eq 0 ] || chmod 555 "$readonly_folder"
launch_readonly
check "a read-only folder with a stale file fails" test "$status" -ne 0 -a "$status" -ne 7
check "names the file it cannot refresh" grep -qF \
    "cannot refresh board.bmp in the game folder $readonly_folder: it cannot be written to" \
    <<<"$err"
check "program not run when a file cannot be refreshed" test -z "$out"
check "the stale file left as it was" test "$(cat "$readonly_folder/board.bmp")" = stale
chmod 755 "$readonly_folder"

# A start as root (sudo) in a player's home that has no game folder yet makes the
# folders and the copies the player's, owner and group: his own next start refreshes
# them.
if [ "$(id -u)" -eq 0 ]; then
    player_home=$work/player
    mkdir "$player_home"
    chown 65534:65533 "$player_home"
    launch -u XDG_DATA_HOME HOME="$player_home"
    check "a start as root in a player's home starts" test "$status" -eq 7
    players() { test "$(stat -c %u:%g "$1")" = 65534:65533; }
    for made in .local .local/share .local/share/zarivet "${files[@]/#/.local/share/zarivet/}"; do
        check "$made made as root is the player's" players "$player_home/$made"
    done
    echo stale >"$player_home/.local/share/zarivet/board.bmp"
    out=$(as_player env -u XDG_DATA_HOME HOME="$player_home" ZARIVET_PROGRAM="$program" \
        ZARIVET_DATA="$data" "$launcher" 2>"$work/stderr")
    check "the player's start after one as root refreshes his folder" test "$?" -eq 7
    check "the player's folder seeded again" seeded "$player_home/.local/share/zarivet"
fi

# Two launches at once both start a game, or one meets the copy already running, which
# the program refuses by its folder lock as the game does.
locking=$work/locking-program
cat >"$locking" <<'EOF'
#!/bin/sh
exec 9>>.zarivet.lock
flock -n 9 || { echo "already running" >&2; exit 3; }
sleep 0.1
echo started
exit 7
EOF
chmod +x "$locking"
together() {
    env XDG_DATA_HOME="$work/fresh/share" ZARIVET_PROGRAM="$locking" ZARIVET_DATA="$data" \
        "$launcher" >"$work/out$1" 2>"$work/err$1"
    echo $? >"$work/status$1"
}
rounds=0
for _ in $(seq 30); do
    stale
    together 1 &
    together 2 &
    wait
    for launch in 1 2; do
        case $(cat "$work/status$launch"):$(cat "$work/out$launch"):$(cat "$work/err$launch") in
        "7:started:" | "3::already running") ;;
        *) continue 2 ;;
        esac
    done
    rounds=$((rounds + 1))
done
check "two launches at once start or meet the running copy, $rounds of 30 times" test "$rounds" -eq 30
check "data seeded by launches at once" seeded "$folder"
check "no copy left over by launches at once" test -z "$(leftovers)"

# Anything but a file in place of a data file is named and left alone; the program
# does not run.
for case in board.bmp:folder biely.bmp:fifo; do
    file=${case%%:*}
    kind=${case#*:}
    stale
    rm "$folder/$file"
    if [ "$kind" = folder ]; then
        mkdir "$folder/$file"
        touch "$folder/$file/kept"
        says="$folder/$file is a folder"
    else
        mkfifo "$folder/$file"
        says="$folder/$file is not a regular file"
    fi
    out=$(timeout 10 env XDG_DATA_HOME="$work/fresh/share" ZARIVET_PROGRAM="$program" \
        ZARIVET_DATA="$data" "$launcher" 2>"$work/stderr")
    status=$?
    check "fails with a $kind for $file" test "$status" -ne 0 -a "$status" -ne 7 -a "$status" -ne 124
    check "names the $kind for $file" grep -qF "$says" "$work/stderr"
    check "program not run with a $kind for $file" test -z "$out"
    check "the $kind for $file left alone" test -e "$folder/$file" -a ! -f "$folder/$file"
    [ "$kind" = fifo ] || check "the folder's content kept" test -f "$folder/$file/kept"
    check "no copy left over with a $kind for $file" test -z "$(leftovers)"
    rm -r "${folder:?}/$file"
done
launch XDG_DATA_HOME="$work/fresh/share"
check "starts once the data files are back" test "$status" -eq 7

# A game folder that cannot be made: clear message, non-zero exit, program not run.
touch "$work/a-file"
for base in "$work/a-file" "$work/a-file/below"; do
    launch XDG_DATA_HOME="$base"
    check "fails for $base" test "$status" -ne 0 -a "$status" -ne 7
    check "says why for $base" grep -q "cannot make the game folder $base/zarivet" <<<"$err"
    check "program not run for $base" test -z "$out"
done
launch -u XDG_DATA_HOME -u HOME
check "fails without HOME" test "$status" -ne 0 -a "$status" -ne 7
check "says why without HOME" grep -q "neither HOME nor XDG_DATA_HOME is set" <<<"$err"

# A broken installation is reported, and the saved games are still left alone.
rm "$data/cierny.bmp"
launch XDG_DATA_HOME="$work/fresh/share"
check "fails with a data file missing" test "$status" -ne 0 -a "$status" -ne 7
check "names the missing file" grep -q "$data/cierny.bmp is missing" <<<"$err"
check "save.poz still untouched" cmp -s "$folder/save.poz" "$work/save.before"
program=$work/no-such-program
launch XDG_DATA_HOME="$work/fresh/share"
check "fails with the program missing" test "$status" -ne 0
check "names the missing program" grep -q "$program is missing" <<<"$err"

report
