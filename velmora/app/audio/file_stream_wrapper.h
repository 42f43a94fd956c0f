// An input stream of the audio library over a game file, so the decoders can read what the file
// manager serves (package members included).
#pragma once

#include "app/files/file.h"
#include "sonvexu/file_stream.h"

namespace Sonvex {

class cFileStreamWrapper final : public InFileStream {
public:
    // A stream (count 0) over the file, or null for a null or empty file. With owns set the stream
    // gives the file back to the file manager when it goes, or at once when it is refused.
    static cFileStreamWrapper* Create(iFile* file, bool owns);

    bool Seek(int offset, const SeekOrigin& origin) override;
    // A null destination skips the bytes.
    int Read(void* destination, int bytes) override;
    int Tell() override;
    int GetSize() override;

private:
    cFileStreamWrapper(iFile* file, bool owns)
        : m_file(file)
        , m_owns(owns)
    {
    }
    ~cFileStreamWrapper() override;

    iFile* m_file;
    bool m_owns;
};

}  // namespace Sonvex
