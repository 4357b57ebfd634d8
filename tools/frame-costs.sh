#!/bin/sh
# Prints the instructions of every frame of a headless run, counted by callgrind (one dump per
# `Engine::Advance`, which every displayed frame runs): boot with the first frame, the frames after it as a
# histogram (median, 90th and 99th percentile, mean), the worst frame after the first with the functions that made it, and how many frames
# passed 10 M instructions. Instruction counts hold still on a busy machine where times do not.
# Run from the repository root after `cmake --build --preset release`:
#   tools/frame-costs.sh                                   (the QA run: --autoplay --levels 2 --seed 1)
#   tools/frame-costs.sh --headless --frames 600 --seed 1  (any other headless run)
# CLAWLINE names the binary (build/release/src/clawline); KEEP_CALLGRIND=1 keeps the dumps.
set -eu
game=${CLAWLINE:-build/release/src/clawline}
[ $# -gt 0 ] || set -- --headless --autoplay --levels 2 --seed 1
out=$(mktemp -d -p /dev/shm)
trap 'rm -rf "$out"' EXIT
[ -n "${KEEP_CALLGRIND:-}" ] && trap - EXIT && echo "callgrind output in $out" >&2
mkdir "$out/data"
valgrind --tool=callgrind --callgrind-out-file="$out/frame" --dump-after='clawline::engine::Engine::Advance*' \
    "$game" "$@" --data-dir "$out/data" >"$out/game.txt" 2>"$out/valgrind.txt"
# Dumps are numbered in order: .1 is boot and the first frame, the last one the shutdown after the last frame.
for dump in $(ls "$out" | grep '^frame\.[0-9]*$' | sort -t. -k2 -n); do
    awk -v name="$dump" '/^(summary|totals):/ { print name, $2; exit }' "$out/$dump"
done >"$out/costs.txt"
awk '{ print $2 }' "$out/costs.txt" | sed '1d;$d' | sort -n >"$out/frames.txt"
worst=$(sed '1d;$d' "$out/costs.txt" | sort -k2 -n | tail -1 | cut -d' ' -f1)
awk -v boot="$(head -1 "$out/costs.txt" | cut -d' ' -f2)" '
    { cost[NR] = $1; sum += $1; if ($1 > 10000000) over++ }
    function at(p) { return cost[int((NR - 1) * p) + 1] }
    END {
        printf "boot and the first frame: %.1f M instructions\n", boot / 1e6
        printf "frames after the first: %d; median %.0f K, p90 %.0f K, p99 %.0f K, mean %.0f K\n",
            NR, at(0.5) / 1e3, at(0.9) / 1e3, at(0.99) / 1e3, sum / NR / 1e3
        printf "worst frame after the first: %.2f M; frames above 10 M: %d\n", cost[NR] / 1e6, over + 0
        split("1 3 10 30 100 300 1000 3000 10000 1e9", edge)
        low = 0
        for (i = 1; i in edge; i++) {
            n = 0
            for (f = 1; f <= NR; f++) if (cost[f] >= low * 1e3 && cost[f] < edge[i] * 1e3) n++
            if (n) printf "  %7s K to %7s K: %d\n", low, edge[i] == 1e9 ? "more" : edge[i], n
            low = edge[i]
        }
    }' "$out/frames.txt"
echo "the worst frame ($worst) spent most in (inclusive, below the frame loop):"
callgrind_annotate --inclusive=yes --threshold=100 "$out/$worst" 2>/dev/null |
    grep -E '^ *[0-9,]+ \(' | grep -vE 'PROGRAM TOTALS|libc-start|below main|main\.cpp|RunGame|RunHeadless|0x0000' |
    sed 's/ \[.*//' | awk '{ name = $0; sub(/^[^:]*:/, "", name) } !seen[name]++' | head -12 | cut -c1-150 | sed 's/^/  /'
