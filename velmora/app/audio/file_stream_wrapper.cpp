/*
 * Adapts a game file to the audio library's input stream: reads, seeks and sizes go to the file,
 * and an owning wrapper closes the file through the file manager.
 */
#include "app/audio/file_stream_wrapper.h"

#include <algorithm>
#include <new>

#include "app/files/file_manager.h"

namespace Sonvex {

cFileStreamWrapper* cFileStreamWrapper::Create(iFile* file, bool owns)
{
    if (!file)
        return nullptr;
    // An empty file is refused; an owned file is then closed here.
    auto* stream = file->GetSize() > 0 ? new (std::nothrow) cFileStreamWrapper(file, owns) : nullptr;
    if (!stream && owns)
        cFileManager::Instance().Close(file);
    return stream;
}

cFileStreamWrapper::~cFileStreamWrapper()
{
    if (m_owns)
        cFileManager::Instance().Close(m_file);
}

bool cFileStreamWrapper::Seek(int offset, const SeekOrigin& origin)
{
    switch (origin) {
    case SeekOrigin::Begin:
    case SeekOrigin::Current:
    // Any other origin value fails.
    case SeekOrigin::End: return m_file->Seek(offset, static_cast<int>(origin));
    }
    return false;
}

int cFileStreamWrapper::Read(void* destination, int bytes)
{
    if (bytes <= 0)
        return 0;
    if (!destination) {
        // Skips up to the end: size 100, position 90 and 20 bytes asked move 10 and return 10.
        const int left = std::max(GetSize() - Tell(), 0);
        const int skipped = std::min(bytes, left);
        return m_file->Seek(skipped, 1) ? skipped : 0;
    }
    unsigned count = 0;
    // The count the file reports, or 0 when the read fails.
    return m_file->Read(destination, static_cast<unsigned>(bytes), 1, &count) ? static_cast<int>(count) : 0;
}

int cFileStreamWrapper::Tell() { return static_cast<int>(m_file->Tell()); }

int cFileStreamWrapper::GetSize() { return static_cast<int>(m_file->GetSize()); }

}  // namespace Sonvex
