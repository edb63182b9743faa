#!/usr/bin/env bash
# Sets up what is missing, builds and runs every test.  Usage: scripts/test.sh [preset]
# Presets: release (default), debug, asan (address and undefined-behaviour sanitizers), arm64
# (cross-built for 64-bit ARM, tests run under qemu).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
if [ "$preset" = arm64 ]; then "$root/scripts/setup.sh" arm64; fi
"$root/scripts/setup.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# The window and browser tests need a display: use the one there is, else a virtual one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset"
else
  ctest --preset "$preset"
fi
