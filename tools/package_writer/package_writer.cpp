/*
 * Keeps the members in memory and writes them in one go. Add refuses names the archive would
 * refuse. Save has cPackage create the file with the chosen time stamp, add each member and save.
 * When enciphering is off, Save reads the written file back and deciphers its directory in place;
 * the two static helpers clear the flag and recompute the check byte.
 */
#include "package_writer.h"

#include "app/files/package.h"
#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace tools {

bool PackageWriter::Add(
    const std::wstring& name, std::vector<std::uint8_t> data, Storage storage, std::uint16_t extraFlags)
{
    // The same rules as the archive writer's, checked here so that the caller learns which member failed.
    if (!package::NameFits(name) || m_members.size() >= 0xFFFF || data.size() > UINT32_MAX)
        return false;
    // Duplicates are found by comparing normalised names, so two spellings that normalise alike
    // collide; the search runs over every member.
    const std::wstring key = package::NormalizeName(name);
    for (const auto& member : m_members)
        if (package::NormalizeName(member.name) == key)
            return false;
    const std::uint16_t flags = extraFlags | (storage == Storage::Stored ? package::kMemberStored : 0);
    m_members.push_back({name, std::move(data), flags});
    return true;
}

bool PackageWriter::Save(const std::string& path) const
{
    const std::string folder = plat::ParentPath(path);
    if (!folder.empty() && !plat::CreateFolderTree(folder))
        return false;
    cPackage archive;
    if (!archive.Create(plat::Utf8ToWide(path), m_options.timeStamp))
        return false;
    // The names passed Add's checks, so a member refused here is one that could not be written: the archive
    // is then spoilt and Save leaves the old file.
    bool added = true;
    // AddEntry stands before the &&, so each member is still attempted after an earlier one fails.
    for (const Member& member : m_members)
        added
            = archive.AddEntry(member.name, member.data.data(), static_cast<unsigned>(member.data.size()), member.flags)
            && added;
    if (!archive.Save() || !added)
        return false;
    if (m_options.encipher)
        return true;
    auto bytes = plat::ReadWholeFile(path);
    return bytes && DecipherDirectory(*bytes) && plat::ReplaceFile(path, *bytes);
}

void PackageWriter::UpdateCheckByte(std::vector<std::uint8_t>& archive)
{
    if (archive.size() >= package::kHeaderSize)
        archive[package::kHeaderSize - 1] = package::CheckByte(archive.data());
}

bool PackageWriter::DecipherDirectory(std::vector<std::uint8_t>& archive)
{
    if (archive.size() < package::kHeaderSize)
        return false;
    package::Header header = package::ParseHeader(archive.data());
    // The directory is the last directorySize bytes. A size larger than what follows the header is
    // refused before any byte changes.
    if (!(header.flags & package::kDirectoryEnciphered) || header.directorySize > archive.size() - package::kHeaderSize)
        return false;
    package::DecipherDirectory(header, archive.data() + archive.size() - header.directorySize, header.directorySize);
    header.flags = static_cast<std::uint8_t>(header.flags & ~package::kDirectoryEnciphered);
    package::WriteHeader(header, archive.data());
    // The header was just rewritten, so the check byte is taken again from the new bytes.
    UpdateCheckByte(archive);
    return true;
}

}  // namespace tools
