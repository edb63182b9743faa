#!/usr/bin/env bash
# Generates the music player's built-in clips into assets/music/: five short pieces of our
# own, synthesised note by note with sox and encoded to MP3 with lame (mono, 64 kbit/s, with
# the encoder's info frame, so a streamed copy knows its length at once).
# Usage: scripts/generate_music.sh [output folder]   (needs sox and lame)
set -euo pipefail

out="${1:-$(cd "$(dirname "$0")/.." && pwd)/assets/music}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# piece NAME SYNTH BEAT_SECONDS NOTES...   (a note is a pitch like A4, or "-" for a rest)
piece() {
    local name="$1" synth="$2" beat="$3"
    shift 3
    local parts=() i=0
    for note in "$@"; do
        local part="$work/$name-$i.wav"
        if [[ "$note" == "-" ]]; then
            sox -n -r 44100 -c 1 "$part" trim 0 "$beat"
        else
            # Each note: the tone plus a soft fifth above, with a short fade so notes never click.
            sox -n -r 44100 -c 1 "$part" synth "$beat" "$synth" "%$(semitones "$note")" \
                synth "$beat" sine mix "%$(( $(semitones "$note") + 7 ))" \
                fade q 0.01 "$beat" 0.08 gain -9
        fi
        parts+=("$part")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$work/$name.wav" reverb 30 gain -n -3
    lame --quiet -m m -b 64 "$work/$name.wav" "$out/$name.mp3"
}

# Semitones from A4 (sox's "%N" pitch notation).
semitones() {
    local n="$1" letter="${1:0:1}" rest="${1:1}" accidental=0
    if [[ "$rest" == \#* ]]; then accidental=1; rest="${rest:1}"; fi
    if [[ "$rest" == b* ]]; then accidental=-1; rest="${rest:1}"; fi
    local base
    case "$letter" in
        C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;; G) base=-2 ;; A) base=0 ;; B) base=2 ;;
        *) echo "bad note $n" >&2; exit 1 ;;
    esac
    echo $(( base + accidental + 12 * (rest - 4) ))
}

piece "morning_walk" pluck 0.32 \
    C4 E4 G4 C5 G4 E4 D4 F4 A4 D5 A4 F4 E4 G4 B4 E5 B4 G4 C4 E4 G4 C5 - - \
    A3 C4 E4 A4 E4 C4 F3 A3 C4 F4 C4 A3 G3 B3 D4 G4 D4 B3 C4 E4 G4 C5 - -
piece "evening_lake" sine 0.5 \
    A3 C4 E4 A4 G4 E4 F4 D4 - C4 E4 G4 B3 D4 F4 A4 G4 E4 - - \
    A3 C4 E4 A4 B4 C5 B4 A4 E4 - -
piece "mountain_dance" square 0.2 \
    D4 D4 A4 A4 F4 D4 A4 - G4 G4 Bb4 Bb4 A4 F4 D4 - \
    D4 D4 A4 A4 F4 D4 A4 - C4 E4 G4 C5 A4 F4 D4 - \
    D4 F4 A4 D5 C5 A4 F4 - G4 Bb4 D5 Bb4 A4 F4 D4 - - -
piece "city_lights" triangle 0.25 \
    E4 G4 B4 E5 D5 B4 G4 - C4 E4 G4 C5 B4 G4 E4 - \
    A3 C4 E4 A4 G4 E4 C4 - B3 D4 F#4 B4 A4 F#4 D4 - \
    E4 G4 B4 E5 - - - -
piece "quiet_rain" sine 0.4 \
    F4 A4 C5 A4 E4 G4 C5 G4 D4 F4 A4 F4 C4 E4 G4 - \
    F4 A4 C5 F5 E5 C5 G4 - A4 F4 D4 F4 C4 - - -

ls -l "$out"
