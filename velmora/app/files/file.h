// The file interface every reader of game data goes through: whole elements read and written,
// seek and tell, and, for files held in memory, a pointer to the whole content.
#pragma once

class iFile {
public:
    virtual ~iFile() = default;

    virtual unsigned GetSize() = 0;
    // Reads whole elements; outCount (may be null) receives how many were read.
    virtual bool Read(void* dst, unsigned count, unsigned elemSize, unsigned* outCount) = 0;
    virtual bool Write(const void* src, unsigned count, unsigned elemSize, unsigned* outCount) = 0;
    // origin 0 = from the start, 1 = from the current position, 2 = from the end.
    virtual bool Seek(int offset, int origin) = 0;
    virtual unsigned Tell() = 0;
    // True when GetData addresses the whole content.
    virtual bool IsInMemory() { return false; }
    virtual const void* GetData() { return nullptr; }

    // One character as UTF-16LE (Write(p, 1, 2); two units for a character beyond U+FFFF).
    bool WriteWChar(const wchar_t* c);
    // n characters as UTF-16LE; outCount receives the 2-byte units written.
    bool WriteWChars(const wchar_t* text, int n, unsigned* outCount);
};
