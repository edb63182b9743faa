#!/usr/bin/env bash
# Writes the fuzz targets' seed corpus into tests/fuzz/corpus/: small files of every kind the
# hub reads, made by our own tools (sox, lame, ImageMagick, Python's sqlite3) and our own
# scripts and configuration. Run it again only to change the seeds.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$here/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"/{picture,mpeg,vorbis,wav,script,deployment_config,settings_file}

# Pictures: tiny PNGs (grey, palette, alpha) and a JPEG, as a download would deliver them.
convert -size 4x3 gradient:red-blue "$out/picture/gradient.png"
convert -size 8x8 xc:white -fill black -draw "point 3,3" -type Palette "$out/picture/palette.png"
convert -size 5x5 xc:"rgba(0,128,255,0.5)" "$out/picture/alpha.png"
convert -size 16x16 plasma:fractal -seed 1 -quality 50 "$out/picture/plasma.jpg"

# Audio: a tenth of a second of tone in each container, mono and stereo.
sox -n -r 22050 -c 1 "$work/mono.wav" synth 0.1 sine 440
sox -n -r 44100 -c 2 "$work/stereo.wav" synth 0.1 sine 330 sine 550
cp "$work/mono.wav" "$out/wav/mono16.wav"
sox "$work/stereo.wav" -b 8 "$out/wav/stereo8.wav"
sox "$work/mono.wav" -e floating-point -b 32 "$out/wav/float.wav"
lame --quiet -b 32 "$work/mono.wav" "$out/mpeg/info_frame.mp3"
lame --quiet -b 64 -t "$work/stereo.wav" "$out/mpeg/no_info_frame.mp3"
sox "$work/mono.wav" -C 0 "$out/vorbis/mono.ogg"
sox "$work/stereo.wav" -C 3 "$out/vorbis/stereo.ogg"

# Scripts and the configuration as they ship.
cp "$root"/tests/e2e/*.hubscript "$out/script/"
cp "$root/config/deployment.json" "$out/deployment_config/"
printf '{"interstitialsEnabled": "yes", "music": {"clips": [1, null]}}' > "$out/deployment_config/wrong_types.json"

# Settings files: the store's own layout with a value of each type, and an empty file.
python3 - "$out/settings_file/three_values.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL "
           "CHECK (typeof(value) IN ('integer', 'real', 'text'))) WITHOUT ROWID")
db.executemany("INSERT INTO settings VALUES (?, ?)", [("best", 12), ("time", 2.5), ("Selected Bird", "Red Bird")])
db.commit()
db.close()
PY
: > "$out/settings_file/empty.sqlite"
ls -lR "$out" | awk '{s += $5} END {print "corpus bytes:", s}'
