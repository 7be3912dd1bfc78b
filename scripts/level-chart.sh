#!/usr/bin/env bash
# Draws the catalogue's curve into docs/level-curve.png with gnuplot: by level index, the optimum
# and the stored solution's length, the live boards (log axis), the dead-end share and the random
# players' win share, from `zadarevu-levels check --json` and `stats --json` on content/levels.
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build/app/zadarevu-levels}"
moves="$(mktemp)"
measures="$(mktemp)"
data="$(mktemp)"
trap 'rm -f "$moves" "$measures" "$data"' EXIT
# Both print one key a line, the levels in the order of the files.
"$tool" check --json content/levels/*.json |
  awk -F': ' '/"name"/ { split($2, a, "-"); index_ = a[2] + 0 }
              /"optimum"/ { optimum = $2 + 0 }
              /"stored"/ { print index_, optimum, $2 + 0 }' > "$moves"
"$tool" stats --json content/levels/*.json |
  awk -F': ' '/"liveStates"/ { live = $2 + 0 }
              /"deadEndShare"/ { dead = $2 * 100 }
              /"randomWinShare"/ { print live, dead, $2 * 100 }' > "$measures"
paste -d ' ' "$moves" "$measures" > "$data"
gnuplot <<GNUPLOT
set terminal pngcairo size 1200,1100 font "DejaVu Sans,11" noenhanced
set output "docs/level-curve.png"
set multiplot layout 3,1 title "Zada & Revu catalogue by level index (Level1: 0-33, Level2: 34-66, Level3: 67-99)"
set xrange [-1:100]
set grid ytics
set key above
set arrow 1 from 33.5, graph 0 to 33.5, graph 1 nohead dashtype 2 lc rgb "#888888"
set arrow 2 from 66.5, graph 0 to 66.5, graph 1 nohead dashtype 2 lc rgb "#888888"
set style fill solid 0.8
set title "shortest win (proven) and stored solution"
set ylabel "moves"
set yrange [0:*]
plot "$data" using 1:3 with points pt 7 ps 0.7 lc rgb "#d08020" title "stored solution (target)", \
     "$data" using 1:2 with boxes lc rgb "#3070b0" title "optimum"
set title "live boards reachable from the start"
set ylabel "boards (log)"
set logscale y
set yrange [1:*]
plot "$data" using 1:4 with boxes lc rgb "#409060" title "liveStates", \
     2000 with lines dashtype 3 lc rgb "#204020" title "2,000 (every level from 34 on)"
unset logscale y
set title "dead ends and random players"
set ylabel "% "
set yrange [0:100]
set xlabel "level index"
plot "$data" using 1:5 with boxes lc rgb "#b04040" title "deadEndShare", \
     "$data" using 1:6 with linespoints pt 7 ps 0.6 lc rgb "#6040a0" title "randomWinShare", \
     20 with lines dashtype 3 lc rgb "#602020" title "20 % (every level from 34 on)"
unset multiplot
GNUPLOT
echo "wrote docs/level-curve.png"
