#!/usr/bin/env bash
# The figures a change must keep, for one Release build or side by side for
# several (this tree's and an older version's, each built by ./run.sh):
#
#   scripts/bench.sh [--rounds N] [--core C] [--only engine|instructions] [BUILD...]
#
# Without a BUILD it builds build/release as ./run.sh does and measures it.
# - The linear engine's processor time on a fixed set of orders
#   (sawrill_engine1d_bench), N rounds (default 12), each round every build
#   once in turn, pinned to core C (default the last): the medians and
#   quartiles per build, each round's ratio to the first build, and whether
#   every build made the same plans. A machine busy with other work
#   stretches processor time too, only less than the clock: compare builds
#   within one run of this script, never across runs.
# - Instructions under callgrind, which a busy machine does not change:
#   Accept and Undo Accept of 200 sheets over each history the window bench
#   has (window/accept_*), and showing one sheet of 20,000 pieces from a
#   results file: the command (the file read and the grids filled), the
#   painting after it, and the two together (load_shown).
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=12
core=$(($(nproc) - 1))
only=
builds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --core) core=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) builds+=("$1"); shift ;;
  esac
done
if [ ${#builds[@]} -eq 0 ]; then
  ./scripts/install-deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAWRILL_TESTS=OFF -DSAWRILL_BENCH=ON >/dev/null
  cmake --build build/release --target sawrill_engine1d_bench sawrill_window_bench
  builds=(build/release)
fi
if [ "$only" != engine ] && ! command -v valgrind >/dev/null; then
  echo "valgrind is needed for the instruction counts (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- the linear engine ------------------------------------------------------
if [ "$only" != instructions ]; then
echo "== Linear engine: processor seconds on the fixed set, $rounds interleaved rounds on core $core"
for ((r = 0; r < rounds; ++r)); do
  # Each round starts with another build, so none always runs first.
  for ((k = 0; k < ${#builds[@]}; ++k)); do
    i=$(((k + r) % ${#builds[@]}))
    exe=${builds[$i]}/bench/sawrill_engine1d_bench
    [ -x "$exe" ] || continue
    taskset -c "$core" "$exe" | awk -v b="$i" -v r="$r" '{print b, r, $1, $2, $3}' >>"$work/engine1d"
  done
done
if [ -s "$work/engine1d" ]; then
  for ((i = 0; i < ${#builds[@]}; ++i)); do echo "$i ${builds[$i]}"; done >"$work/names"
  # Per build: the set's seconds in each round, their median and quartiles,
  # and the median and quartiles of each round's ratio to build 0.
  awk '
    function sorted(a, n,   i, j, t) {
      for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
    }
    function q(a, n, p,   x, lo) { x = 1 + p * (n - 1); lo = int(x); return lo >= n ? a[n] : a[lo] + (x - lo) * (a[lo + 1] - a[lo]) }
    FNR == NR { name[$1] = $2; next }
    {
      total[$1 " " $2] += $4; builds[$1] = 1; roundsSeen[$2] = 1
      if (!(($3) in digest)) digest[$3] = $5; else if (digest[$3] != $5) differs[$3] = 1
    }
    END {
      printf "%-50s %9s %9s %9s %11s %15s %7s\n", "build", "median", "q1", "q3", "ratio", "ratio q1-q3", "slower"
      for (b = 0; b in builds; ++b) {
        n = 0; m = 0; slower = 0
        for (r in roundsSeen) {
          if (!((b " " r) in total)) continue
          s[++n] = total[b " " r]
          if ((0 " " r) in total) { ratio[++m] = total[b " " r] / total[0 " " r]; if (ratio[m] > 1) ++slower }
        }
        sorted(s, n); sorted(ratio, m)
        printf "%-50s %9.3f %9.3f %9.3f %11.3f %7.3f-%-7.3f %3d/%-3d\n", name[b], q(s, n, .5), q(s, n, .25), q(s, n, .75),
               q(ratio, m, .5), q(ratio, m, .25), q(ratio, m, .75), slower, m
        delete s; delete ratio
      }
      bad = 0
      for (o in differs) { print "plans differ between builds: " o; bad = 1 }
      if (!bad) print "plans: the same in every build and round"
    }' "$work/names" "$work/engine1d"
else
  echo "no build has bench/sawrill_engine1d_bench"
fi
fi
[ "$only" = engine ] && exit 0

# --- instructions -----------------------------------------------------------
# Each case in a valgrind of its own; every dump is named after the stretch
# it counts (the window bench's Stretch and load_first_stretch).
echo
echo "== Instructions under callgrind, millions"
filter='^window/(accept_sheets:[0-9]+/stock_rows:[0-9]+|load_results_pieces:20000)/'
for ((i = 0; i < ${#builds[@]}; ++i)); do
  exe=$(realpath "${builds[$i]}")/bench/sawrill_window_bench
  [ -x "$exe" ] || { echo "${builds[$i]}: no bench/sawrill_window_bench"; continue; }
  QT_QPA_PLATFORM=offscreen "$exe" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null |
    while read -r bench; do
      out="$work/cg.$i"
      rm -rf "$out" && mkdir -p "$out"
      (cd "$out" && QT_QPA_PLATFORM=offscreen valgrind -q --tool=callgrind --instr-atstart=no --collect-atstart=no \
        "$exe" --benchmark_filter="^$bench\$" >/dev/null 2>"$out/log") ||
        { echo "$bench failed in ${builds[$i]}:" >&2; tail -5 "$out/log" >&2; continue; }
      for f in "$out"/callgrind.out.*; do
        stretch=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
        count=$(sed -n 's/^summary: //p' "$f")
        [ -n "$stretch" ] && [ -n "$count" ] && echo "${bench%%/iterations:*} $stretch $i $count"
      done |
        # Showing a sheet is the load's command and the painting after it.
        awk '{ print } $2 == "load_command" || $2 == "load_painted" { shown[$1 " " $3] += $4; ++parts[$1 " " $3] }
             END { for (k in shown) if (parts[k] == 2) { split(k, f, " "); print f[1], "load_shown", f[2], shown[k] } }'

    done
done | awk '
  FNR == NR { name[$1] = $2; next }
  { key = $1 " " $2; if (!(key in seen)) { order[++n] = key; seen[key] = 1 } c[key " " $3] = $4; builds[$3] = 1 }
  END {
    printf "%-62s", "case and stretch"
    for (b = 0; b in builds; ++b) printf " %12s", "build " b
    if (1 in builds) printf " %8s", "0 / 1"
    printf "\n"
    for (k = 1; k <= n; ++k) {
      printf "%-62s", order[k]
      for (b = 0; b in builds; ++b)
        if ((order[k] " " b) in c) printf " %12.1f", c[order[k] " " b] / 1e6; else printf " %12s", "-"
      if (1 in builds && (order[k] " 0") in c && (order[k] " 1") in c) printf " %8.3f", c[order[k] " 0"] / c[order[k] " 1"]
      printf "\n"
    }
    for (b = 0; b in builds; ++b) printf "build %d: %s\n", b, name[b]
  }' <(for ((i = 0; i < ${#builds[@]}; ++i)); do echo "$i ${builds[$i]}"; done) -
