#!/usr/bin/env bash
# Builds the poster assets: draws content/posters/Poster0..3.png with zr_posters (the game's own
# renderer, under a virtual display with Mesa's software renderer), then shrinks the files without
# loss with optipng. Run from anywhere after building: BUILD defaults to build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD:-$root/build}"
boards="$root/tools/posters/boards"
out="$root/content/posters"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$build/tools/posters/zr_posters" --out "$out" \
  "$boards/store.json" "$boards/meeting.json" "$boards/belts.json" "$boards/raised.json"
optipng -quiet -o2 "$out"/Poster*.png
ls -l "$out"
