#!/usr/bin/env bash
# Checks that every tracked C++ source is formatted as .clang-format says; lists the files that
# are not and fails. Fix them with: clang-format -i <file>...
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files -- '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp' '*.hxx')
if [ ${#sources[@]} -eq 0 ]; then
  exit 0
fi
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check-format: the files above differ from .clang-format" >&2
  exit 1
fi
echo "check-format: ${#sources[@]} files formatted"
