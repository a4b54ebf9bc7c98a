#!/usr/bin/env bash
# Runs a libFuzzer target for a while from seeds a script makes out of the build's real
# files; fails when the fuzzer finds a crash, a leak or a broken promise.
#   run_fuzz.sh FUZZER SECONDS SEED_SCRIPT [SEED_SCRIPT_ARGS...]
# The seed script is called as SEED_SCRIPT OUT_DIR SEED_SCRIPT_ARGS....
# FUZZ_CORPUS_DIR keeps the corpus (and what it grows) for a later run.
set -euo pipefail
fuzzer=$(realpath "$1") seconds=$2 seeder=$3; shift 3
work=$(mktemp -d /tmp/selenarium-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
corpus=$(realpath -m "${FUZZ_CORPUS_DIR:-$work/corpus}")
mkdir -p "$corpus" "$work/seeds"
python3 "$seeder" "$work/seeds" "$@"
cd "$work"  # crash-* files land here and go with it; the log keeps their bytes
set +e
TMPDIR="$work" "$fuzzer" -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$work/seeds" >"$work/log" 2>&1
rc=$?
set -e
tail -n 25 "$work/log"
if [ "$rc" -ne 0 ]; then
  for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-*; do
    [ -f "$crash" ] && { echo "input $(basename "$crash"):"; od -A d -t x1 "$crash" | head -n 40; }
  done
fi
exit "$rc"
