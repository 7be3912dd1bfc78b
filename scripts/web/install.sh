#!/usr/bin/env bash
# Installs what the browser build needs and is missing: Debian's emscripten, chromium and Node.js
# (when no node, npm or chromium is found),
# the tools the library builds use, the fonts the page packs, a deb-src entry for the library
# sources, and the browser test's npm packages (in scripts/web/node_modules).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

missing=()
while read -r pkg; do
  [[ -n "$pkg" && "$pkg" != \#* ]] || continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$here/packages.txt"
# Programs that may come from elsewhere count where they are found: a Node.js with its own npm, a
# browser named by ZR_CHROMIUM.
command -v node > /dev/null || missing+=(nodejs)
command -v npm > /dev/null || missing+=(npm)
[[ -n "${ZR_CHROMIUM:-}" ]] || command -v chromium > /dev/null || missing+=(chromium)

# apt-get source needs a deb-src line for the archive the machine installs from.
sources=/etc/apt/sources.list.d/zadarevu-web-src.sources
added_sources=false
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo_cmd[@]}" tee "$sources" > /dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zadarevu-web-src.list > /dev/null
  fi
  added_sources=true
fi
if ((${#missing[@]} > 0)) || $added_sources; then
  echo "web: installing ${missing[*]:-the source package lists}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  if ((${#missing[@]} > 0)); then "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; fi
fi

# The browser test drives Debian's chromium; puppeteer-core never downloads a browser of its own.
if [[ ! -d "$here/node_modules/puppeteer-core" || ! -d "$here/node_modules/pngjs" ]]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
