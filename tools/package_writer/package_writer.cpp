#include "package_writer.h"

#include <algorithm>
#include <ctime>

#include <zlib.h>

#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace tools {

bool PackageWriter::Add(
    const std::wstring& name, std::vector<std::uint8_t> data, Storage storage, std::uint16_t extraFlags)
{
    std::vector<std::uint8_t> utf16 = plat::WideToUtf16Le(name);
    if (!package::NameIsSafe(name) || utf16.size() / 2 >= package::kNameLimit || m_members.size() >= 0xFFFF
        || data.size() > UINT32_MAX)
        return false;
    std::wstring key = package::NormalizeName(name);
    for (const auto& member : m_members)
        if (package::NormalizeName(member.name) == key)
            return false;

    Member member {name, {}, static_cast<std::uint32_t>(data.size()), extraFlags};
    if (storage == Storage::Stored) {
        member.flags |= package::kMemberStored;
        member.stored = std::move(data);
    } else {
        uLongf length = compressBound(static_cast<uLong>(data.size()));
        member.stored.resize(length);
        int result = compress2(
            member.stored.data(), &length, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
        if (result != Z_OK)
            return false;
        member.stored.resize(length);
    }
    m_members.push_back(std::move(member));
    return true;
}

std::vector<std::uint8_t> PackageWriter::Build() const
{
    std::vector<std::uint8_t> out(package::kHeaderSize, 0);
    std::vector<package::Record> records;
    for (const auto& member : m_members) {
        package::Record record;
        record.storedSize = static_cast<std::uint32_t>(member.stored.size());
        record.unpackedSize = member.unpackedSize;
        record.dataOffset = static_cast<std::uint32_t>(out.size());
        record.nameLength = static_cast<std::uint16_t>(plat::WideToUtf16Le(member.name).size() / 2);
        record.memberFlags = member.flags;
        records.push_back(record);
        out.insert(out.end(), member.stored.begin(), member.stored.end());
    }

    std::vector<std::size_t> order(m_members.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return package::NormalizeName(m_members[a].name) < package::NormalizeName(m_members[b].name);
    });
    std::vector<std::uint8_t> directory;
    for (std::size_t i : order) {
        std::uint8_t bytes[package::kRecordSize];
        package::WriteRecord(records[i], bytes);
        directory.insert(directory.end(), bytes, bytes + sizeof bytes);
        plat::AppendUtf16Le(directory, m_members[i].name);
    }

    package::Header header;
    header.version = m_options.version;
    header.keyWord1 = m_options.keyWord1;
    header.keyWord2 = m_options.keyWord2;
    header.timeStamp = m_options.timeStamp ? *m_options.timeStamp : static_cast<std::uint32_t>(std::time(nullptr));
    header.directoryOffset = static_cast<std::uint32_t>(out.size());
    header.entryCount = static_cast<std::uint16_t>(m_members.size());
    if (m_options.encipher) {
        header.flags = package::kDirectoryEnciphered;
        directory.resize(
            (directory.size() + package::kCipherBlock - 1) / package::kCipherBlock * package::kCipherBlock);
    }
    header.directorySize = static_cast<std::uint32_t>(directory.size());
    if (m_options.encipher)
        package::EncipherDirectory(header, directory.data(), directory.size());
    out.insert(out.end(), directory.begin(), directory.end());

    package::WriteHeader(header, out.data());
    UpdateCheckByte(out);
    return out;
}

bool PackageWriter::Save(const std::string& path) const
{
    std::string folder = plat::ParentPath(path);
    if (!folder.empty() && !plat::CreateFolderTree(folder))
        return false;
    return plat::ReplaceFile(path, Build());
}

void PackageWriter::UpdateCheckByte(std::vector<std::uint8_t>& archive)
{
    if (archive.size() >= package::kHeaderSize)
        archive[package::kHeaderSize - 1] = package::CheckByte(archive.data());
}

}  // namespace tools
