#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch root and plays the first
# level there headless with its stored solution: the installed program must find its own content.
# package-check.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB > "$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb="$(ls "$build"/zadarevu_*.deb)"
dpkg-deb -x "$deb" "$scratch/root"
installed="$scratch/root/usr"
content="$installed/share/zadarevu/content"

desktop-file-validate "$installed/share/applications/org.zadarevu.ZadaRevu.desktop"
appstreamcli validate --no-net --pedantic "$installed/share/metainfo/org.zadarevu.ZadaRevu.metainfo.xml" > "$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log"; echo "package: the AppStream entry does not validate" >&2; exit 1; }

version="$("$installed/bin/zadarevu" --version)"
[[ "$version" == "zadarevu "* ]] || { echo "package: --version printed \"$version\"" >&2; exit 1; }

# The stored solution of the first level, as a move script ("Right" → "R").
moves="$(python3 -c 'import json,sys; print(" ".join(h[0] for h in json.load(open(sys.argv[1]))["hints"]))' \
  "$content/levels/000.json")"
env -u ZR_CONTENT_DIR ZR_SAVE_DIR="$scratch/save" xvfb-run -a -s "-screen 0 1280x720x24" \
  "$installed/bin/zadarevu" --no-sound --size 640x360 --level-file "$content/levels/000.json" --moves "$moves" \
  > "$scratch/run.out" 2> "$scratch/run.err" || { cat "$scratch/run.err"; exit 1; }
grep -q "^result: win" "$scratch/run.out" || { cat "$scratch/run.out" "$scratch/run.err"; echo "package: the level was not won" >&2; exit 1; }
grep -q "content from $content" "$scratch/run.err" ||
  { cat "$scratch/run.err"; echo "package: the installed game did not use its installed content" >&2; exit 1; }
echo "package: $(basename "$deb") installs, says \"$version\" and wins its first level from $installed"
