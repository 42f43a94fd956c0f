// Byte streams the decoders read from. Counts and positions are bytes.
#pragma once

#include <cstdint>

#include "sonvexu/ref_counted.h"

namespace Sonvex {

enum class SeekOrigin : std::int32_t {
    Begin = 0,
    Current = 1,
    End = 2,
};

class FileStream : public RefCounted {
public:
    // Moves the position to origin + offset; false leaves it where it was.
    virtual bool Seek(int offset, const SeekOrigin& origin) = 0;
};

// A stream may be both readable and writable; the virtual base keeps one reference count per object.
class InFileStream : public virtual FileStream {
public:
    // Copies up to bytes bytes to destination and returns how many came; a null destination skips them.
    virtual int Read(void* destination, int bytes) = 0;
    virtual int Tell() = 0;
    virtual int GetSize() = 0;
};

class OutFileStream : public virtual FileStream {
public:
    // Writes bytes bytes at the position and returns how many were written.
    virtual int Write(const void* source, int bytes) = 0;
};

}  // namespace Sonvex
