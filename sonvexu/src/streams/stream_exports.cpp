// Opening files and memory blocks as input streams.
#include <optional>
#include <string>

#include "plat/paths.h"
#include "plat/text.h"
#include "sonvexu/functions.h"
#include "streams/mapped_file_stream.h"
#include "streams/memory_file_stream.h"
#include "streams/stdio_file_stream.h"

using namespace Sonvex;

InFileStream* svOpenInputFile(const wchar_t* path)
{
    if (!path)
        return nullptr;
    // File names are looked up without regard to case and with either separator.
    std::string name = plat::NormalizeSeparators(plat::WideToUtf8(path));
    if (auto resolved = plat::ResolveCaseInsensitive(name))
        name = *resolved;
    if (InFileStream* mapped = MappedFileStream::Open(name))
        return mapped;
    return StdioFileStream::Open(name);
}

InFileStream* svOpenMemoryFile(const void* data, int size) { return MemoryFileStream::Create(data, size); }
