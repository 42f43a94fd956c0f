// Package archives from hostile bytes: open, list, open and read every member.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/files/memory_file.h"
#include "app/files/package.h"
#include "app/files/package_format.h"

namespace {

void ReadAll(iFile& file)
{
    unsigned char buffer[97];
    unsigned got = 0;
    while (file.Read(buffer, 3, 31, &got)) { }
    file.Read(buffer, 1, 1, &got);
    file.Seek(0, 2);
    file.Seek(-1, 1);
    file.Read(buffer, 1, 1, &got);
    volatile unsigned sum = 0;
    if (const auto* data = static_cast<const unsigned char*>(file.GetData()))
        for (unsigned i = 0; i < file.GetSize(); ++i)
            sum = sum + data[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // A mutated header almost never keeps its check byte; mending it lets the mutations reach
    // the directory and the members (the check itself has unit tests).
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= package::kHeaderSize)
        bytes[package::kHeaderSize - 1] = package::CheckByte(bytes.data());
    // An exact-size heap block, so that any read past the archive is caught.
    auto block = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());

    cPackage package;
    if (!package.OpenFromFile(std::make_unique<cMemoryFile>(block.get(), static_cast<unsigned>(size)), L"fuzz.pkg"))
        return 0;
    for (const auto& name : package.EntryNames()) {
        package.Contains(name);
        if (iFile* member = package.OpenEntry(name)) {
            ReadAll(*member);
            package.ReleaseFile(member);
        }
    }
    package.Close();
    return 0;
}
