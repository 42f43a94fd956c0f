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
#   - a layer includes only what it owns and what the layers it may include own;
#   - a quoted include with a folder starts with a folder some layer owns ("x.h" alone is the file
#     beside the includer), so a folder no layer owns cannot carry an include past the check;
#   - every C++ source lies in a layer's folder (under velmora/, in one of its four layer folders) or
#     in tests/, tools/, bench/ or fuzz/.
# tests/, tools/, bench/ and fuzz/ stand above every layer: they may include any of them, their own
# support headers and the libraries' private folders (to test them); only the ".." rule applies there.
# Lists every offending line and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A folder=(
  [platform]=platform [vantoru]=vantoru [sonvexu]=sonvexu
  [app]=velmora/app [model]=velmora/model [scene]=velmora/scene [game]=velmora/game)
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
layers=(platform vantoru sonvexu app model scene game)
outside=(tests tools bench fuzz)
source_files='\.(h|hh|hpp|hxx|inl|ipp|c|cc|cpp|cxx)$'

sources() {
  git ls-files --cached --others --exclude-standard -- "$@" | grep -E "$source_files" | sort -u || true
}

# "prefix:layer" for every owned prefix, "prefix" for the private ones, "layer:allowed,..." per layer.
owner_list=() private_list=() allowed_list=()
for layer in "${layers[@]}"; do
  for prefix in ${owns[$layer]}; do
    owner_list+=("$prefix:$layer")
  done
  while read -r prefix; do
    [ -n "$prefix" ] || continue
    owner_list+=("$prefix:$layer")
    private_list+=("$prefix")
  done < <(sources "${folder[$layer]}/src" | awk -F/ 'NF > 3 { print $3 }' | sort -u)
  list=${allowed[$layer]}
  allowed_list+=("$layer:${list// /,}")
done

# Every source with its layer: "outside" above the layers, "none" where no layer owns the folder
# (velmora/ itself is no layer, only its four layer folders are).
classify() {
  local file layer
  while read -r file; do
    [ -f "$file" ] || continue
    layer=none
    for candidate in "${layers[@]}" "${outside[@]}"; do
      if [[ $file == "${folder[$candidate]:-$candidate}/"* ]]; then
        layer=$candidate
        [[ " ${outside[*]} " == *" $candidate "* ]] && layer=outside
      fi
    done
    printf '%s\t%s\n' "$layer" "$file"
  done < <(sources .)
}

report=$(classify | awk -F'\t' -v owners="${owner_list[*]}" -v privates="${private_list[*]}" \
  -v allowances="${allowed_list[*]}" '
BEGIN {
  n = split(owners, list, " ")
  for (i = 1; i <= n; i++) { split(list[i], pair, ":"); owner[pair[1]] = pair[2] }
  n = split(privates, list, " ")
  for (i = 1; i <= n; i++) private[list[i]] = 1
  n = split(allowances, list, " ")
  for (i = 1; i <= n; i++) {
    split(list[i], pair, ":"); may_list[pair[1]] = pair[2]
    m = split(pair[2], others, ",")
    for (j = 1; j <= m; j++) may[pair[1], others[j]] = 1
  }
}
function offend(file, number, text, why) {
  gsub(/^[ \t]+/, "", text)
  printf "  %s:%d: %s  (%s)\n", file, number, text, why
}
{
  layer = $1; file = $2
  if (layer == "none") {
    printf "  %s: a source outside the layer folders and tests/, tools/, bench/, fuzz/\n", file
    next
  }
  number = 0
  while ((getline line < file) > 0) {
    number++
    if (line !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
    path = line
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", path)
    quoted = substr(path, 1, 1) == "\""
    path = substr(path, 2)
    sub(/[">].*$/, "", path)
    if (("/" path "/") ~ /\/\.\.\//) { offend(file, number, line, "the path climbs with \"..\""); continue }
    if (layer == "outside" || index(path, "/") == 0) continue
    first = substr(path, 1, index(path, "/") - 1)
    if (!(first in owner)) {
      if (quoted) offend(file, number, line, "no layer owns " first "/")
      continue
    }
    target = owner[first]
    if (target == layer) continue
    if (first in private)
      offend(file, number, line, first "/ is private to " target)
    else if (!((layer, target) in may))
      offend(file, number, line, layer " may not include " target "; it may include: " may_list[layer])
  }
  close(file)
}')

if [ -n "$report" ]; then
  echo "check-layers: these break the layers' include rules:" >&2
  echo "$report" >&2
  echo "check-layers: includes must run down the layers; see the rules at the top of $0" >&2
  exit 1
fi
echo "check-layers: includes run down the layers"
