#!/usr/bin/env bash
# The long checks CI keeps short: 10,000 kills during saves, the input monkey for 30 minutes (its
# three players side by side, new seeds one after another), each fuzz target for 10 minutes; then
# one summary table. The lengths can be set: ZR_SOAK_KILLS, ZR_SOAK_MONKEY_SECONDS,
# ZR_SOAK_FUZZ_SECONDS. Every log is kept in build/soak/. Exit status 1 when any check failed.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${ZR_SOAK_KILLS:-10000}"
monkey_seconds="${ZR_SOAK_MONKEY_SECONDS:-1800}"
fuzz_seconds="${ZR_SOAK_FUZZ_SECONDS:-600}"
logs="$root/build/soak"

"$root/scripts/install-deps.sh" || exit 1
"$root/scripts/build.sh" build Release || exit 1
mkdir -p "$logs"

rows=()
failed=0
# row CHECK RUN RESULT LOG: one line of the table.
row() { rows+=("$(printf '%-24s %-44s %-8s %s' "$1" "$2" "$3" "$4")"); }
verdict() { if [[ "$1" == 0 ]]; then echo ok; else failed=1; echo FAILED; fi; }

echo "soak: $kills kills during saves"
ZR_CRASH_KILLS="$kills" ZR_CRASH_SEED="$RANDOM" "$root/build/tests/storage/storage_crash_tests" \
  > "$logs/kills.log" 2>&1
status=$?
row "kill test" "$(grep -o '^kill test: [0-9]* kills (seed [0-9]*' "$logs/kills.log" | sed 's/^kill test: //; s/ (/, /')" \
  "$(verdict "$status")" "$logs/kills.log"

echo "soak: the input monkey for ${monkey_seconds}s"
walks=(ANewPlayerThatTouchesEverything AFinishedPlayerWithEveryLevelOpen APlayerWhoTypesIntoTheAccountSheet)
pids=()
for walk in "${walks[@]}"; do
  # Seeds of their own, away from those CI walks every day.
  (cd "$logs" && ZR_MONKEY_SECONDS="$monkey_seconds" ZR_MONKEY_SEED="$((100000 + RANDOM))" \
    "$root/build/tests/monkey/monkey_tests" --gtest_filter="MonkeyTest.$walk" > "$logs/monkey-$walk.log" 2>&1) &
  pids+=($!)
done
for i in "${!walks[@]}"; do
  wait "${pids[$i]}"
  status=$?
  summary="$(grep -o '^monkey: [0-9]* walks, [0-9]* events' "$logs/monkey-${walks[$i]}.log" | sed 's/^monkey: //')"
  [[ -n "$summary" ]] || summary="$(grep -o 'seed [0-9]* failed after event [0-9]*' "$logs/monkey-${walks[$i]}.log")"
  row "monkey ${walks[$i]:0:16}" "$summary" "$(verdict "$status")" "$logs/monkey-${walks[$i]}.log"
done

echo "soak: each fuzz target for ${fuzz_seconds}s"
ZR_FUZZ_SECONDS="$fuzz_seconds" "$root/scripts/fuzz.sh" > "$logs/fuzz.log" 2>&1
status=$?
for log in "$root"/build-fuzz/*.log; do
  [[ "$log" == *configure.log ]] && continue
  runs="$(grep -o '^stat::number_of_executed_units: [0-9]*' "$log" | sed 's/.*: //')"
  row "fuzz $(basename "$log" .log)" "${runs:-?} runs in ${fuzz_seconds}s" "$(grep -q 'ERROR\|deadly signal' "$log" && echo FAILED || echo ok)" "$log"
done
row "fuzz (all)" "" "$(verdict "$status")" "$logs/fuzz.log"

echo
printf '%-24s %-44s %-8s %s\n' "check" "run" "result" "log"
printf '%s\n' "${rows[@]}"
exit "$failed"
