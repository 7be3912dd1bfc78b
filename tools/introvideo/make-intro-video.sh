#!/usr/bin/env bash
# Builds the intro video asset: renders the frames with zr_introvideo, then encodes
# content/video/intro.webm (VP9 + Opus) with the FFmpeg command-line tool, its sound the soundtrack
# clip zr_soundgen makes (content/sounds/IntroVideo.ogg, which the game plays with the video). Run
# from anywhere after building and after zr_soundgen: BUILD defaults to build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/introvideo/zr_introvideo" "$work"
mkdir -p "$root/content/video"
ffmpeg -hide_banner -loglevel error -y -framerate 30 -i "$work/frame_%04d.png" -i "$root/content/sounds/IntroVideo.ogg" \
  -c:v libvpx-vp9 -pix_fmt yuv420p -b:v 0 -crf 36 -row-mt 1 -deadline good -cpu-used 4 \
  -c:a libopus -b:a 64k -shortest "$root/content/video/intro.webm"
ls -l "$root/content/video"
