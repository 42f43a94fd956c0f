#!/usr/bin/env bash
# The shared audio library exports exactly its sv functions and the members of Sonvex::RefCounted.
set -euo pipefail
library=$1
actual=$(nm -D --defined-only "$library" | awk '{print $3}' | c++filt | sort -u)
expected=$(sort -u <<'LIST'
Sonvex::RefCounted::AddRef()
Sonvex::RefCounted::IsShared() const
Sonvex::RefCounted::RefCounted()
Sonvex::RefCounted::Release()
Sonvex::RefCounted::~RefCounted()
svCreateAudioBuffer
svCreateAudioBufferFrom
svEnumAudioDevices
svEnumAudioSources
svGetVersionInfo
svOpenAudioSource
svOpenAudioSourceFrom
svOpenDevice
svOpenInputFile
svOpenMemoryFile
svOpenSimpleSound
svOpenSound
svRegisterAudioDevice
svRegisterAudioSource
typeinfo for Sonvex::RefCounted
typeinfo name for Sonvex::RefCounted
vtable for Sonvex::RefCounted
LIST
)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") || true
  echo "libsonvexu exports differ from the list (< expected, > actual)" >&2
  exit 1
fi
