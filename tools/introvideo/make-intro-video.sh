#!/usr/bin/env bash
# Builds the intro video asset: renders the frames and soundtrack with zr_introvideo, then encodes
# content/video/intro.webm (VP9 + Opus) and the soundtrack clip content/video/intro.ogg (Vorbis)
# with the FFmpeg command-line tool. Run from anywhere after building: BUILD defaults to build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/introvideo/zr_introvideo" "$work"
mkdir -p "$root/content/video"
ffmpeg -hide_banner -loglevel error -y -framerate 30 -i "$work/frame_%04d.png" -i "$work/soundtrack.wav" \
  -c:v libvpx-vp9 -pix_fmt yuv420p -b:v 0 -crf 36 -row-mt 1 -deadline good -cpu-used 4 \
  -c:a libopus -b:a 64k -shortest "$root/content/video/intro.webm"
ffmpeg -hide_banner -loglevel error -y -i "$work/soundtrack.wav" -c:a libvorbis -q:a 3 "$root/content/video/intro.ogg"
ls -l "$root/content/video"
