#!/usr/bin/env bash
# CI's browser part: installs what is missing, builds the browser build (the libraries first, into
# ZR_WEB_CACHE) and runs the browser test in headless chromium. Figures go to build-web/figures.json.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$here/install.sh"
"$here/build.sh"
ZR_WEB_FIGURES="$root/build-web/figures.json" node --test "$here/browser.test.mjs"
