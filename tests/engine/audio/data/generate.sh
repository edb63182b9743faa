#!/bin/sh
# Writes the small audio fixtures the audio tests decode: 1 kHz sine tones (amplitude 0.5)
# in each format we read. Run from anywhere; needs sox (with Ogg Vorbis) and lame.
# The files are committed, so the tests do not need either tool.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tone() { # rate channels seconds output.wav
  sox -n -r "$1" -c "$2" -b 16 "$4" synth "$3" sine 1000 vol 0.5
}

# MPEG layer III: CBR 192 kbit/s with the encoder's info frame and ID3 tags (gapless length),
# and one without any info frame (length only from the frame count).
tone 44100 2 1 "$tmp/stereo44.wav"
lame --quiet -b 192 --cbr --add-id3v2 --tt "Tone" --ta "Hub tests" "$tmp/stereo44.wav" tone_44100_stereo_192k.mp3
tone 22050 1 1 "$tmp/mono22.wav"
lame --quiet -b 64 --cbr -t "$tmp/mono22.wav" tone_22050_mono_notag.mp3

# Ogg Vorbis, two seconds at the highest quality so that the audio spans several pages.
tone 48000 2 2 "$tmp/stereo48.wav"
sox "$tmp/stereo48.wav" -C 10 tone_48000_stereo.ogg

# WAV in the sample formats we read (short; WAV is large).
sox -n -r 8000 -c 1 -b 8 -e unsigned-integer tone_8000_mono_u8.wav synth 0.25 sine 1000 vol 0.5
sox -n -r 44100 -c 2 -b 16 tone_44100_stereo_s16.wav synth 0.25 sine 1000 vol 0.5
sox -n -r 48000 -c 1 -b 24 tone_48000_mono_s24.wav synth 0.25 sine 1000 vol 0.5
sox -n -r 22050 -c 2 -b 32 -e floating-point tone_22050_stereo_f32.wav synth 0.25 sine 1000 vol 0.5
