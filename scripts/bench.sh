#!/usr/bin/env bash
# The figures a change must keep, for one Release build or side by side for
# several (this tree's and an older version's, each built by ./run.sh):
#
#   scripts/bench.sh [--rounds N] [--core C] [--only engine|instructions] [BUILD...]
#
# Without a BUILD it builds build/release as ./run.sh does and measures it.
# - The linear engine's processor time on a fixed set of orders
#   (sawrill_engine1d_bench), N rounds (default 12), each round every build
#   once in turn, pinned to core C (default the last): over the orders
#   every build ran in every round, the medians and quartiles per build,
#   each round's ratio to the first build, and whether every build made the
#   same plans over those orders (an order that only some builds ran, a
#   newer bench's, or that a build skipped in a round, is named and left
#   out of the figures). A machine busy with other work
#   stretches processor time too, only less than the clock: compare builds
#   within one run of this script, never across runs.
# - Instructions under callgrind, which a busy machine does not change:
#   Accept and Undo Accept of 200 sheets over each history the window bench
#   has (window/accept_*), and showing one sheet of 20,000 pieces from a
#   results file: the command (the file read and the grids filled), the
#   painting after it, and the two together (load_shown); and the start
#   after a kill over 100 stale records of 1 MiB files
#   (sawrill_kept_repair_bench, kept_repair_start: the median of its
#   rounds' dumps), which a build from before that bench has not; with each
#   further build's ratio to the first (first / further). A count a dump
#   does not give readably (an older bench's summary, wrapped below zero)
#   is read from the dump's totals, or shown as a dash; a count that only
#   some builds give (a build without the kept repair bench) is named
#   below the table. A case none of whose
#   stretches gives a count above 0 that reads (every one a dash or of no
#   instruction), and so a build none of whose dumps does, has measured
#   nothing: it fails.
# - System calls under strace, beside the instructions (--only instructions
#   counts both): each command that writes the working folder's files
#   (window/file_commands: Accept, Undo Accept, a save of the stock, a
#   demand's Save over its file, the close), the calls its thread made
#   between the stretch's two marks, leaving out the memory allocator's
#   (brk, mmap and their kin) and waits on other threads' locks (futex),
#   which depend on what ran before and on the other threads, not on the
#   command; with each further build's ratio to the first. A build whose
#   bench has not that case (older than the count) shows a dash, named
#   below the table; one that has it and marks no stretch fails. Backups
#   are named to the second: where two commands fall in one second, a
#   free name costs a call or two more, no more than that.
#
# A BUILD given without the benches it is measured by (a build without
# -DSAWRILL_BENCH=ON, a mistyped folder) ends the script before anything
# runs, and a bench that fails in a build ends it with a failure, and so
# does a window or kept repair bench that dumps no count (built without
# valgrind's header: it lists its cases all the same), or that reports an
# error of its own; the plans are called the same
# only when two builds or more made them.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=12
core=$(($(nproc) - 1))
only=
builds=()
fail() { echo "scripts/bench.sh: $*" >&2; exit 1; }
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds|--core|--only) [ $# -ge 2 ] || fail "$1 needs a value (see --help)" ;;&
    --rounds) rounds=$2; shift 2 ;;
    --core) core=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) fail "unknown option $1 (see --help)" ;;
    *) builds+=("$1"); shift ;;
  esac
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || fail "--rounds takes a whole number of rounds, one or more, not '$rounds'"
[[ "$core" =~ ^[0-9]+$ ]] || fail "--core takes the number of a processor core, not '$core'"
case "$only" in ''|engine|instructions) ;; *) fail "--only takes engine or instructions, not '$only'" ;; esac
if [ ${#builds[@]} -eq 0 ]; then
  ./scripts/install-deps.sh
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAWRILL_TESTS=OFF -DSAWRILL_BENCH=ON >/dev/null
  cmake --build build/release --target sawrill_engine1d_bench sawrill_window_bench sawrill_kept_repair_bench
  builds=(build/release)
fi
# Every build given must have what is measured, or there is nothing to
# compare it by: said before anything runs.
for b in "${builds[@]}"; do
  [ -d "$b" ] || fail "$b: no such build folder"
  needed=()
  [ "$only" != instructions ] && needed+=(sawrill_engine1d_bench)
  [ "$only" != engine ] && needed+=(sawrill_window_bench)
  for exe in "${needed[@]}"; do
    [ -x "$b/bench/$exe" ] ||
      fail "$b has no bench/$exe, so it has nothing to compare: build it in Release with -DSAWRILL_BENCH=ON (as ./run.sh does)"
  done
done
if [ "$only" != engine ] && ! command -v valgrind >/dev/null; then
  fail "valgrind is needed for the instruction counts (scripts/install-deps.sh installs it)"
fi
if [ "$only" != engine ] && ! command -v strace >/dev/null; then
  fail "strace is needed for the system call counts (scripts/install-deps.sh installs it)"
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
    taskset -c "$core" "$exe" >"$work/round" || fail "${builds[$i]}: sawrill_engine1d_bench failed in round $((r + 1))"
    [ -s "$work/round" ] || fail "${builds[$i]}: sawrill_engine1d_bench ran no order in round $((r + 1))"
    awk -v b="$i" -v r="$r" '{print b, r, $1, $2, $3}' "$work/round" >>"$work/engine1d"
  done
done
if [ -s "$work/engine1d" ]; then
  for ((i = 0; i < ${#builds[@]}; ++i)); do echo "$i ${builds[$i]}"; done >"$work/names"
  # Per build: the seconds in each round of the orders every build ran in
  # every round, their median and quartiles, and the median and quartiles
  # of each round's ratio to build 0. An order that only some builds ran,
  # or that a build skipped in a round, is named and left out: a sum over
  # other orders, in one round or one build, compares nothing.
  awk '
    function sorted(a, n,   i, j, t) {
      for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
    }
    function q(a, n, p,   x, lo) { x = 1 + p * (n - 1); lo = int(x); return lo >= n ? a[n] : a[lo] + (x - lo) * (a[lo + 1] - a[lo]) }
    # A build folder may hold a blank: its name is the rest of the line.
    FNR == NR { name[$1] = substr($0, length($1) + 2); next }
    {
      if (!(($1 " " $2 " " $3) in spent)) ++runs[$3]
      spent[$1 " " $2 " " $3] += $4; builds[$1] = 1; roundsSeen[$2] = 1
      if (!(($3) in digest)) digest[$3] = $5; else if (digest[$3] != $5) differs[$3] = 1
      if (!(($1 " " $3) in ran)) { ran[$1 " " $3] = 1; ++runBy[$3] }
      if (!(($3) in orders)) { orders[$3] = 1; order[++no] = $3 }
    }
    END {
      nb = 0; for (b in builds) ++nb
      nr = 0; for (r in roundsSeen) ++nr
      common = 0
      for (k = 1; k <= no; ++k) if (runs[order[k]] == nb * nr) { both[order[k]] = 1; ++common }
      for (k in spent) { split(k, f, " "); if (f[3] in both) total[f[1] " " f[2]] += spent[k] }
      for (k = 1; k <= no; ++k) {
        o = order[k]
        if (o in both) continue
        by = ""
        if (runBy[o] < nb) {
          for (b = 0; b in builds; ++b) if ((b " " o) in ran) by = by (by == "" ? "" : ", ") name[b]
          print "left out, run by " by " only: " o
          continue
        }
        for (b = 0; b in builds; ++b) {
          skipped = ""
          for (r = 0; r < nr; ++r) if (!((b " " r " " o) in spent)) skipped = skipped (skipped == "" ? "" : ", ") (r + 1)
          if (skipped != "") by = by (by == "" ? "" : "; ") name[b] (index(skipped, ",") ? " in rounds " : " in round ") skipped
        }
        print "left out, not run in every round (skipped by " by "): " o
      }
      if (common == 0) { print "no order that every build ran in every round: nothing to compare"; exit 2 }
      printf "%-50s %9s %9s %9s %11s %15s %7s\n", "build (" common " orders every build ran)", "median", "q1", "q3", "ratio", "ratio q1-q3", "slower"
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
      for (k = 1; k <= no; ++k) {
        o = order[k]
        if (!(o in differs)) continue
        print (runBy[o] > 1 ? "plans differ between builds or rounds: " : "plans differ between rounds: ") o; bad = 1
      }
      if (bad) exit 1
      left = common < no ? " (of the " common " orders every build ran)" : ""
      if (nb > 1) print "plans: the same in every build and round" left
      else print "plans: one build, nothing to compare them with (its rounds made the same)"
    }' "$work/names" "$work/engine1d" || {
    [ $? -eq 2 ] && fail "the builds ran no order in common (above)"
    fail "the plans cannot be called the same (above)"
  }
fi
fi
[ "$only" = engine ] && exit 0

# The table of counts read from stdin ("case stretch build count" a line):
# each case and stretch a row, each build a column (divided by $1), and each
# further build's ratio to the first; what only some builds count is named
# below it.
compare_counts() {
  awk -v scale="$1" '
  FNR == NR { name[$1] = substr($0, length($1) + 2); builds[$1] = 1; next }
  { key = $1; for (f = 2; f < NF - 1; ++f) key = key " " $f; if (!(key in seen)) { order[++n] = key; seen[key] = 1 } c[key " " $(NF - 1)] = $NF; ++countedBy[key] }
  END {
    nb = 0; for (b in builds) ++nb
    # Each further build against the first, where both read a count.
    width = 16; for (k = 1; k <= n; ++k) if (length(order[k]) > width) width = length(order[k])
    printf "%-" width "s", "case and stretch"
    for (b = 0; b in builds; ++b) printf " %12s", "build " b
    for (b = 1; b in builds; ++b) printf " %8s", "0 / " b
    printf "\n"
    for (k = 1; k <= n; ++k) {
      printf "%-" width "s", order[k]
      for (b = 0; b in builds; ++b)
        if ((order[k] " " b) in c && c[order[k] " " b] != "-") printf " %12" (scale == 1 ? "d" : ".1f"), c[order[k] " " b] / scale; else printf " %12s", "-"
      for (b = 1; b in builds; ++b)
        if ((order[k] " 0") in c && (order[k] " " b) in c && c[order[k] " 0"] != "-" && c[order[k] " " b] != "-" &&
            c[order[k] " " b] > 0)
          printf " %8.3f", c[order[k] " 0"] / c[order[k] " " b]
        else
          printf " %8s", "-"
      printf "\n"
    }
    for (b = 0; b in builds; ++b) printf "build %d: %s\n", b, name[b]
    # A case one build has and another has not (an older bench) is no fault,
    # but it compares with nothing there.
    for (k = 1; k <= n; ++k) {
      if (countedBy[order[k]] == nb) continue
      by = ""
      for (b = 0; b in builds; ++b) if ((order[k] " " b) in c) by = by (by == "" ? "" : ", ") "build " b
      print "counted by " by " only: " order[k]
    }
  }' <(for ((i = 0; i < ${#builds[@]}; ++i)); do echo "$i ${builds[$i]}"; done) -
}

# --- instructions -----------------------------------------------------------
# Each case in a valgrind of its own; every dump is named after the stretch
# it counts (the window bench's Stretch and load_first_stretch, the kept
# repair bench's kept_repair_start).
echo
echo "== Instructions under callgrind, millions"
filter='^window/(accept_sheets:[0-9]+/stock_rows:[0-9]+|load_results_pieces:20000)/'
# A dump's count: its summary, or where that does not read as a count (an
# older bench's summary wrapped below zero, past 2^63) the sum of its
# costs, its totals; a dash when neither reads.
dump_count() {
  awk '$1 == "summary:" && $2 ~ /^[0-9]+$/ && $2 + 0 < 2^63 { summary = $2 }
       $1 == "totals:" && $2 ~ /^[0-9]+$/ && $2 + 0 < 2^63 { totals = $2 }
       END { print (summary != "" ? summary : (totals != "" ? totals : "-")) }' "$1"
}
for ((i = 0; i < ${#builds[@]}; ++i)); do
  dir=$(realpath "${builds[$i]}")/bench
  QT_QPA_PLATFORM=offscreen "$dir/sawrill_window_bench" --benchmark_list_tests --benchmark_filter="$filter" 2>/dev/null |
    sed 's/^/window /' >"$work/cases.$i" || true
  [ -s "$work/cases.$i" ] || { echo "${builds[$i]}: its window bench has none of the cases counted here" >&2; touch "$work/failed"; }
  # An older build has no kept repair bench: its row is a dash, named
  # below the table. One that is there and lists nothing is a fault.
  if [ -e "$dir/sawrill_kept_repair_bench" ]; then
    n=$(wc -l <"$work/cases.$i")
    "$dir/sawrill_kept_repair_bench" --benchmark_list_tests 2>/dev/null | sed 's/^/kept_repair /' >>"$work/cases.$i" || true
    [ "$(wc -l <"$work/cases.$i")" -gt "$n" ] ||
      { echo "${builds[$i]}: its kept repair bench lists no case" >&2; touch "$work/failed"; }
  fi
  rm -f "$work/dumped" "$work/read"
  while read -r which bench; do
      out="$work/cg.$i"
      # The kept repair bench has one case: its rows are its stretches.
      label=${bench%%/iterations:*}
      [ "$which" = window ] || label=
      rm -rf "$out" && mkdir -p "$out"
      (cd "$out" && QT_QPA_PLATFORM=offscreen valgrind -q --tool=callgrind --instr-atstart=no --collect-atstart=no \
        "$dir/sawrill_${which}_bench" --benchmark_filter="^$bench\$" </dev/null >"$out/said" 2>"$out/log") ||
        { echo "$bench failed in ${builds[$i]}:" >&2; tail -5 "$out/log" >&2; touch "$work/failed"; continue; }
      # A case that ends in an error of its own still exits 0, and may
      # have dumped counts of something else than what it measures.
      if grep -q 'ERROR OCCURRED' "$out/said"; then
        echo "$bench failed in ${builds[$i]}:" >&2; grep 'ERROR OCCURRED' "$out/said" >&2; touch "$work/failed"; continue
      fi
      for f in "$out"/callgrind.out.*; do
        [ -e "$f" ] || continue
        stretch=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
        # The program's own end is dumped too, as no stretch of ours.
        if [ -n "$stretch" ]; then echo "${label:+$label }$stretch $i $(dump_count "$f")"; fi
      done >"$work/case"
      # A case that runs but dumps no stretch measured nothing: a bench
      # built without valgrind's header lists its cases all the same.
      if [ ! -s "$work/case" ]; then
        echo "${bench%%/iterations:*} counted nothing in ${builds[$i]}: its ${which/_/ } bench dumped no stretch" \
          "(built without valgrind's callgrind.h?)" >&2
        touch "$work/failed"
        continue
      fi
      touch "$work/dumped"
      # The kept repair bench runs rounds and dumps its stretch once a
      # round: its count is their median, of those that read (the lower
      # middle, so a count of instructions stays whole); a dash where none
      # reads. (The window bench's cases run once.)
      [ "$which" = window ] || { awk '{ k = $1; for (f = 2; f < NF; ++f) k = k " " $f
             if (!(k in n)) { n[k] = 0; order[++no] = k }
             if ($NF != "-") v[k, ++n[k]] = $NF }
           END { for (o = 1; o <= no; ++o) {
                   k = order[o]; m = n[k]
                   for (a = 2; a <= m; ++a) { t = v[k, a]; for (b = a - 1; b >= 1 && v[k, b] + 0 > t + 0; --b) v[k, b + 1] = v[k, b]; v[k, b + 1] = t }
                   print k, (m ? v[k, int((m + 1) / 2)] : "-") } }' "$work/case" >"$work/median" && mv "$work/median" "$work/case"; }
      # Nor did one whose every stretch is of no instruction or gives no
      # count that reads: a 0 is no reading, a dash no count. Its row is
      # shown all the same, with what it gave.
      if awk '$NF != "-" && $NF > 0 { read = 1 } END { exit !read }' "$work/case"; then
        touch "$work/read"
      else
        echo "${bench%%/iterations:*} counted nothing in ${builds[$i]}: none of its stretches gives a count" \
          "above 0 that reads" >&2
        touch "$work/failed"
      fi
      # Showing a sheet is the load's command and the painting after it.
      awk '{ print }
             $2 == "load_command" || $2 == "load_painted" {
               k = $1 " " $3; ++parts[k]; if ($4 == "-") unread[k] = 1; else shown[k] += $4 }
             END { for (k in parts) if (parts[k] == 2) { split(k, f, " "); print f[1], "load_shown", f[2], (k in unread) ? "-" : shown[k] } }' \
        "$work/case"
  done <"$work/cases.$i"
  # A dash now and then is an older bench's; a build of dashes and zeros
  # only would pass with nothing compared.
  if [ -e "$work/dumped" ] && [ ! -e "$work/read" ]; then
    echo "${builds[$i]}: none of its dumps gives a count that reads above 0 (of no instruction, or summary and totals both unreadable)" >&2
    touch "$work/failed"
  fi
done | compare_counts 1e6

# --- system calls -----------------------------------------------------------
echo
echo "== System calls under strace, the memory allocator's and lock waits left out"
calls_filter='^window/file_commands/'
# Each stretch's calls in one thread's trace: those between its marks.
count_calls() {
  awk '/"\/sawrill-bench-mark\/[^"]*\/begins"/ { match($0, /\/sawrill-bench-mark\/[^\/"]*\//)
         name = substr($0, RSTART + 20, RLENGTH - 21); open = 1; n = 0; next }
       /"\/sawrill-bench-mark\/[^"]*\/ends"/ { if (open) print name, n; open = 0; next }
       /^(---|\+\+\+)/ || /^(brk|mmap|munmap|mprotect|madvise|mremap|futex)\(/ { next }
       open { ++n }' "$1"
}
for ((i = 0; i < ${#builds[@]}; ++i)); do
  dir=$(realpath "${builds[$i]}")/bench
  # A build from before the count lists no such case: its rows are dashes.
  QT_QPA_PLATFORM=offscreen "$dir/sawrill_window_bench" --benchmark_list_tests --benchmark_filter="$calls_filter" \
    2>/dev/null >"$work/calls.$i" || true
  while read -r bench; do
    out="$work/st.$i"
    label=${bench%%/iterations:*}
    rm -rf "$out" && mkdir -p "$out"
    (cd "$out" && QT_QPA_PLATFORM=offscreen strace -ff -o "$out/trace" \
      "$dir/sawrill_window_bench" --benchmark_filter="^$bench\$" </dev/null >"$out/said" 2>"$out/log") ||
      { echo "$bench failed in ${builds[$i]}:" >&2; tail -5 "$out/log" >&2; touch "$work/failed"; continue; }
    if grep -q 'ERROR OCCURRED' "$out/said"; then
      echo "$bench failed in ${builds[$i]}:" >&2; grep 'ERROR OCCURRED' "$out/said" >&2; touch "$work/failed"; continue
    fi
    for f in "$out"/trace.*; do if [ -e "$f" ]; then count_calls "$f"; fi; done | sed "s|^|$label |; s| \([0-9]*\)\$| $i \1|" >"$work/case"
    if [ ! -s "$work/case" ]; then
      echo "$label counted no system call in ${builds[$i]}: its window bench marks no stretch" >&2
      touch "$work/failed"
      continue
    fi
    cat "$work/case"
  done <"$work/calls.$i"
done >"$work/calls"
if [ -s "$work/calls" ]; then
  compare_counts 1 <"$work/calls"
else
  echo "no build counts the system calls of its commands (each older than the count)"
fi
# A case that failed, or a build with none of the cases, leaves its counts
# out of the table above: the comparison is not whole.
[ ! -e "$work/failed" ] || fail "some counts are missing (above)"
