// Opening files and memory blocks as input streams.
#include <optional>
#include <string>

#include "core/no_memory_guard.h"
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
    return FailOnNoMemory<InFileStream*>(nullptr, [path]() -> InFileStream* {
        // File names are looked up without regard to case and with either separator.
        std::string name = plat::NormalizeSeparators(plat::WideToUtf8(path));
        if (auto resolved = plat::ResolveCaseInsensitive(name))
            name = *resolved;
        if (InFileStream* whole = MappedFileStream::Open(name))
            return whole;
        return StdioFileStream::Open(name);
    });
}

InFileStream* svOpenMemoryFile(const void* data, int size) { return MemoryFileStream::Create(data, size); }
