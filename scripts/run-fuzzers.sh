#!/usr/bin/env bash
# Runs every libFuzzer target of a build folder (listed in its fuzzers.txt) for a bounded time,
# starting from its seeds (those its seed program writes and those kept in fuzz/corpus/<name>/) and
# from the corpus earlier runs on this machine found, which is kept between runs in the user's cache
# folder (VELMORA_FUZZ_CORPORA names another). As many targets run at once as there are cores
# (FUZZ_JOBS sets another number), each for the whole time on a core of its own. A crash, a sanitizer
# report, a leak or a timeout fails the run; the input is kept in <build>/fuzz-artifacts/.
set -euo pipefail
build=${1:-build-asan}
seconds=${2:-60}
root=$(pwd)
corpora=${VELMORA_FUZZ_CORPORA:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-fuzz-corpora}
jobs=${FUZZ_JOBS:-$(nproc)}

# intercept_tls_get_addr=0 keeps the leak check at exit from crashing (see scripts/run-tests.sh).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}

logs="$build/fuzz-logs"
mkdir -p "$build/fuzz-artifacts" "$logs"

# One target: its seeds, then the run. The options are words of their own.
fuzz_one() {
  local name=$1
  shift
  # New inputs go to the kept corpus; the seeds are read from a folder of their own each run.
  local corpus="$corpora/$name" seeds="$build/fuzz-seeds/$name"
  rm -rf "$seeds"
  mkdir -p "$corpus" "$seeds"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -r "fuzz/corpus/$name/." "$seeds/"
  fi
  if [ -x "$build/bin/${name}_seeds" ]; then
    "$build/bin/${name}_seeds" "$seeds"
  fi
  echo "run-fuzzers: $name for ${seconds}s on $(ls "$seeds" | wc -l) seeds and $(ls "$corpus" | wc -l) kept inputs"
  "$build/bin/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$corpus" "$seeds"
}

# Each line: a target's name, then options of its own.
names=()
pids=()
while read -r name options; do
  [ -n "$name" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  # shellcheck disable=SC2086 # the options are words of their own
  fuzz_one "$name" ${options} < /dev/null > "$logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done < "$build/fuzzers.txt"

status=0
for i in "${!names[@]}"; do
  if wait "${pids[$i]}"; then
    result=passed
  else
    result=FAILED
    status=1
  fi
  cat "$logs/${names[$i]}.log"
  echo "run-fuzzers: ${names[$i]} $result"
done
exit $status
