#!/usr/bin/env bash
# Builds the test programs whose code runs work on threads of its own with
# ThreadSanitizer (gcc's, in build/tsan) and runs their tests, each in a
# process of its own (MORVEK_TSAN_PARALLEL at a time, 3 by default).
# Installs what is missing first; safe to run again. Not part of CI: a run
# takes longer than CI may.
#
#   scripts/tsan.sh [program...]
#
# Programs are named without their "test_" prefix (platform, exchange, ...);
# without names every program below runs. The output of each test with a
# report or a failure is kept in build/tsan/logs/test_<program>/. Exits
# non-zero when ThreadSanitizer reported anything or a test failed.
#
# The programs and the threads their code starts:
#   platform   the worker threads themselves (RunAll, RunRanges), the page
#              warmer, the block pool's and the large tables' warmed memory,
#              a large file read in pieces (readFromStart) and the thread
#              that frees a large file a save replaced
#   exchange   the exports: the section collect, corner, shift, contour
#              chainer, the CF2 extents and the writers' pieces
#   document   the open of a large file in pieces, the save that frees the
#              file it replaces, the imports (a DXF import maps the block
#              pool's chunks ahead on the page warmer's thread)
#   section, edit, view, command
#              a die large enough has the block pool's chunks and the large
#              tables mapped on the page warmer's thread, and the view its
#              figure records; a large layer's outline index is boxed by
#              ranges on the worker threads
#   dlg, app   the standards installer's download thread, and the program
#              as a whole (exports, opens, imports, views)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/tsan"

available=(platform exchange document section edit view command dlg app)
for arg in "$@"; do
  case "$arg" in
    -h|--help) sed -n '2,/^[^#]/{/^#/p}' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "tsan.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
. "$root/scripts/names.sh"
pick_names tsan.sh test_ program "${available[@]}" -- "$@"

# What building and testing need, then gcc's ThreadSanitizer runtime.
"$root/scripts/setup.sh"
if ! dpkg-query -W -f='${Status}' libtsan2 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: libtsan2"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends libtsan2
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVEK_TSAN=ON -DMORVEK_WERROR=ON \
  -DMORVEK_BENCH=OFF >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("test_$n"); done
cmake --build "$build" -j "${MORVEK_JOBS:-3}" --target "${targets[@]}"

runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/config" HOME_FOR_TESTS="$runtime"
export QT_QPA_PLATFORM=offscreen
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
# Every report is printed (a test goes on after one); the exit code says
# whether there was any. A test server that Qt starts (QProcess) forks the
# test's process, threads and all, and the child may start a thread of its
# own before its exec: the sanitizer would end such a child at once.
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp:print_suppressions=0:halt_on_error=0:exitcode=66:second_deadlock_stack=1:history_size=4:die_after_fork=0"

# Each test runs in a process of its own, as CTest runs them: Qt starts a
# child process (QProcess) by a clone that shares the parent's memory until
# the child's exec, which ThreadSanitizer does not follow, and whatever ran
# in that process afterwards is reported wrongly. A test that starts no
# process is reported truly, and the others' reports stay out of it.
run_test() {
  local program="$1" name="$2" logs="$3"
  local log="$logs/${name//\//_}.log" code=0
  (cd "$build" && "$build/bin/$program" --gtest_filter="$name" --gtest_brief=1) >"$log" 2>&1 || code=$?
  if grep -q '^WARNING: ThreadSanitizer' "$log"; then
    echo "REPORTED $name"
  elif [ "$code" -ne 0 ]; then
    echo "FAILED $name"
  else
    rm -f "$log"
  fi
}
export -f run_test
export build

status=0
results=()
for n in "${names[@]}"; do
  program="test_$n"
  logs="$build/logs/$program"
  rm -rf "$logs"
  mkdir -p "$logs"
  # The tests' full names, parameterised ones included.
  "$build/bin/$program" --gtest_list_tests | sed 's/ *#.*//' | awk '
    /^[^ ]/ { suite = $1; next }
    /^  [^ ]/ { sub(/^  /, ""); print suite $0 }' >"$logs/tests.txt"
  count="$(wc -l <"$logs/tests.txt")"
  echo "== $program: $count tests, ${MORVEK_TSAN_PARALLEL:-3} at a time (logs of those with findings: $logs)"
  tr '\n' '\0' <"$logs/tests.txt" |
    xargs -0 -P "${MORVEK_TSAN_PARALLEL:-3}" -I{} bash -c 'run_test "$1" "$2" "$3"' _ "$program" {} "$logs" \
    >"$logs/findings.txt"
  reported="$(grep -c '^REPORTED' "$logs/findings.txt" || true)"
  failed="$(grep -c '^FAILED' "$logs/findings.txt" || true)"
  if [ "$reported" -eq 0 ] && [ "$failed" -eq 0 ]; then
    results+=("$program: clean, $count tests")
  else
    results+=("$program: $reported tests with ThreadSanitizer reports, $failed failed, of $count (see $logs/findings.txt)")
    status=1
  fi
done

echo
printf '%s\n' "${results[@]}"
exit "$status"
