// A decoder as the registry sees it. Not reference counted: once registered, the registry owns it.
#pragma once

#include "sonvexu/audio_source.h"
#include "sonvexu/file_stream.h"
#include "sonvexu/ref_counted.h"

namespace Sonvex {

class AudioSourceFactory {
public:
    virtual ~AudioSourceFactory() = default;
    virtual const wchar_t* GetVersion() = 0;
    virtual const wchar_t* GetName() = 0;
    // Lower-case extensions, each ended by a NUL character; an empty entry ends the list.
    virtual const wchar_t* GetExtensions() = 0;
    // Probes from the stream's current position; may move it.
    virtual bool CanOpen(const Ptr<InFileStream>& stream) = 0;
    // The AudioType value this decoder reads.
    virtual int GetTypeId() = 0;
    // A new source (count 0) over the stream, or null.
    virtual AudioSource* Open(const Ptr<InFileStream>& stream) = 0;
};

}  // namespace Sonvex
