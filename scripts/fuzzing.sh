# shellcheck shell=bash
# Shared by the test and fuzz commands: builds the libFuzzer targets in build/fuzz
# and runs them. Expects to be sourced from the repository's top folder.

fuzz_dir=$PWD/build/fuzz
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
export UBSAN_OPTIONS=print_stacktrace=1

build_fuzzers() {
    cmake -S . -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DZARIVET_TESTS=OFF -DZARIVET_FUZZ=ON
    cmake --build "$fuzz_dir" -j "$(nproc)" --target fuzz_position_reader fuzz_load_game \
        fuzz_play write_play_seeds
    mkdir -p "$fuzz_dir/play-seeds"
    "$fuzz_dir/tests/fuzz/write_play_seeds" "$fuzz_dir/play-seeds"
}

# Runs one target for a number of seconds from its corpus in build/fuzz/corpus and
# its seeds; any report fails and leaves its input in build/fuzz/artifacts.
run_fuzzer() {
    local target=$1 seconds=$2
    local log=$fuzz_dir/$target.log
    mkdir -p "$fuzz_dir/corpus/$target" "$fuzz_dir/artifacts"
    local options=(-max_total_time="$seconds" -print_final_stats=1
        -artifact_prefix="$fuzz_dir/artifacts/$target-")
    case $target in
    fuzz_play)
        # Scripts of up to some 200 steps; one that builds a game at every step takes
        # seconds on a busy machine. Leaks are looked for when the run ends: after every
        # input it would scan the whole heap whenever Qt fills a cache.
        options+=("$fuzz_dir/play-seeds" -max_len=1024 -len_control=0 -detect_leaks=0
            -timeout=60)
        ;;
    *)
        options+=("$PWD/tests/fuzz/seeds" -dict="$PWD/tests/fuzz/position.dict" -timeout=10)
        ;;
    esac
    if ! "$fuzz_dir/tests/fuzz/$target" "$fuzz_dir/corpus/$target" \
        "${options[@]}" >"$log" 2>&1; then
        tail -n 80 "$log" >&2
        echo "zarivet: $target found a fault; its input is in $fuzz_dir/artifacts" >&2
        return 1
    fi
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$log")"
    grep -E '^zarivet play:' "$log" | tail -n 1 || true
}
