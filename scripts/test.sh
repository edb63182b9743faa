#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test.  Usage: scripts/test.sh [preset] [engine]
# Presets: release (default), debug, asan (address and undefined-behaviour sanitizers), arm64
# (cross-built for 64-bit ARM, tests run under qemu). "engine" builds and runs only the engine's
# own test programs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
only="${2:-}"
if [ "$preset" = arm64 ]; then "$root/scripts/setup.sh" arm64; fi
"$root/scripts/setup.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
ctest_args=(--preset "$preset")
if [ "$only" = engine ]; then
  targets=$(sed -n 's/^hub_test(\(engine_[a-z0-9_]*\).*/\1/p' tests/engine/*/CMakeLists.txt | sort -u)
  cmake --build --preset "$preset" -j "$(nproc)" --target $targets
  ctest_args+=(-L engine)
else
  cmake --build --preset "$preset" -j "$(nproc)"
fi
# The window and browser tests need a display: use the one there is, else a virtual one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest "${ctest_args[@]}"
else
  ctest "${ctest_args[@]}"
fi
