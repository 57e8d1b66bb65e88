#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A seed replays the same run: the monkey, run twice with one seed, does
# and answers the same things in the same order, so that its traces (every
# action and every answer to a dialog, one line each) are the same.
#   test_monkey_replay.sh <build folder> <seed> <events> <locale>
set -uo pipefail
build="$1" seed="$2" events="$3" locale="$4"
work="$(mktemp -d "${TMPDIR:-/tmp}/kovra-replay.XXXXXX")"
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
    if ! "$build/kovra_monkey" --seed "$seed" --events "$events" --locale "$locale" --trace \
        >"$work/out$run" 2>"$work/err$run"; then
        echo "run $run of seed $seed failed:"
        tail -n 40 "$work/err$run"
        exit 1
    fi
    grep '^#' "$work/err$run" >"$work/trace$run"
done
lines=$(wc -l <"$work/trace1")
if ! cmp -s "$work/trace1" "$work/trace2"; then
    echo "seed $seed: the two runs differ (first run $lines lines, second $(wc -l <"$work/trace2")):"
    diff "$work/trace1" "$work/trace2" | head -n 20
    exit 1
fi
dialogs=$(grep -cE '^#[0-9]+ (message|file dialog|print dialog|dialog)' "$work/trace1")
echo "seed $seed, $events events in $locale: the same $lines lines twice ($dialogs answers to dialogs)"
