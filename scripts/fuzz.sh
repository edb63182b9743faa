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
# The targets run side by side, one per core and at most four at once (each may take 4 GB).
parallel=$(( $(nproc) < 4 ? $(nproc) : 4 ))
run_target() {
  local name="$1" work="build/fuzz/work/$1" crashes="build/fuzz/crashes/$1"
  mkdir -p "$work" "$crashes"
  cp -n tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  "build/fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$work" 2>"build/fuzz/$name.log"
}
declare -A names=()  # by pid
failed=()
reap() {  # waits for one target to end and reports it
  local pid status=0
  wait -n -p pid || status=$?
  local name="${names[$pid]}"
  unset "names[$pid]"
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name: $(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build/fuzz/$name.log" | tr '\n' ' ')"
  else
    failed+=("$name")
  fi
}
for name in "${targets[@]}"; do
  if [ ${#names[@]} -ge "$parallel" ]; then reap; fi
  echo "fuzz: $name for ${seconds} s"
  run_target "$name" &
  names[$!]="$name"
done
while [ ${#names[@]} -gt 0 ]; do reap; done
for name in "${failed[@]}"; do
  tail -40 "build/fuzz/$name.log"
  echo "fuzz: $name crashed; input in build/fuzz/crashes/$name"
done
[ ${#failed[@]} -eq 0 ]
