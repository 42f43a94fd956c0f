#!/usr/bin/env bash
# The layer check against planted cases: each case plants its files in a throw-away repository
# holding the check and a minimal tree, runs it, and expects it to pass or to fail naming every
# planted file (a file marked "+" is planted for the case's sake and need not be named). Content
# "-> path" plants a symbolic link. The cases at the end build the tree with ninja and give the
# check the build folder. Usage: check_layers_test.sh <source folder>
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
git init -q .
printf '/build/\n' >.gitignore
mkdir -p scripts
cp "$source_dir/scripts/check-layers.sh" "$source_dir/scripts/check-layers.awk" scripts/
plant() {
  mkdir -p "$(dirname "$1")"
  if [[ $2 == "-> "* ]]; then ln -s "${2#-> }" "$1"; else printf '%b' "$2" >"$1"; fi
}
plant platform/include/plat/types.h '#pragma once\n'
plant vantoru/include/vantoru/engine.h '#pragma once\n#include "plat/types.h"\n'
plant vantoru/src/graphics/sprite.cpp '#include "vantoru/engine.h"\n#include "d3d/device.h"\n'
plant vantoru/src/d3d/device.h '#pragma once\n'
plant sonvexu/include/sonvexu/audio.h '#pragma once\n#include <plat/types.h>\n'
plant sonvexu/src/core/registry.cpp '#include "sonvexu/audio.h"\n#include "core/registry.h"\n'
plant sonvexu/src/core/registry.h '#pragma once\n'
plant velmora/app/file.h '#pragma once\n#include <string>\n#include "vantoru/engine.h"\n'
plant velmora/model/game_data.h '#pragma once\n#include "app/file.h"\nstruct GameData {\n  int level = 0;\n};\n'
plant velmora/scene/menu.h '#pragma once\n#include "model/game_data.h"\nnamespace Scene {\nclass Menu {\npublic:\n  static Menu& Instance();\n};\n}\n'
plant velmora/scene/menu.cpp '#include "scene/menu.h"\nScene::Menu& Scene::Menu::Instance()\n{\n  static Menu menu;\n  return menu;\n}\n'
plant velmora/game/main.cpp '#include "scene/menu.h"\n#include "sonvexu/audio.h"\nint main() { Scene::Menu::Instance(); }\n'
plant tests/support/temp_folder.h '#pragma once\n'

# The build of the cases at the end: every .cpp of the layer folders, with its layer's include roots
# as the project's CMake files give them; the game's objects also take extra_flags.
extra_flags=""
build_tree() {
  local file roots
  mkdir -p build
  {
    printf 'rule cxx\n  command = g++ -std=c++20 -w $roots -MD -MF $out.d -c $in -o $out\n'
    printf '  depfile = $out.d\n  deps = gcc\n'
    while read -r file; do
      case $file in
        velmora/*) roots="-I../velmora -I../platform/include -I../sonvexu/include -I../vantoru/include $extra_flags" ;;
        vantoru/*) roots="-I../vantoru/include -I../vantoru/src -I../platform/include" ;;
        sonvexu/*) roots="-I../sonvexu/include -I../sonvexu/src -I../platform/include" ;;
        *) roots="-I../platform/include" ;;
      esac
      printf 'build %s.o: cxx ../%s\n  roots = %s\n' "$file" "$file" "$roots"
    done < <(find platform vantoru sonvexu velmora -name '*.cpp' | sort)
  } >build/build.ninja
  ninja -C build >/dev/null
}

failures=0
# check expect name [file content]...; with built=1 the tree is built first and the check given it.
built=0
check() {
  local expect=$1 name=$2 status=0 output file
  shift 2
  local planted=("$@")
  for ((i = 0; i < ${#planted[@]}; i += 2)); do
    plant "${planted[i]#+}" "${planted[i + 1]}"
  done
  if [ "$built" = 1 ]; then
    build_tree
    output=$(scripts/check-layers.sh build 2>&1) || status=$?
  else
    output=$(scripts/check-layers.sh 2>&1) || status=$?
  fi
  if [ "$expect" = fail ]; then
    if [ "$status" -eq 0 ]; then
      echo "FAILED: $name: the check passed" >&2
      failures=$((failures + 1))
    fi
    for ((i = 0; i < ${#planted[@]}; i += 2)); do
      file=${planted[i]}
      [[ $file != +* ]] || continue
      if [ "$status" -ne 0 ] && ! grep -qF "  $file:" <<<"$output"; then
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
    rm -f "${planted[i]#+}"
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

# Forms of an upward include that a compiler takes and a reader of plain "#include" lines would not.
check fail "a comment before the path" \
  velmora/model/planted.cpp '#include /* the screens */ "scene/menu.h"\n'
check fail "a comment that carries the directive over a line end" \
  velmora/model/planted.cpp '#include /* the\n screens */ "scene/menu.h"\n'
check fail "a directive after a comment that began on an earlier line" \
  velmora/model/planted.cpp '/* the\n screens */ #include "scene/menu.h"\n'
check fail "the digraph %:include" \
  velmora/model/planted.cpp '%:include "scene/menu.h"\n'
check fail "an include through a macro" \
  velmora/model/planted.cpp '#define SCREENS "scene/menu.h"\n#include SCREENS\n'
check fail "angle brackets starting with ./" \
  velmora/model/planted.cpp '#include <./scene/menu.h>\n'
check fail "a line continuation after #include" \
  velmora/model/planted.cpp '#include \\\n  "scene/menu.h"\n'
check fail "a line continuation inside the word include, with a blank after the backslash" \
  velmora/model/planted.cpp '#inc\\ \nlude "scene/menu.h"\n'
check fail "a line that a lone carriage return ends" \
  velmora/model/planted.cpp 'int planted;\r#include "scene/menu.h"\n'
check fail "#import" \
  velmora/model/planted.cpp '#import "scene/menu.h"\n'
check fail "#include_next" \
  velmora/model/planted.cpp '#include_next <scene/menu.h>\n'
check fail "an include behind a condition" \
  velmora/model/planted.cpp '#if 0\n#include "scene/menu.h"\n#endif\n'
check fail "an include after __has_include(<a/*b>), which opens no comment" \
  velmora/model/planted.cpp '#if __has_include(<a/*b>)\n#endif\n#include "scene/menu.h"\n// */\n'
check fail "a line splice inside a raw string, where the compiler undoes it" \
  velmora/model/planted.cpp 'auto text = R"x(a)x\\\n" /* )x";\n#include "scene/menu.h"\n// */\n'
check fail "a literal's suffix R, which opens no raw string" \
  velmora/model/planted.cpp 'auto text = "s"R"x(\n#include "scene/menu.h"\n)x";\n'
check fail "a NUL byte before the directive" \
  velmora/model/planted.cpp '\0#include "scene/menu.h"\n'
check fail "a .inc file holding the upward include" \
  velmora/model/screens.inc '#include "scene/menu.h"\n' \
  +velmora/model/planted.cpp '#include "model/screens.inc"\n'
check fail "a header without an extension, read because an include reaches it" \
  velmora/model/screens '#include "scene/menu.h"\n' \
  +velmora/model/planted.cpp '#include "model/screens"\n'
check fail "a .inc in a bridge folder, in angle brackets" \
  velmora/bridge/screens.inc '#include "scene/menu.h"\n' \
  velmora/model/planted.cpp '#include <bridge/screens.inc>\n'
check fail "a symbolic link from model/ to scene/" \
  velmora/model/screens '-> ../scene' \
  velmora/model/planted.cpp '#include "model/screens/menu.h"\n'
check fail "an absolute path" \
  velmora/model/planted.cpp "#include \"$work/velmora/scene/menu.h\"\n"
check fail "a quoted name that is neither beside the includer nor under its layer's roots" \
  velmora/model/planted.cpp '#include "menu.h"\n'

# A class declared again by hand instead of included.
check fail "an upper layer's class declared again and called" \
  velmora/model/planted.cpp 'namespace Scene {\nclass Menu {\npublic:\n  static Menu& Instance();\n};\n}\nvoid Planted() { Scene::Menu::Instance(); }\n'
check fail "an upper layer's class declared forward and kept by pointer" \
  velmora/model/planted.h 'namespace Scene { class Menu; }\nstruct Keeper {\n  Scene::Menu* menu;\n};\n'
check fail "an upper layer's class of the global namespace declared forward" \
  velmora/app/planted.h 'struct GameData;\nint Level(const GameData* data);\n'
check fail "the forward declaration inside a macro" \
  velmora/model/planted.h '#define SCREENS namespace Scene { class Menu; }\nSCREENS\n'
check fail "the forward declaration made by a function-like macro, and the class named unqualified" \
  velmora/model/planted.h '#define DECLARE(name) class name;\nnamespace Scene {\nDECLARE(Menu)\nstruct Keeper {\n  Menu* menu;\n};\n}\n'

check pass "a downward include" \
  velmora/scene/planted.cpp '#include "model/game_data.h"\n#include "app/file.h"\n'
check pass "a commented-out include" \
  velmora/model/planted.cpp '// #include "scene/menu.h"\n/*\n#include "scene/menu.h"\n*/\n'
check pass "an include inside a raw string literal and a string" \
  velmora/model/planted.cpp 'auto text = R"(\n#include "scene/menu.h"\n)";\nauto line = "#include \\"scene/menu.h\\"";\n'
check pass "a file beside the includer and system headers with folders" \
  velmora/model/planted.cpp '#include "game_data.h"\n#include <boost/bind.hpp>\n#include <sys/stat.h>\n'
check pass "a library including its own private folder" \
  vantoru/src/graphics/planted.cpp '#include "d3d/device.h"\n'
check pass "a test including any layer, a private folder and its support headers" \
  tests/velmora/planted_test.cpp '#include "scene/menu.h"\n#include "d3d/device.h"\n#include "temp_folder.h"\n'
check pass "a lower layer's class declared forward, and a class of an upper one's name in another namespace" \
  velmora/scene/planted.h 'struct GameData;\n' \
  velmora/model/planted.h 'namespace Model { class Menu; }\nclass Menu;\n'
check pass "a lower layer's name that an upper layer's file-local class (anonymous namespace) also has" \
  velmora/scene/planted.cpp 'namespace {\nclass Measure {};\n}\n' \
  velmora/model/planted.cpp 'namespace {\nint Measure() { return 0; }\n}\n'

# With a build: what the compiler opened and what the objects need, which the sources alone do not show.
built=1
check pass "the minimal tree, built"
extra_flags="-I../velmora/scene"
check fail "an upper layer's header found through an include root the check does not know" \
  velmora/model/planted.cpp '#include <menu.h>\n'
extra_flags="-include ../velmora/scene/menu.h"
check fail "an upper layer's header forced on every object by the build (-include, a precompiled header)" \
  velmora/model/planted.cpp 'int planted;\n'
extra_flags=""
check fail "an upper layer's class named through token pasting and called" \
  velmora/model/planted.cpp '#define JOIN(a, b) a##b\nnamespace JOIN(Sce, ne) {\nclass JOIN(Me, nu) {\npublic:\n  static JOIN(Me, nu)& Instance();\n};\n}\nvoid Planted() { JOIN(Sce, ne)::JOIN(Me, nu)::Instance(); }\n'

if [ "$failures" -ne 0 ]; then
  echo "check_layers_test: $failures failed" >&2
  exit 1
fi
echo "check_layers_test: every planted case came out as expected"
