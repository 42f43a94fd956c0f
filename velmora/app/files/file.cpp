#include "app/files/file.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "plat/text.h"

// wchar_t holds a whole code point here; files hold UTF-16LE, so a character outside the
// basic plane is written as its surrogate pair (two units).
bool iFile::WriteWChar(const wchar_t* c)
{
    if (!c)
        return false;
    return WriteWChars(c, 1, nullptr);
}

bool iFile::WriteWChars(const wchar_t* text, int n, unsigned* outCount)
{
    if (outCount)
        *outCount = 0;
    if (!text || n <= 0)
        return false;
    std::vector<std::uint8_t> units;
    plat::AppendUtf16Le(units, std::wstring_view(text, static_cast<std::size_t>(n)));
    return Write(units.data(), static_cast<unsigned>(units.size() / 2), 2, outCount);
}
