#!/usr/bin/env bash
# Draws the catalogue's difficulty curve (optimum and stored solution length by level index) into
# docs/level-curve.png with gnuplot, from `zadarevu-levels check --json content/levels/*.json`.
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build/app/zadarevu-levels}"
data="$(mktemp)"
trap 'rm -f "$data"' EXIT
"$tool" check --json content/levels/*.json |
  awk -F': ' '/"name"/ { split($2, a, "-"); index_ = a[2] + 0 }
              /"optimum"/ { optimum = $2 + 0 }
              /"stored"/ { print index_, optimum, $2 + 0 }' > "$data"
gnuplot <<GNUPLOT
set terminal pngcairo size 1200,520 font "DejaVu Sans,11" noenhanced
set output "docs/level-curve.png"
set title "Zada & Revu catalogue: shortest win (proven) and stored solution by level"
set xlabel "level index (Level1: 0-33, Level2: 34-66, Level3: 67-99)"
set ylabel "moves"
set xrange [-1:100]
set yrange [0:*]
set grid ytics
set key top left
set arrow from 33.5, graph 0 to 33.5, graph 1 nohead dashtype 2 lc rgb "#888888"
set arrow from 66.5, graph 0 to 66.5, graph 1 nohead dashtype 2 lc rgb "#888888"
set style fill solid 0.8
plot "$data" using 1:3 with points pt 7 ps 0.7 lc rgb "#d08020" title "stored solution (target)", \
     "$data" using 1:2 with boxes lc rgb "#3070b0" title "optimum"
GNUPLOT
echo "wrote docs/level-curve.png"
