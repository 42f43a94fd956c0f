// A package archive read into memory once (mapped or read whole); its members are handed out
// as files: stored ones as views into the archive, compressed ones inflated when opened. The same
// object writes a new archive: Create, AddEntry for each member, then Save (or Close).
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/files/file.h"
#include "app/files/package_format.h"

class cPackage {
public:
    cPackage() = default;
    ~cPackage();
    cPackage(const cPackage&) = delete;
    cPackage& operator=(const cPackage&) = delete;

    // Opens the archive at path (relative to the current folder, found without regard to case).
    // True at once when that archive is already open. Any failure leaves the package closed.
    bool Open(const std::wstring& path);
    // The same on an archive already held by a memory-kind file, which the package takes;
    // path names the archive in messages.
    bool OpenFromFile(std::unique_ptr<iFile> archive, const std::wstring& path);
    bool IsOpen() const { return m_archive != nullptr; }
    const std::wstring& GetPath() const { return m_path; }

    // Magic, version limit and check byte of the header read by Open.
    bool CheckHeader() const;
    bool Contains(const std::wstring& name) const;
    // Names of all members as stored, in the order of their normalised names.
    std::vector<std::wstring> EntryNames() const;
    // A member as a file the package keeps until ReleaseFile or Close; null when it is missing,
    // locked or lies outside the archive.
    iFile* OpenEntry(const std::wstring& name);
    // Deletes a file handed out by OpenEntry; false for any other file.
    bool ReleaseFile(iFile* file);
    // Deletes every member still out and forgets the archive; finishes a new archive first (Save).
    void Close();

    // Starts a new archive at path (found without regard to case): closes what is open, then writes into a
    // temporary file beside it. Save stamps the archive with the current time unless timeStamp fixes it (so
    // that generated data comes out the same on every run).
    bool Create(const std::wstring& path, std::optional<std::uint32_t> timeStamp = std::nullopt);
    bool IsWriting() const { return m_writer != nullptr; }
    // Appends a member to the new archive, zlib-compressed unless memberFlags hold package::kMemberStored;
    // other flags (package::kMemberLocked) are kept. False, and nothing added, for a name the reader would
    // refuse (unsafe, 1024 UTF-16 units or more, already present) or past 65535 members. A member that
    // cannot be written (compression, past 2 GiB, a failed write) spoils the archive: Save then fails.
    bool AddEntry(const std::wstring& name, const void* data, unsigned size, std::uint16_t memberFlags = 0);
    // Finishes the new archive: the directory in the order of the normalised names, rounded up to whole
    // cipher blocks and enciphered, then the header; the temporary file is renamed over the archive's path.
    // True when the rename succeeded; on any failure the old archive stays as it was.
    bool Save();

private:
    struct Entry {
        package::Record record;
        std::wstring storedName;
    };

    bool ReadDirectory();
    bool WriteAt(unsigned position, const void* data, unsigned size);
    // The directory and the header of the new archive, into the writer.
    bool WriteDirectoryAndHeader();

    std::array<std::uint8_t, package::kHeaderSize> m_headerBytes {};
    package::Header m_header;
    std::list<std::unique_ptr<iFile>> m_openMembers;
    std::map<std::wstring, Entry> m_directory;
    std::unique_ptr<iFile> m_archive;
    std::wstring m_path;
    // While a new archive is written: the temporary file, its name and the archive's, where the next
    // member goes, and whether a write failed.
    std::unique_ptr<iFile> m_writer;
    std::string m_temporaryPath;
    std::string m_archivePath;
    unsigned m_writePosition = 0;
    bool m_writeFailed = false;
    std::optional<std::uint32_t> m_timeStamp;
};
