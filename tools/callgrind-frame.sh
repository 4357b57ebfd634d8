#!/bin/sh
# Prints the instructions of one steady frame of game logic (150 live toys, nobody tapping), counted by
# callgrind over the benchmark's 600 timed ticks, and the share of them spent in RTTI. Instruction counts
# hold still on a busy machine where times do not.
# Run from the repository root after `cmake --build --preset release`:  tools/callgrind-frame.sh
set -eu
bench=${1:-build/release/bench/clawline_bench}
frames=600
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
[ -n "${KEEP_CALLGRIND:-}" ] && trap - EXIT && echo "callgrind output in $out" >&2
valgrind --tool=callgrind --callgrind-out-file="$out/frame.out" --collect-atstart=no \
    --toggle-collect='*SteadyTick*' "$bench" --benchmark_filter='^SteadyFrameOfARunningLevel' \
    >"$out/bench.txt" 2>"$out/valgrind.txt"
grep SteadyFrame "$out/bench.txt" | sed 's/^/bench: /'
callgrind_annotate --auto=no --inclusive=no --threshold=100 "$out/frame.out" >"$out/flat.txt"
awk -v frames="$frames" '
    /PROGRAM TOTALS/ { gsub(",", "", $1); total = $1 }
    /__dynamic_cast|__do_dyncast|__do_upcast|strcmp|type_info/ { gsub(",", "", $1); rtti += $1 }
    END {
        printf "instructions per steady frame: %d\n", total / frames
        printf "in RTTI (dynamic casts, type names): %.1f %%\n", total ? 100 * rtti / total : 0
    }' "$out/flat.txt"
