#!/usr/bin/env bash
# Sets up what is missing, builds the hub and runs it: in a window where there is a display,
# headless otherwise. Arguments go to the hub (see `hub --help`).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target hub
exec "$root/build/release/app/hub" "$@"
