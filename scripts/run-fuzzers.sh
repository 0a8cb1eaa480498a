#!/usr/bin/env bash
# Runs every fuzz target of a build folder configured with -DZOLMAR_FUZZ=ON
# (clang), two at a time, sharing one budget of seconds among them, so that a
# new target does not make the whole run longer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$1"
budget="$2"
jobs="$(nproc 2>/dev/null || echo 2)"
shopt -s nullglob
targets=()
for source in "$root"/fuzz/*.cpp; do
    targets+=("fuzz_$(basename "$source" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no targets"
    exit 0
fi
cmake --build "$folder" -j "$jobs" --target "${targets[@]}"
# Two run at once, so each target gets twice its share of the budget, and at least 10 s.
# One input may take 30 s before it counts as a hang: the targets that play a
# whole game take a few seconds a run under the sanitizers on a slow machine.
seconds=$(( budget * 2 / ${#targets[@]} ))
if [ "$seconds" -lt 10 ]; then seconds=10; fi
# Two at a time: CI machines may have two cores.
run_one() {
    local target="$1" name="${1#fuzz_}"
    local seeds="$root/fuzz/corpus/$name" work
    work="$(mktemp -d)"
    [ -d "$seeds" ] && cp -r "$seeds/." "$work/"
    if "$folder/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$folder/$target-" \
            -print_final_stats=0 "$work" > "$folder/$target.log" 2>&1; then
        echo "fuzz: $target passed"
        rm -rf "$work"
    else
        echo "fuzz: $target FAILED"; tail -40 "$folder/$target.log"; rm -rf "$work"; return 1
    fi
}
export -f run_one
export root folder seconds
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_one {}'
