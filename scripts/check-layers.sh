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
# The two libraries know nothing of each other or of the game. A relative include that climbs out of
# its folder ("../") is refused too, since it hides which layer it reaches. Lists every offending
# line and fails.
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

failed=0
for layer in "${layers[@]}"; do
  forbidden=()
  for other in "${layers[@]}"; do
    [[ " ${allowed[$layer]} " == *" $other "* ]] && continue
    for prefix in ${owns[$other]}; do
      forbidden+=("$prefix")
    done
  done
  pattern='^\s*#\s*include\s*["<](\.\./'
  for prefix in "${forbidden[@]}"; do
    pattern+="|$prefix/"
  done
  pattern+=')'
  if hits=$(git ls-files --cached --others --exclude-standard -- "${folder[$layer]}" | grep -E '\.(h|hpp|cpp|cc|inl)$' |
    xargs -r grep -nE "$pattern" --); then
    echo "check-layers: $layer (${folder[$layer]}/) includes what it may not (it may include: ${allowed[$layer]}):" >&2
    sed 's/^/  /' <<<"$hits" >&2
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "check-layers: includes must run down the layers; see the table at the top of $0" >&2
  exit 1
fi
echo "check-layers: includes run down the layers"
