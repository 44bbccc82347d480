#!/usr/bin/env bash
# Makes the handful of template files the benchmark corpus is copied from:
# MP3 VBR and CBR with and without a Xing/Info header, Ogg Vorbis, FLAC, WAV, and a 48 KB
# cover picture. Usage: make-corpus-templates.sh OUTDIR
set -euo pipefail
out="$1"
stamp="$out/.templates-v1"
[ -f "$stamp" ] && exit 0
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -q -n -r 44100 -c 2 -b 16 "$tmp/tone.wav" synth 3 sine 440 sine 660 gain -6
lame --quiet -V 4 "$tmp/tone.wav" "$out/vbr_xing.mp3"
lame --quiet -V 4 -t "$tmp/tone.wav" "$out/vbr_plain.mp3"
lame --quiet -b 192 "$tmp/tone.wav" "$out/cbr_info.mp3"
lame --quiet -b 128 -t "$tmp/tone.wav" "$out/cbr_plain.mp3"
oggenc --quiet -q 3 -o "$out/tone.ogg" "$tmp/tone.wav"
flac --silent -5 -o "$out/tone.flac" "$tmp/tone.wav"
cp "$tmp/tone.wav" "$out/tone.wav"
# A 48 KB cover: random bytes behind a JPEG signature are enough for the tag reader.
{ printf '\xff\xd8\xff\xe0'; head -c 49148 /dev/urandom; } > "$out/cover.jpg"
touch "$stamp"
