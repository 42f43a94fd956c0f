#!/usr/bin/env bash
# Checks that includes run down the layers only. The layers, lowest first:
#
#   layer     folder          include prefixes it owns   may include, besides itself
#   platform  platform/       plat/ media/               nothing of ours
#   vantoru   vantoru/        vantoru/                   platform
#   sonvexu   sonvexu/        sonvexu/                   platform
#   app       velmora/app/    app/                       platform vantoru sonvexu
#   model     velmora/model/  model/                     platform vantoru sonvexu app
#   scene     velmora/scene/  scene/                     platform vantoru sonvexu app model
#   game      velmora/game/   game/                      every layer
#
# A library's own source folders (vantoru/src/d3d/ as "d3d/", sonvexu/src/core/ as "core/", ...) are
# owned by that library and private to it: no other layer includes them. The rules:
#   - no include path has a ".." part: a path that climbs hides which layer it reaches;
#   - an include path is written out, "..." or <...>, and is not absolute: a path computed by a macro
#     cannot be read without the macro's definition;
#   - a layer includes only what it owns and what the layers it may include own, judged twice: by the
#     path as written (its first folder), and by the file the compiler would open, found as the
#     compiler finds it (beside the includer for "...", then in the layer's include roots below) and
#     judged by where it really lies; so <./scene/x.h>, a folder no layer owns and a file of any name
#     (x.inc) are judged like any other include, and the files an include reaches are read in turn;
#   - a quoted include with a folder starts with a folder some layer owns ("x.h" alone is the file
#     beside the includer), and a quoted include names a file of the tree;
#   - no symbolic link lies in the layer folders: it would let one folder stand for another;
#   - every C++ source lies in a layer's folder (under velmora/, in one of its four layer folders) or
#     in tests/, tools/, bench/ or fuzz/;
#   - a layer declares, defines or names no class (struct, union, enum) that a layer it may not
#     include defines: a class declared again by hand is an include in all but name. Names are
#     looked up as the compiler does (X in namespace A is A::X before ::X); a class a layer defines
#     itself under the same name is refused too, as it is the other's class again.
# Directives are read as the compiler's preprocessor lexes them (comments, line splices, "%:",
# #import and #include_next included; see check-layers.awk), in every #if branch.
# tests/, tools/, bench/ and fuzz/ stand above every layer: they may include any of them, their own
# support headers and the libraries' private folders (to test them); only the first two rules apply.
#
# Given a build folder (check-layers.sh build, as CTest runs it), it also asks the build: every header
# the compiler opened for a layer's object (ninja's dependency log) must lie in a layer it may
# include, and no layer's object may need a symbol that only the objects of a layer it may not include
# define. Without one (CI's first step, on a fresh clone with nothing installed) it reads the sources
# alone. What neither sees: an upper layer's class that is only held by pointer, never called, and
# whose name or namespace is only ever written through a macro (one that stands for the namespace, or
# token pasting). Lists every offending line and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}

declare -A owns=(
  [platform]="plat media" [vantoru]=vantoru [sonvexu]=sonvexu
  [app]=app [model]=model [scene]=scene [game]=game)
declare -A allowed=(
  [platform]="platform"
  [vantoru]="vantoru platform"
  [sonvexu]="sonvexu platform"
  [app]="app platform vantoru sonvexu"
  [model]="model platform vantoru sonvexu app"
  [scene]="scene platform vantoru sonvexu app model"
  [game]="game platform vantoru sonvexu app model scene")
# The include roots each layer compiles with, in the build's order (see the folders' CMakeLists.txt).
velmora_roots="velmora platform/include sonvexu/include vantoru/include platform/media/include"
declare -A roots=(
  [platform]="platform/include platform/media/include platform/media/src"
  [vantoru]="vantoru/include vantoru/src platform/include platform/media/include"
  [sonvexu]="sonvexu/include sonvexu/src platform/include"
  [app]=$velmora_roots [model]=$velmora_roots [scene]=$velmora_roots [game]=$velmora_roots)
layers=(platform vantoru sonvexu app model scene game)
layer_folders=(platform vantoru sonvexu velmora)

# "prefix:layer" for every owned prefix, "layer:allowed,..." and "layer:root,..." per layer (the
# libraries' private folders are found among the sources).
owner_list=() allowed_list=() root_list=()
for layer in "${layers[@]}"; do
  for prefix in ${owns[$layer]}; do
    owner_list+=("$prefix:$layer")
  done
  list=${allowed[$layer]}
  allowed_list+=("$layer:${list// /,}")
  list=${roots[$layer]}
  root_list+=("$layer:${list// /,}")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Symbolic links in the layer folders (a dangling one, such as an editor's lock file, reaches nothing),
# each with what it points at inside the tree.
link_list=() link_report=""
while IFS= read -r -d '' link; do
  [ -e "$link" ] || continue
  target=$(realpath -m --relative-to=. -- "$link")
  link_list+=("$link=$target")
  link_report+="  $link: a symbolic link (to $target), which lets one folder stand for another"$'\n'
done < <(find "${layer_folders[@]}" -type l -print0 2>/dev/null)

# The sources to read: the layer folders whole, whether git knows a file or not, the rest as git lists
# it; and every file under the layer folders, links followed, which an include may resolve to.
git ls-files --cached --others --exclude-standard >"$work/listed"
find "${layer_folders[@]}" -type f >"$work/found" 2>/dev/null || true
find -L "${layer_folders[@]}" -type f >"$work/existing" 2>/dev/null || true

tables=(-v owners="${owner_list[*]}" -v allowed="${allowed_list[*]}" -v include_roots="${root_list[*]}"
  -v links="${link_list[*]}" -v layers="${layers[*]}")
report=$link_report$(awk -f scripts/check-layers.awk "${tables[@]}" -v existing_list="$work/existing" \
  -v source_lists="$work/listed $work/found")

# With a build: the headers the compiler opened for each layer's object (ninja's dependency log), and
# the symbols the objects need and define.
if [ -n "$build" ]; then
  if [ ! -f "$build/.ninja_deps" ]; then
    report+=$'\n'"  $build: no ninja dependency log to read; build the tree first"
  else
    build_folder=$(cd "$build" && pwd -P)
    ninja -C "$build_folder" -t deps >"$work/deps"
    # The log keeps objects whose sources are gone: only objects and sources that are there count.
    sed -n 's/: #deps .*//p' "$work/deps" | while read -r object; do
      [ -f "$build_folder/$object" ] && printf '%s\n' "$object"
    done >"$work/built" || true
    : >"$work/objects"
    report+=$'\n'$(awk -f scripts/check-layers.awk "${tables[@]}" -v mode=deps -v tree="$(pwd -P)" \
      -v build_folder="$build_folder" -v deps_list="$work/deps" -v built_list="$work/built" \
      -v existing_list="$work/existing" -v objects_list="$work/objects")
    if [ ! -s "$work/objects" ]; then
      report+=$'\n'"  $build: its dependency log names no object of a layer's source; is the tree built there?"
    fi
    (cd "$build_folder" && cut -f1 "$work/objects" | xargs -r nm -A -P --) >"$work/symbols"
    report+=$'\n'$(awk -f scripts/check-layers.awk "${tables[@]}" -v mode=symbols \
      -v objects_list="$work/objects" -v symbol_list="$work/symbols" | c++filt)
  fi
fi
report=$(grep -v '^$' <<<"$report" || true)

if [ -n "$report" ]; then
  echo "check-layers: these break the layers' include rules:" >&2
  echo "$report" >&2
  echo "check-layers: includes must run down the layers; see the rules at the top of $0" >&2
  exit 1
fi
echo "check-layers: includes run down the layers"
