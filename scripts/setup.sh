#!/usr/bin/env bash
# Installs the Debian packages from scripts/packages.txt that are missing. Quiet when all are there.
# Usage: scripts/setup.sh [arm64]   — arm64 also adds Debian's arm64 architecture and installs
# the cross compiler, qemu and the arm64 builds of the libraries marked "arm64".
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
target="${1:-native}"
case "$target" in native | arm64) ;; *) echo "setup: unknown target '$target' (native or arm64)" >&2; exit 2 ;; esac

# "name [marker]" per line, comments and blank lines dropped.
wanted=()
while read -r name marker; do
  if [ "$target" = arm64 ]; then
    case "$marker" in arm64) wanted+=("$name:arm64") ;; arm64-only) wanted+=("$name") ;; esac
  elif [ "$marker" != arm64-only ]; then
    wanted+=("$name")
  fi
done < <(sed -e 's/#.*//' "$here/packages.txt" | grep -v '^[[:space:]]*$')

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ "$target" = arm64 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "setup: adding the arm64 architecture"
  "${sudo_cmd[@]}" dpkg --add-architecture arm64

fi
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
