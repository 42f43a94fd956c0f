// A plain disk file read and written in place (a POSIX file descriptor), for the files the
// program writes and for reading a file that cannot be mapped.
#pragma once

#include <string>

#include "app/files/file.h"

class cWinFile : public iFile {
public:
    cWinFile() = default;
    ~cWinFile() override;
    cWinFile(const cWinFile&) = delete;
    cWinFile& operator=(const cWinFile&) = delete;

    // Opens for reading and writing, the name found without regard to case. openAlways creates
    // a missing file; otherwise the file must exist. A read-only file is opened for reading only.
    bool Open(const std::wstring& path, bool openAlways);
    void Close();

    unsigned GetSize() override { return m_size; }
    bool Read(void* dst, unsigned count, unsigned elemSize, unsigned* outCount) override;
    bool Write(const void* src, unsigned count, unsigned elemSize, unsigned* outCount) override;
    bool Seek(int offset, int origin) override;
    unsigned Tell() override { return m_position; }

private:
    int m_fd = -1;
    unsigned m_size = 0;
    unsigned m_position = 0;
};
