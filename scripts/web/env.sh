# Sourced by the web scripts: where the browser build keeps its libraries and how hard it builds.
# ZR_WEB_CACHE: the cache folder (default ~/.cache/zadarevu-web); ZR_WEB_JOBS: parallel jobs (at most 6).
ZR_WEB_CACHE="${ZR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zadarevu-web}"
ZR_WEB_PREFIX="$ZR_WEB_CACHE/prefix"
cores="$(nproc)"
ZR_WEB_JOBS="${ZR_WEB_JOBS:-$((cores < 6 ? cores : 6))}"
export ZR_WEB_CACHE ZR_WEB_PREFIX ZR_WEB_JOBS
# Emscripten's JavaScript tools need Debian's node modules (node-acorn), which a Node.js from
# elsewhere does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
