#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (the `fuzz` preset) and runs each for a fixed
# time on a copy of its seed corpus. A crash stops with the target's report; its input is left in
# build/fuzz/crashes/NAME/ — fix the fault, then keep the input in tests/fuzz/regressions/NAME/ so
# CTest replays it. Usage: scripts/fuzz.sh [seconds per target, default 20] [target...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
shift || true
"$root/scripts/setup.sh"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(ls tests/fuzz/corpus))
export LSAN_OPTIONS="suppressions=$root/tests/support/leak_suppressions.txt:print_suppressions=0"
for name in "${targets[@]}"; do
  work="build/fuzz/work/$name"
  crashes="build/fuzz/crashes/$name"
  mkdir -p "$work" "$crashes"
  cp -n tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "fuzz: $name for ${seconds} s"
  "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" 2>"build/fuzz/$name.log" ||
    { tail -40 "build/fuzz/$name.log"; echo "fuzz: $name crashed; input in $crashes"; exit 1; }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build/fuzz/$name.log" | tr '\n' ' '; echo
done
