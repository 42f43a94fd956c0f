// Choosing the decoder for a file or stream: by type, else by extension, else by probing in registration order.
#pragma once

#include "core/registry.h"
#include "sonvexu/audio_source.h"
#include "sonvexu/audio_type.h"
#include "sonvexu/file_stream.h"

namespace Sonvex {

// A new source (count 0) over the file at path, or null.
AudioSource* OpenAudioSource(const Registry& registry, const wchar_t* path, AudioType type);
// A new source (count 0) over the stream, or null. The stream is held during the call.
AudioSource* OpenAudioSourceFrom(const Registry& registry, InFileStream* stream, AudioType type);

}  // namespace Sonvex
