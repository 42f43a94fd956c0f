// A read-only view of a memory block the file does not own.
#pragma once

#include "app/files/file.h"

class cMemoryFile : public iFile {
public:
    // A null pointer gives an empty file.
    cMemoryFile(const void* data, unsigned size);

    unsigned GetSize() override { return m_size; }
    // A short read returns the whole elements that fit; false when none does.
    bool Read(void* dst, unsigned count, unsigned elemSize, unsigned* outCount) override;
    bool Write(const void* src, unsigned count, unsigned elemSize, unsigned* outCount) override;
    // Any position from 0 up, the end and beyond included; a negative target fails and keeps the position.
    bool Seek(int offset, int origin) override;
    unsigned Tell() override { return m_position; }
    bool IsInMemory() override { return true; }
    const void* GetData() override { return m_data; }

protected:
    // For the kinds that fill their own block after construction.
    void SetView(const void* data, unsigned size);

private:
    unsigned m_position = 0;
    unsigned m_size = 0;
    const unsigned char* m_data = nullptr;
};
