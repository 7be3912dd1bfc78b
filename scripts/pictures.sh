#!/usr/bin/env bash
# Takes the README's pictures again into docs/screenshots, under Xvfb with Mesa's software renderer:
# the level, menu and editor pictures (zr_levelshots, zr_menushots, zr_editorshots: each checks the
# scene shows what it should, or stops), the accessibility pictures (zr_accessshots), the window's
# level files, and the whole game's intro, story panel and first level in several languages. Run
# after building: BUILD defaults to build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build}"
out="$root/docs/screenshots"
size=1280x720
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
run() { xvfb-run -a -s "-screen 0 2400x1600x24" "$@" > /dev/null; }
run "$build/tools/levelshots/zr_levelshots" --size "$size" --out "$out"
run "$build/tools/menushots/zr_menushots" --size "$size" --out "$out"
run "$build/tools/editorshots/zr_editorshots" --size "$size" --out "$out"
run "$build/tools/accessshots/zr_accessshots" --size "$size" --out "$out"
# The editor on a phone and on a wide screen: its first picture alone.
editor_at() {
  local shots
  shots="$(mktemp -d)"
  run "$build/tools/editorshots/zr_editorshots" --size "$1" --out "$shots"
  mv "$shots/editor.png" "$out/editor-$2.png"
  rm -rf "$shots"
}
editor_at 720x1280 phone
editor_at 2340x1080 wide
for level in 1-raised 2-conveyors 3-lifts; do
  run "$build/app/zadarevu" --level-file "$root/tests/fixtures/levels/window/$level.json" --moves "R R" \
    --screenshot "$out/${level#*-}.png" --size "$size"
done
# The whole game starts afresh each time: a save folder of its own.
game() {
  local save
  save="$(mktemp -d)"
  run "$build/app/zadarevu" --save-dir "$save" --size "$size" "$@"
  rm -rf "$save"
}
game --screenshot "$out/intro.png" --shot-after 2
for lang in English:video-story Japanese:video-story-ja Chinese:video-story-zh; do
  game --language "${lang%%:*}" --scene IntroVideo --screenshot "$out/${lang#*:}.png" --shot-after 11
done
for lang in Russian:ru Arabic:ar Japanese:ja; do
  game --language "${lang%%:*}" --screenshot "$out/level1-${lang#*:}.png"
done
ls -l "$out"
