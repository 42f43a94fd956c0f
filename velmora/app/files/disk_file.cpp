#include "app/files/disk_file.h"

#include <memory>
#include <new>

#include "app/files/buffered_file.h"
#include "app/files/mapped_file.h"
#include "app/files/win_file.h"
#include "plat/paths.h"
#include "plat/text.h"

iFile* OpenDiskFile(const std::wstring& path)
{
    // Found once without regard to case; both readers below then open it under its own name.
    auto found = plat::ResolveCaseInsensitive(plat::WideToUtf8(path));
    if (!found)
        return nullptr;
    const std::wstring onDisk = plat::Utf8ToWide(*found);
    auto mapped = std::make_unique<cMappedFile>();
    if (mapped->Open(onDisk))
        return mapped.release();
    // Not mappable (an empty file, for one): read it whole in one call.
    cWinFile file;
    if (!file.Open(onDisk, false))
        return nullptr;
    unsigned size = file.GetSize();
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[size == 0 ? 1 : size]);
    if (!block)
        return nullptr;
    unsigned read = 0;
    if (size != 0 && (!file.Read(block.get(), 1, size, &read) || read != 1))
        return nullptr;
    return new cBufferedFile(std::move(block), size);
}
