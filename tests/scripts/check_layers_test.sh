#!/usr/bin/env bash
# The layer check against planted includes: each case plants its files in a throw-away repository
# holding the check and a minimal tree, runs it, and expects it to pass or to fail naming every
# planted file. Usage: check_layers_test.sh <source folder>
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
git init -q .
mkdir -p scripts
cp "$source_dir/scripts/check-layers.sh" scripts/
plant() { mkdir -p "$(dirname "$1")" && printf '%b' "$2" >"$1"; }
plant platform/include/plat/types.h '#pragma once\n'
plant vantoru/include/vantoru/engine.h '#pragma once\n#include "plat/types.h"\n'
plant vantoru/src/graphics/sprite.cpp '#include "vantoru/engine.h"\n#include "d3d/device.h"\n'
plant vantoru/src/d3d/device.h '#pragma once\n'
plant sonvexu/include/sonvexu/audio.h '#pragma once\n#include <plat/types.h>\n'
plant sonvexu/src/core/registry.cpp '#include "sonvexu/audio.h"\n#include "core/registry.h"\n'
plant sonvexu/src/core/registry.h '#pragma once\n'
plant velmora/app/file.h '#pragma once\n#include <string>\n#include "vantoru/engine.h"\n'
plant velmora/model/game_data.h '#pragma once\n#include "app/file.h"\n'
plant velmora/scene/menu.h '#pragma once\n#include "model/game_data.h"\n'
plant velmora/game/main.cpp '#include "scene/menu.h"\n#include "sonvexu/audio.h"\n'
plant tests/support/temp_folder.h '#pragma once\n'

failures=0
# expect name file content [file content]...
check() {
  local expect=$1 name=$2 status=0 output
  shift 2
  local planted=("$@") file
  for ((i = 0; i < ${#planted[@]}; i += 2)); do
    plant "${planted[i]}" "${planted[i + 1]}"
  done
  output=$(scripts/check-layers.sh 2>&1) || status=$?
  if [ "$expect" = fail ]; then
    if [ "$status" -eq 0 ]; then
      echo "FAILED: $name: the check passed" >&2
      failures=$((failures + 1))
    fi
    for ((i = 0; i < ${#planted[@]}; i += 2)); do
      file=${planted[i]}
      if [ "$status" -ne 0 ] && ! grep -qF "  $file" <<<"$output"; then
        echo "FAILED: $name: the check failed without naming $file:" >&2
        echo "$output" >&2
        failures=$((failures + 1))
      fi
    done
  elif [ "$status" -ne 0 ]; then
    echo "FAILED: $name: the check refused it:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
  for ((i = 0; i < ${#planted[@]}; i += 2)); do
    rm -f "${planted[i]}"
  done
  find . -mindepth 1 -type d -empty -not -path './.git*' -delete
}

check pass "the minimal tree as it stands"
check fail "an upward include" \
  velmora/model/planted.cpp '#include "scene/menu.h"\n'
check fail "a path that climbs out of an allowed layer" \
  velmora/model/planted.cpp '#include "app/../scene/menu.h"\n'
check fail "a relative path that climbs" \
  velmora/model/planted.cpp '#include "../scene/menu.h"\n'
check fail "a relative path in angle brackets" \
  velmora/scene/planted.cpp '#  include <../game/x.h>\n'
check fail "a bridge folder under velmora/ and the include of it" \
  velmora/bridge/screens.h '#pragma once\n#include "scene/menu.h"\n' \
  velmora/model/planted.cpp '#include "bridge/screens.h"\n'
check fail "a source folder that no layer owns" \
  velmora/bridge/screens.h '#pragma once\n'
check fail "a source directly under velmora/" \
  velmora/screens.h '#pragma once\n'
check fail "a quoted include of a folder that no layer owns" \
  velmora/app/planted.cpp '#include "bridge/screens.h"\n'
check fail "a top-level folder that is neither a layer nor above them" \
  bridge/screens.h '#pragma once\n'
check fail "a library including the other library" \
  sonvexu/src/core/planted.cpp '#include <vantoru/engine.h>\n'
check fail "a library including the other library's private folder" \
  vantoru/src/graphics/planted.cpp '#include "core/registry.h"\n'
check fail "the game including a library's private folder" \
  velmora/game/planted.cpp '#include "d3d/device.h"\n'
check fail "the platform including a library" \
  platform/src/planted.cpp '#include "vantoru/engine.h"\n'
check fail "a test that climbs" \
  tests/velmora/planted_test.cpp '#include "../../velmora/model/game_data.h"\n'
check pass "a downward include" \
  velmora/scene/planted.cpp '#include "model/game_data.h"\n#include "app/file.h"\n'
check pass "a commented-out include" \
  velmora/model/planted.cpp '// #include "scene/menu.h"\n'
check pass "a file beside the includer and system headers with folders" \
  velmora/model/planted.cpp '#include "game_data.h"\n#include <boost/bind.hpp>\n#include <sys/stat.h>\n'
check pass "a library including its own private folder" \
  vantoru/src/graphics/planted.cpp '#include "d3d/device.h"\n'
check pass "a test including any layer, a private folder and its support headers" \
  tests/velmora/planted_test.cpp '#include "scene/menu.h"\n#include "d3d/device.h"\n#include "temp_folder.h"\n'

if [ "$failures" -ne 0 ]; then
  echo "check_layers_test: $failures failed" >&2
  exit 1
fi
echo "check_layers_test: every planted case came out as expected"
