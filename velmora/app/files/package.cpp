/*
 * Reads a package archive held in memory and hands out its members, and writes new archives
 * through a temporary file. Open or OpenFromFile checks the 32-byte header. ReadDirectory then
 * takes the directory from the last directorySize bytes of the file, deciphers it when flagged and
 * fills m_directory, keyed by normalised name. OpenEntry turns a record into a file that
 * m_openMembers owns until ReleaseFile or Close. Writing runs Create, then AddEntry for each
 * member, then Save, called directly or from Close: member data goes after a zeroed header, the
 * directory goes last, and the real header is written over the zeros.
 */
#include "app/files/package.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <unistd.h>
#include <zlib.h>

#include "app/files/disk_file.h"
#include "app/files/memory_file.h"
#include "app/files/packed_file.h"
#include "app/files/win_file.h"
#include "app/log.h"
#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace {
// The key words a new archive carries in its header; with the directory's offset and size they make its key.
constexpr std::uint32_t kNewKeyWord1 = 0x7A3C19E5;
constexpr std::uint32_t kNewKeyWord2 = 0x2B6D4F81;
// Keeps entryCount, a 16-bit field, from wrapping: AddEntry refuses a new member once the
// directory holds this many.
constexpr std::size_t kMostEntries = 0xFFFF;
}  // namespace

// Close finishes a pending new archive with Save, so destroying a package that is still writing
// commits it.
cPackage::~cPackage() { Close(); }

bool cPackage::Open(const std::wstring& path)
{
    // Compared by normalised name, so "Data\Pack.arc" and "data/pack.arc" count as the same
    // archive; this also returns true while that path is being written and no archive is open.
    if ((IsOpen() || IsWriting()) && package::NormalizeName(m_path) == package::NormalizeName(path))
        return true;
    // Anything open or being written is closed first, which commits a pending new archive.
    Close();
    std::unique_ptr<iFile> archive(OpenDiskFile(path));
    // A missing archive is no error: the file manager then looks in the folder of the same name.
    if (!archive)
        return false;
    // OpenFromFile refuses the disk file unless it holds its bytes in memory.
    return OpenFromFile(std::move(archive), path);
}

bool cPackage::OpenFromFile(std::unique_ptr<iFile> archive, const std::wstring& path)
{
    Close();
    // The directory and members are later read by pointer from GetData, so only in-memory files
    // are taken; an empty file may lack a data pointer but then fails the header read.
    if (!archive || !archive->IsInMemory() || (!archive->GetData() && archive->GetSize() != 0))
        return false;
    // Held before the header is read so that each failure path below can drop it through Close.
    m_archive = std::move(archive);
    m_path = path;
    unsigned read = 0;
    // Read counts whole items here: one item of kHeaderSize bytes, so a file under 32 bytes yields
    // 0 and is refused.
    if (!m_archive->Seek(0, 0) || !m_archive->Read(m_headerBytes.data(), 1, package::kHeaderSize, &read) || read != 1) {
        Log().Error(L"cPackage::Open -> \"%ls\" is too short for a package header.", path.c_str());
        Close();
        return false;
    }
    m_header = package::ParseHeader(m_headerBytes.data());
    if (!CheckHeader()) {
        Log().Error(
            L"cPackage::Open -> \"%ls\" is not a package archive (magic, version or check byte).", path.c_str());
        Close();
        return false;
    }
    if (!ReadDirectory()) {
        Close();
        return false;
    }
    return true;
}

bool cPackage::CheckHeader() const { return package::HeaderValid(m_headerBytes.data()); }

bool cPackage::ReadDirectory()
{
    const unsigned size = m_archive->GetSize();
    const std::uint32_t directorySize = m_header.directorySize;
    // The directory is taken as the last directorySize bytes of the file, where
    // WriteDirectoryAndHeader puts it; a larger size would reach before the start of the data.
    if (directorySize > size) {
        Log().Error(L"cPackage::ReadDirectory -> the directory of \"%ls\" (%u bytes) is larger than the file"
                    L" (%u bytes).",
            m_path.c_str(), directorySize, size);
        return false;
    }
    // Rounded up to whole cipher blocks; the padding stays zero.
    std::vector<std::uint8_t> buffer((static_cast<std::size_t>(directorySize) + 7) / 8 * 8, 0);
    const auto* data = static_cast<const std::uint8_t*>(m_archive->GetData());
    if (directorySize > 0)
        std::memcpy(buffer.data(), data + (size - directorySize), directorySize);
    // The header's directoryOffset is not used to locate the directory; it only feeds the cipher
    // key.
    if (m_header.flags & package::kDirectoryEnciphered)
        package::DecipherDirectory(m_header, buffer.data(), buffer.size());

    // Reads stop at directorySize, not at the padded buffer size, so the zero padding is never
    // parsed as a record.
    cMemoryFile directory(buffer.data(), directorySize);
    std::vector<std::uint8_t> nameBytes;
    // Each 24-byte record is followed directly by its name of nameLength UTF-16 units; any short
    // read, overlong or unsafe name, or duplicate rejects the whole archive.
    for (unsigned i = 0; i < m_header.entryCount; ++i) {
        std::uint8_t recordBytes[package::kRecordSize];
        unsigned got = 0;
        if (!directory.Read(recordBytes, 1, package::kRecordSize, &got) || got != 1) {
            Log().Error(L"cPackage::ReadDirectory -> entry %u of %u in \"%ls\" is cut short.", i + 1,
                static_cast<unsigned>(m_header.entryCount), m_path.c_str());
            return false;
        }
        package::Record record = package::ParseRecord(recordBytes);
        if (record.nameLength >= package::kNameLimit) {
            Log().Error(L"cPackage::ReadDirectory -> entry %u in \"%ls\" has a name of %u characters.", i + 1,
                m_path.c_str(), static_cast<unsigned>(record.nameLength));
            return false;
        }
        nameBytes.assign(static_cast<std::size_t>(record.nameLength) * 2, 0);
        if (!directory.Read(nameBytes.data(), record.nameLength, 2, &got) || got != record.nameLength) {
            Log().Error(
                L"cPackage::ReadDirectory -> the name of entry %u in \"%ls\" is cut short.", i + 1, m_path.c_str());
            return false;
        }
        std::wstring name = plat::Utf16LeToWide(nameBytes.data(), nameBytes.size());
        // An empty name (nameLength 0) fails here too, along with absolute names and ".."
        // components.
        if (!package::NameIsSafe(name)) {
            Log().Error(L"cPackage::ReadDirectory -> entry %u in \"%ls\" has the unsafe name \"%ls\".", i + 1,
                m_path.c_str(), name.c_str());
            return false;
        }
        // Keyed by normalised name, so "A\b.txt" and "a/B.TXT" collide and count as a duplicate;
        // the stored name keeps its case and separators for EntryNames and messages.
        auto [it, added] = m_directory.try_emplace(package::NormalizeName(name), Entry {record, name});
        if (!added) {
            Log().Error(L"cPackage::ReadDirectory -> \"%ls\" appears twice in \"%ls\".", name.c_str(), m_path.c_str());
            return false;
        }
    }
    return true;
}

bool cPackage::Contains(const std::wstring& name) const
{
    return IsOpen() && m_directory.count(package::NormalizeName(name)) != 0;
}

std::vector<std::wstring> cPackage::EntryNames() const
{
    std::vector<std::wstring> names;
    names.reserve(m_directory.size());
    // Map order is the order of the normalised names, not the order in the file.
    for (const auto& [key, entry] : m_directory)
        names.push_back(entry.storedName);
    return names;
}

iFile* cPackage::OpenEntry(const std::wstring& name)
{
    if (!IsOpen())
        return nullptr;
    auto it = m_directory.find(package::NormalizeName(name));
    if (it == m_directory.end())
        return nullptr;
    const package::Record& record = it->second.record;
    // Locked members still show up in Contains and EntryNames but cannot be opened.
    if (record.memberFlags & package::kMemberLocked)
        return nullptr;
    // Summed in 64 bits so an offset near 4 GiB plus a size cannot wrap: 0xFFFFFFF0 + 0x20 is
    // 0x100000010, past any archive, not 0x10.
    const std::uint64_t end = static_cast<std::uint64_t>(record.dataOffset) + record.storedSize;
    if (end > m_archive->GetSize()) {
        Log().Error(L"cPackage::OpenEntry -> \"%ls\" lies past the end of \"%ls\".", it->second.storedName.c_str(),
            m_path.c_str());
        return nullptr;
    }
    const auto* stored = static_cast<const std::uint8_t*>(m_archive->GetData()) + record.dataOffset;
    std::unique_ptr<iFile> file;
    if (record.memberFlags & package::kMemberStored) {
        file = std::make_unique<cMemoryFile>(stored, record.storedSize);
    } else {
        auto packed = std::make_unique<cPackedFile>(stored, record.storedSize, record.unpackedSize);
        // A member that fails to inflate is still returned, as an empty file, after the error is
        // logged.
        if (!packed->Inflated())
            Log().Error(L"cPackage::OpenEntry -> \"%ls\" in \"%ls\" does not inflate to %u bytes.",
                it->second.storedName.c_str(), m_path.c_str(), record.unpackedSize);
        file = std::move(packed);
    }
    // The package owns the file; the caller gets only a raw pointer and must hand it back through
    // ReleaseFile or let Close delete it.
    m_openMembers.push_back(std::move(file));
    return m_openMembers.back().get();
}

bool cPackage::ReleaseFile(iFile* file)
{
    // Linear search by pointer; a pointer this package did not hand out changes nothing.
    auto it = std::find_if(m_openMembers.begin(), m_openMembers.end(),
        [file](const std::unique_ptr<iFile>& member) { return member.get() == file; });
    if (it == m_openMembers.end())
        return false;
    m_openMembers.erase(it);
    return true;
}

void cPackage::Close()
{
    // Members go before the archive, since stored ones point into its data.
    m_openMembers.clear();
    m_archive.reset();
    // Only while writing: Save commits the new archive and resets m_writer, which is separate from
    // m_archive.
    if (IsWriting())
        Save();
    m_writePosition = 0;
    m_directory.clear();
    m_path.clear();
    m_headerBytes.fill(0);
    m_header = package::Header {};
}

bool cPackage::Create(const std::wstring& path, std::optional<std::uint32_t> timeStamp)
{
    Close();
    std::string archive = plat::ResolveForWrite(plat::WideToUtf8(path));
    // The archive is renamed into place in the folder it was started in, whatever the current folder then.
    if (archive.empty() || archive.front() != '/')
        archive = plat::JoinPath(plat::CurrentFolder(), archive);
    // The temporary file sits in the archive's own folder, so CommitTemporary can rename it into
    // place there.
    const std::string temporary = plat::CreateTemporaryBeside(archive);
    auto writer = std::make_unique<cWinFile>();
    if (temporary.empty() || !writer->Open(plat::Utf8ToWide(temporary), false)) {
        Log().Error(L"cPackage::Create -> cannot write beside \"%ls\".", path.c_str());
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        return false;
    }
    m_writer = std::move(writer);
    m_temporaryPath = temporary;
    m_archivePath = archive;
    m_path = path;
    m_timeStamp = timeStamp;
    m_writeFailed = false;
    // The header is written last, over these bytes.
    const std::uint8_t zeros[package::kHeaderSize] {};
    m_writePosition = 0;
    // m_writePosition becomes 32, so the first member's dataOffset is kHeaderSize.
    if (!WriteAt(0, zeros, sizeof zeros)) {
        Close();
        return false;
    }
    return true;
}

bool cPackage::WriteAt(unsigned position, const void* data, unsigned size)
{
    unsigned written = 0;
    // Seek takes an int position, which is why AddEntry and WriteDirectoryAndHeader keep every end
    // under INT32_MAX; a size of 0 only seeks. Any failure sets m_writeFailed, so Save refuses the
    // archive.
    const bool ok = m_writer->Seek(static_cast<int>(position), 0)
        && (size == 0 || m_writer->Write(data, 1, size, &written)) && written == (size == 0 ? 0u : 1u);
    if (!ok)
        m_writeFailed = true;
    else
        m_writePosition = std::max(m_writePosition, position + size);
    return ok;
}

bool cPackage::AddEntry(const std::wstring& name, const void* data, unsigned size, std::uint16_t memberFlags)
{
    // Checks that refuse a member without spoiling the archive come first: not writing, already
    // failed, a name that does not fit, 65535 members, or null data with a non-zero size.
    if (!IsWriting() || m_writeFailed || !package::NameFits(name) || m_directory.size() >= kMostEntries
        || (!data && size != 0))
        return false;
    const std::wstring key = package::NormalizeName(name);
    // Duplicates are judged by normalised name, as ReadDirectory judges them.
    if (m_directory.count(key) != 0)
        return false;

    // From here on a failure spoils the archive: it is not written, so it can never lack a member silently.
    std::vector<std::uint8_t> packed;
    const void* stored = data;
    std::uint64_t storedSize = size;
    if (!(memberFlags & package::kMemberStored)) {
        // compressBound gives the worst-case deflated size, so compress2 has room; length then
        // shrinks to the actual packed size.
        uLongf length = compressBound(size);
        packed.resize(length);
        if (compress2(packed.data(), &length, static_cast<const Bytef*>(data), size, Z_BEST_COMPRESSION) != Z_OK) {
            m_writeFailed = true;
            return false;
        }
        stored = packed.data();
        storedSize = length;
    }
    // Checked in 64 bits: the member's end must stay within the int range that WriteAt seeks in.
    if (m_writePosition + storedSize > INT32_MAX) {
        m_writeFailed = true;
        return false;
    }

    package::Record record;
    record.storedSize = static_cast<std::uint32_t>(storedSize);
    record.unpackedSize = size;
    record.dataOffset = m_writePosition;
    // NameFits has already kept this under 1024, so it fits the 16-bit field; characters beyond
    // U+FFFF count as two units.
    record.nameLength = static_cast<std::uint16_t>(plat::WideToUtf16Le(name).size() / 2);
    record.memberFlags = memberFlags;
    // On a failed write WriteAt has already set m_writeFailed, and the member is not recorded.
    if (!WriteAt(m_writePosition, stored, record.storedSize))
        return false;
    m_directory.emplace(key, Entry {record, name});
    return true;
}

bool cPackage::WriteDirectoryAndHeader()
{
    std::vector<std::uint8_t> directory;
    // Records come out in normalised-name order, each followed by its UTF-16 name, which is the
    // layout ReadDirectory parses.
    for (const auto& [key, entry] : m_directory) {
        std::uint8_t bytes[package::kRecordSize];
        package::WriteRecord(entry.record, bytes);
        directory.insert(directory.end(), bytes, bytes + sizeof bytes);
        plat::AppendUtf16Le(directory, entry.storedName);
    }
    // Zero padding to whole cipher blocks: records and names totalling 100 bytes become 104.
    directory.resize((directory.size() + package::kCipherBlock - 1) / package::kCipherBlock * package::kCipherBlock);
    if (m_writePosition + directory.size() > INT32_MAX)
        return false;

    package::Header header;
    header.keyWord1 = kNewKeyWord1;
    header.keyWord2 = kNewKeyWord2;
    header.flags = package::kDirectoryEnciphered;
    header.timeStamp = m_timeStamp ? *m_timeStamp : static_cast<std::uint32_t>(std::time(nullptr));
    // directoryOffset and directorySize are part of the cipher key, so both are set before
    // EncipherDirectory; the directory is written last, so it ends at the file's end, where
    // ReadDirectory looks for it.
    header.directoryOffset = m_writePosition;
    header.directorySize = static_cast<std::uint32_t>(directory.size());
    header.entryCount = static_cast<std::uint16_t>(m_directory.size());
    package::EncipherDirectory(header, directory.data(), directory.size());
    if (!WriteAt(m_writePosition, directory.data(), static_cast<unsigned>(directory.size())))
        return false;

    std::uint8_t bytes[package::kHeaderSize];
    package::WriteHeader(header, bytes);
    // The check byte covers bytes 0 to 30 as written, so it is computed after WriteHeader and then
    // stored over byte 31.
    bytes[package::kHeaderSize - 1] = package::CheckByte(bytes);
    // Written last, over the zeros Create put at offset 0.
    return WriteAt(0, bytes, sizeof bytes);
}

bool cPackage::Save()
{
    if (!IsWriting())
        return false;
    bool ok = !m_writeFailed && WriteDirectoryAndHeader();
    // The writer is closed before the rename, so the temporary file is complete when it replaces
    // the archive.
    m_writer.reset();
    // Renamed over the old archive, never deleted first: a failure anywhere keeps the old one whole.
    ok = ok && plat::CommitTemporary(m_temporaryPath, m_archivePath);
    if (!ok) {
        Log().Error(L"cPackage::Save -> \"%ls\" could not be written; the archive there is kept.", m_path.c_str());
        ::unlink(m_temporaryPath.c_str());
    }
    m_temporaryPath.clear();
    m_archivePath.clear();
    return ok;
}
