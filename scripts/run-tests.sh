#!/usr/bin/env bash
# Runs every test of a build folder headless: no display, no sound card, a throw-away per-user folder.
set -euo pipefail
build=${1:-build}
shift || true

export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
xdg=$(mktemp -d)
trap 'rm -rf "$xdg"' EXIT
export XDG_DATA_HOME="$xdg"
# intercept_tls_get_addr=0: the sanitizer runtime's hook on the C library's dynamic TLS lookup takes some
# blocks of this glibc for an older layout and reads past them, which ends the leak check at exit in
# "Tracer caught signal 11" now and then.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/scripts/lsan.supp}

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
