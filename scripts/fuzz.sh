#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 (libFuzzer + ASan + UBSan) in build-fuzz and runs each for
# ${ZR_FUZZ_SECONDS:-60} seconds on its own corpus; fails on the first crash or sanitizer report.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${ZR_FUZZ_SECONDS:-60}"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZR_FUZZ=ON -DZR_BUILD_BENCH=OFF > "$root/build-fuzz.configure.log" 2>&1 || { cat "$root/build-fuzz.configure.log"; exit 1; }
cmake --build "$root/build-fuzz" --target zr_fuzz_all -j"$(nproc)"

shopt -s nullglob
targets=("$root"/build-fuzz/fuzz/*)
if ((${#targets[@]} == 0)); then
  echo "fuzz: no fuzz targets in build-fuzz/fuzz" >&2
  exit 1
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# One target: runs it for the set time; on a crash shows the end of its log and fails.
fuzz_one() {
  local target="$1" name corpus artifacts
  name="$(basename "$target")"
  corpus="$root/build-fuzz/corpus/$name"
  artifacts="$root/build-fuzz/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" \
    > "$root/build-fuzz/$name.log" 2>&1; then
    tail -n 60 "$root/build-fuzz/$name.log"
    echo "fuzz: $name failed; the input that broke it is in $artifacts" >&2
    return 1
  fi
  echo "fuzz: $name ran ${seconds}s"
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+.*DONE)" "$root/build-fuzz/$name.log" || true
}

# The targets run side by side, one a core: each still gets its full time.
jobs_max="$(nproc)"
failed=0
running=0
for target in "${targets[@]}"; do
  [[ -x "$target" && -f "$target" ]] || continue
  echo "fuzz: $(basename "$target") for ${seconds}s"
  fuzz_one "$target" &
  running=$((running + 1))
  if ((running >= jobs_max)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
if ((failed)); then
  echo "fuzz: a target failed (see above)" >&2
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a crash"
