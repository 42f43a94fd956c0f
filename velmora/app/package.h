// A package archive read into memory once (mapped or read whole); its members are handed out
// as files: stored ones as views into the archive, compressed ones inflated when opened.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/file.h"
#include "app/package_format.h"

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
    // Deletes every member still out and forgets the archive.
    void Close();

private:
    struct Entry {
        package::Record record;
        std::wstring storedName;
    };

    bool ReadDirectory();

    std::array<std::uint8_t, package::kHeaderSize> m_headerBytes {};
    package::Header m_header;
    std::list<std::unique_ptr<iFile>> m_openMembers;
    std::map<std::wstring, Entry> m_directory;
    std::unique_ptr<iFile> m_archive;
    std::wstring m_path;
};
