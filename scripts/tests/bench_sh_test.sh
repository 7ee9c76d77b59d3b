#!/usr/bin/env bash
# scripts/bench.sh on fake build folders, whose benches are small shell
# scripts printing what the real ones print, and a fake valgrind that runs
# the program as it is: what the script compares, names and refuses,
# without a build or a minute of measuring. Run it by hand from anywhere:
#
#   scripts/tests/bench_sh_test.sh
#
# It prints one line per case and ends with "N passed, M failed"; its exit
# status is that of the cases.
set -uo pipefail
bench=$(cd "$(dirname "$0")/.." && pwd)/bench.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0

# A fake valgrind: the options go, the program runs in the folder it is
# started in, as under callgrind.
mkdir -p "$work/path"
cat >"$work/path/valgrind" <<'SH'
#!/usr/bin/env bash
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do shift; done
exec "$@"
SH
chmod +x "$work/path/valgrind"
# A fake strace: the options go, the program runs with FAKE_TRACE naming
# the traces' prefix (-o), and writes its threads' traces itself.
cat >"$work/path/strace" <<'SH'
#!/usr/bin/env bash
while [ $# -gt 0 ] && [ "${1#-}" != "$1" ]; do
  [ "$1" = -o ] && { export FAKE_TRACE=$2; shift; }
  shift
done
exec "$@"
SH
chmod +x "$work/path/strace"
export PATH="$work/path:$PATH"

# A build folder named $1 whose engine bench prints each "name seconds
# digest" of $2 (one order a line) every time it is run.
engineBuild() {
  mkdir -p "$work/$1/bench"
  printf '%s\n' "$2" >"$work/$1/orders"
  printf '#!/usr/bin/env bash\ncat "%s"\n' "$work/$1/orders" >"$work/$1/bench/sawrill_engine1d_bench"
  chmod +x "$work/$1/bench/sawrill_engine1d_bench"
}

# The same, but its bench's second run skips the order named $3.
engineBuildSkipping() {
  engineBuild "$1" "$2"
  cat >"$work/$1/bench/sawrill_engine1d_bench" <<SH
#!/usr/bin/env bash
runs=\$((\$(cat "$work/$1/runs" 2>/dev/null || echo 0) + 1))
echo "\$runs" >"$work/$1/runs"
if [ "\$runs" -eq 2 ]; then grep -v "^$3 " "$work/$1/orders"; else cat "$work/$1/orders"; fi
SH
}

# A build folder named $1 whose window bench lists the cases of $2 (one
# "case stretch:count ..." a line) and, run for one of them, dumps each
# stretch as callgrind does: a file of its own with the stretch's name and
# its summary, besides the program's own end; under the fake strace, it
# writes its thread's trace as strace does: each stretch's marks around as
# many calls as its count, besides the allocator's, a lock wait and a
# signal, and another thread's calls in a trace of their own.
windowBuild() {
  mkdir -p "$work/$1/bench"
  printf '%s\n' "$2" >"$work/$1/cases"
  cat >"$work/$1/bench/sawrill_window_bench" <<SH
#!/usr/bin/env bash
cases="$work/$1/cases"
if [ "\$1" = --benchmark_list_tests ]; then
  awk '{ print \$1 "/iterations:1/manual_time" }' "\$cases" | grep -E "\${2#--benchmark_filter=}"
  exit 0
fi
wanted=\${1#--benchmark_filter=^}
wanted=\${wanted%\\\$}
n=0
while read -r name stretches; do
  [ "\$name/iterations:1/manual_time" = "\$wanted" ] || continue
  for s in \$stretches; do
    n=\$((n + 1))
    [ "\$s" = - ] && continue
    printf 'version: 1\ncreator: callgrind-3.19.0\ndesc: Trigger: Client Request: %s\nevents: Ir\nsummary: %s\n' \\
      "\${s%%:*}" "\${s#*:}" >"callgrind.out.\$\$.\$n"
    [ -n "\${FAKE_TRACE:-}" ] || continue
    {
      printf 'faccessat2(AT_FDCWD, "/sawrill-bench-mark/%s/begins", F_OK) = -1 ENOENT (No such file or directory)\n' "\${s%%:*}"
      echo 'brk(NULL)                               = 0x55d0c4a1e000'
      for ((k = 0; k < \${s#*:}; ++k)); do echo 'openat(AT_FDCWD, "stock2d.xml", O_RDONLY|O_CLOEXEC) = 14'; done
      echo 'futex(0x7f3c2c000b70, FUTEX_WAKE_PRIVATE, 1) = 0'
      echo '--- SIGCHLD {si_signo=SIGCHLD, si_code=CLD_EXITED} ---'
      printf 'faccessat2(AT_FDCWD, "/sawrill-bench-mark/%s/ends", F_OK) = -1 ENOENT (No such file or directory)\n' "\${s%%:*}"
    } >>"\$FAKE_TRACE.\$\$"
    echo 'poll([{fd=3, events=POLLIN}], 1, -1)    = 1' >>"\$FAKE_TRACE.1"
  done
done <"\$cases"
printf 'version: 1\ndesc: Trigger: Program termination\nevents: Ir\nsummary: 5\n' >"callgrind.out.\$\$"
SH
  chmod +x "$work/$1/bench/sawrill_window_bench"
}

# Gives build $1 a kept repair bench of one case, which dumps
# kept_repair_start once a round with each count of $2 ("-" dumps nothing
# that round) and, given $3, then reports that error as the real one does.
keptBench() {
  cat >"$work/$1/bench/sawrill_kept_repair_bench" <<SH
#!/usr/bin/env bash
if [ "\$1" = --benchmark_list_tests ]; then echo BM_StartOverStaleRecords/iterations:3/process_time; exit 0; fi
n=0
for c in $2; do
  n=\$((n + 1))
  [ "\$c" = - ] && continue
  printf 'version: 1\ndesc: Trigger: Client Request: kept_repair_start\nevents: Ir\nsummary: %s\n' "\$c" >"callgrind.out.\$\$.\$n"
done
printf 'version: 1\ndesc: Trigger: Program termination\nevents: Ir\nsummary: 5\n' >"callgrind.out.\$\$"
${3:+echo "BM_StartOverStaleRecords/iterations:3/process_time ERROR OCCURRED: '$3'"}
SH
  chmod +x "$work/$1/bench/sawrill_kept_repair_bench"
}

# Runs bench.sh with the rest of the arguments; $1 is the case's name.
run() {
  name=$1
  shift
  "$bench" "$@" >"$work/out" 2>&1
  status=$?
}

check() {
  local what=$1 ok=$2
  if [ "$ok" = 1 ]; then
    passed=$((passed + 1)); echo "ok   $name: $what"
  else
    failed=$((failed + 1)); echo "FAIL $name: $what"; sed 's/^/     | /' "$work/out"
  fi
}
says() { grep -qF -- "$1" "$work/out" && echo 1 || echo 0; }
saysNot() { grep -qF -- "$1" "$work/out" && echo 0 || echo 1; }
exits() { [ "$status" -eq "$1" ] && echo 1 || echo 0; }
fails() { [ "$status" -ne 0 ] && echo 1 || echo 0; }

# --- the linear engine ------------------------------------------------------

engineBuild old 'a 1.000000 00000000000000aa
b 3.000000 00000000000000bb'
engineBuild new 'a 1.000000 00000000000000aa
b 3.000000 00000000000000bb
c 6.000000 00000000000000cc'
engineBuild otherplans 'a 1.000000 00000000000000aa
b 3.000000 0000000000000bad'
engineBuild elsewhere 'x 1.000000 0000000000000011'

run "same orders" --only engine --rounds 3 "$work/old" "$work/old"
check "passes" "$(exits 0)"
check "calls the plans the same" "$(says 'plans: the same in every build and round')"

# The newer bench has an order the older one lacks: the two compare over
# what both ran (a ratio of 1, not 10 / 4), and the third order is named.
run "an order only one build ran" --only engine --rounds 3 "$work/new" "$work/old"
check "passes" "$(exits 0)"
check "names the order only one ran" "$(says "left out, run by $work/new only: c")"
check "takes the ratio over what both ran" \
  "$(grep -q "^$work/old  *4\.000  *4\.000  *4\.000  *1\.000 " "$work/out" && echo 1 || echo 0)"
check "the same plans over what both ran" "$(says 'plans: the same in every build and round (of the 2 orders every build ran)')"
check "no order called missing" "$(saysNot 'not run by')"

# The second build skipped an order in its second round: a sum that lacks
# it in one round is not compared with one that has it. Both compare over
# the orders they ran in every round, and the skipped one is named.
engineBuildSkipping skipping 'a 1.000000 00000000000000aa
b 3.000000 00000000000000bb
c 6.000000 00000000000000cc' c
run "an order a round skipped" --only engine --rounds 3 "$work/new" "$work/skipping"
check "passes" "$(exits 0)"
check "names the order and the round" "$(says "left out, not run in every round (skipped by $work/skipping in round 2): c")"
check "takes the ratio over what every round ran" \
  "$(grep -q "^$work/skipping  *4\.000  *4\.000  *4\.000  *1\.000 " "$work/out" && echo 1 || echo 0)"

engineBuild "old copy" 'a 1.000000 00000000000000aa
b 3.000000 00000000000000bb'
run "a blank in a build's folder" --only engine --rounds 2 "$work/old" "$work/old copy"
check "passes" "$(exits 0)"
check "the whole name in the table" "$(grep -q "^$work/old copy  *4\.000 " "$work/out" && echo 1 || echo 0)"

run "plans differ" --only engine --rounds 2 "$work/old" "$work/otherplans"
check "fails" "$(fails)"
check "names the order" "$(says 'plans differ between builds or rounds: b')"
check "calls nothing the same" "$(saysNot 'plans: the same')"

run "no order in common" --only engine --rounds 2 "$work/old" "$work/elsewhere"
check "fails" "$(fails)"
check "says so" "$(says 'no order that every build ran')"

# --- instructions -----------------------------------------------------------

windowBuild wold 'window/accept_sheets:200/stock_rows:2000 accept:3000000 undo:1000000
window/load_results_pieces:20000 load_command:1500000000 load_painted:500000000'
windowBuild wnew 'window/accept_sheets:200/stock_rows:2000 accept:1500000 undo:1000000
window/accept_sheets:200/stock_rows:2000/history_rows:50000 accept:9000000
window/load_results_pieces:20000 load_command:1000000000 load_painted:500000000'
# Lists its cases and dumps nothing: a bench built without callgrind.h.
windowBuild wnothing 'window/accept_sheets:200/stock_rows:2000 -
window/load_results_pieces:20000 -'
windowBuild wnone 'window/start/stock_rows:10000 start:1'
# Dumps whose summaries wrapped below zero and that give no totals: one of
# them, or all.
windowBuild wonedash 'window/accept_sheets:200/stock_rows:2000 accept:-5 undo:1000000
window/load_results_pieces:20000 load_command:1500000000 load_painted:500000000'
windowBuild wunread 'window/accept_sheets:200/stock_rows:2000 accept:-5 undo:-7
window/load_results_pieces:20000 load_command:-1 load_painted:-2'
# Dumps of no instruction (callgrind's instrumentation never switched on),
# or of none and unreadable ones: in every case, or in one.
windowBuild wzero 'window/accept_sheets:200/stock_rows:2000 accept:0 undo:0
window/load_results_pieces:20000 load_command:0 load_painted:0'
windowBuild wzerodash 'window/accept_sheets:200/stock_rows:2000 accept:-5 undo:0
window/load_results_pieces:20000 load_command:0 load_painted:-1'
windowBuild wonezerodash 'window/accept_sheets:200/stock_rows:2000 accept:3000000 undo:1000000
window/load_results_pieces:20000 load_command:0 load_painted:-1'
windowBuild "w old copy" 'window/accept_sheets:200/stock_rows:2000 accept:3000000 undo:1000000
window/load_results_pieces:20000 load_command:1500000000 load_painted:500000000'

run "counts" --only instructions "$work/wold" "$work/wnew"
check "passes" "$(exits 0)"
check "the command and the painting together" \
  "$(grep -q '^window/load_results_pieces:20000 load_shown  *2000\.0  *1500\.0  *1\.333$' "$work/out" && echo 1 || echo 0)"
check "a ratio per stretch" \
  "$(grep -q '^window/accept_sheets:200/stock_rows:2000 accept  *3\.0  *1\.5  *2\.000$' "$work/out" && echo 1 || echo 0)"
check "names the case only one build has" \
  "$(says 'counted by build 1 only: window/accept_sheets:200/stock_rows:2000/history_rows:50000 accept')"

run "three builds" --only instructions "$work/wold" "$work/wnew" "$work/wold"
check "passes" "$(exits 0)"
check "each further build against the first" \
  "$(grep -q '^window/load_results_pieces:20000 load_command  *1500\.0  *1000\.0  *1500\.0  *1\.500  *1\.000$' "$work/out" && echo 1 || echo 0)"

run "a build that counts nothing" --only instructions "$work/wold" "$work/wnothing"
check "fails" "$(fails)"
check "says which case counted nothing" \
  "$(says "window/load_results_pieces:20000 counted nothing in $work/wnothing")"

run "a build with none of the cases" --only instructions "$work/wnone"
check "fails" "$(fails)"
check "says so" "$(says 'has none of the cases counted here')"

run "a dump that does not read" --only instructions "$work/wold" "$work/wonedash"
check "passes" "$(exits 0)"
check "a dash for it" \
  "$(grep -q '^window/accept_sheets:200/stock_rows:2000 accept  *3\.0  *-  *-$' "$work/out" && echo 1 || echo 0)"

run "a build none of whose dumps reads" --only instructions "$work/wold" "$work/wunread"
check "fails" "$(fails)"
check "says so" "$(says "$work/wunread: none of its dumps gives a count that reads")"

# A 0 is no reading and a dash no count: a case, or a build, that gives
# nothing else has measured nothing.
for b in wzero wzerodash; do
  run "a build whose dumps are of no instruction or do not read ($b)" --only instructions "$work/wold" "$work/$b"
  check "fails" "$(fails)"
  check "says which case counted nothing" \
    "$(says "window/accept_sheets:200/stock_rows:2000 counted nothing in $work/$b: none of its stretches")"
  check "says the build read nothing" "$(says "$work/$b: none of its dumps gives a count that reads")"
done
run "a case whose dumps are of no instruction or do not read" --only instructions "$work/wold" "$work/wonezerodash"
check "fails" "$(fails)"
check "says which case counted nothing" \
  "$(says "window/load_results_pieces:20000 counted nothing in $work/wonezerodash: none of its stretches")"
check "says nothing of the other case" "$(saysNot "window/accept_sheets:200/stock_rows:2000 counted nothing")"
check "the other case compared" \
  "$(grep -q '^window/accept_sheets:200/stock_rows:2000 accept  *3\.0  *3\.0  *1\.000$' "$work/out" && echo 1 || echo 0)"

run "a blank in a build's folder" --only instructions "$work/wold" "$work/w old copy"
check "passes" "$(exits 0)"
check "the whole name below the table" "$(says "build 1: $work/w old copy")"

# The start over stale records: the median of its rounds, against the
# first build; an older build without the bench is no fault.
for b in kold knew kzero kerror knothing; do
  windowBuild $b 'window/accept_sheets:200/stock_rows:2000 accept:3000000 undo:1000000'
done
keptBench kold '9000000 4000000 5000000'
keptBench knew '2000000 - 3000000'
keptBench kzero '0 0 0'
keptBench kerror '4000000 4000000 4000000' 'the start left or said something of a write that was whole'
keptBench knothing '- - -'
run "the start over stale records" --only instructions "$work/kold" "$work/knew"
check "passes" "$(exits 0)"
check "the median of the rounds that read, with its ratio" \
  "$(grep -q '^kept_repair_start  *5\.0  *2\.0  *2\.500$' "$work/out" && echo 1 || echo 0)"
check "names no count as one build's only" "$(saysNot 'counted by')"

run "a build without the kept repair bench" --only instructions "$work/kold" "$work/wold"
check "passes" "$(exits 0)"
check "a dash for it" "$(grep -q '^kept_repair_start  *5\.0  *-  *-$' "$work/out" && echo 1 || echo 0)"
check "names the count below the table" "$(says 'counted by build 0 only: kept_repair_start')"
check "the window's cases compared" \
  "$(grep -q '^window/accept_sheets:200/stock_rows:2000 accept  *3\.0  *3\.0  *1\.000$' "$work/out" && echo 1 || echo 0)"

for b in kzero knothing; do
  run "a kept repair bench that measured nothing ($b)" --only instructions "$work/kold" "$work/$b"
  check "fails" "$(fails)"
  check "says so" "$(says "BM_StartOverStaleRecords counted nothing in $work/$b")"
done

run "a kept repair bench that reports an error" --only instructions "$work/kold" "$work/kerror"
check "fails" "$(fails)"
check "says which and why" "$(says "failed in $work/kerror")"
check "shows no count of it" "$(grep -q '^kept_repair_start  *5\.0  *-  *-$' "$work/out" && echo 1 || echo 0)"

# --- system calls -----------------------------------------------------------

# Each build's file commands beside the cases the instructions count.
windowBuild cnew 'window/accept_sheets:200/stock_rows:2000 accept:3000000 undo:1000000
window/file_commands/sheets:200/stock_rows:2000 accept:300 undo_accept:250 close:400'
windowBuild cold 'window/accept_sheets:200/stock_rows:2000 accept:3000000 undo:1000000
window/file_commands/sheets:200/stock_rows:2000 accept:320 undo_accept:200 close:400'
# Lists the case and marks no stretch.
windowBuild cnomarks 'window/accept_sheets:200/stock_rows:2000 accept:3000000 undo:1000000
window/file_commands/sheets:200/stock_rows:2000 -'

run "system calls" --only instructions "$work/cnew" "$work/cold"
check "passes" "$(exits 0)"
check "each command's calls, without the allocator's, lock waits and signals, with its ratio" \
  "$(grep -q '^window/file_commands/sheets:200/stock_rows:2000 accept  *300  *320  *0\.938$' "$work/out" && echo 1 || echo 0)"
check "a ratio above 1 shows" \
  "$(grep -q '^window/file_commands/sheets:200/stock_rows:2000 undo_accept  *250  *200  *1\.250$' "$work/out" && echo 1 || echo 0)"
check "the instructions still counted" \
  "$(grep -q '^window/accept_sheets:200/stock_rows:2000 accept  *3\.0  *3\.0  *1\.000$' "$work/out" && echo 1 || echo 0)"

run "a build older than the count" --only instructions "$work/cnew" "$work/wold"
check "passes" "$(exits 0)"
check "a dash for it" \
  "$(grep -q '^window/file_commands/sheets:200/stock_rows:2000 close  *400  *-  *-$' "$work/out" && echo 1 || echo 0)"
check "names the count below the table" \
  "$(says 'counted by build 0 only: window/file_commands/sheets:200/stock_rows:2000 close')"

run "a bench that marks no stretch" --only instructions "$work/cnew" "$work/cnomarks"
check "fails" "$(fails)"
check "says which" \
  "$(says "window/file_commands/sheets:200/stock_rows:2000 counted no system call in $work/cnomarks")"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
