// The one way game data is read: names are resolved through an alias table, then relative to
// the current folder, then under each search path; members of package archives are served from
// the archive in memory. Every file handed out is given back with Close, which also closes a
// package when its last member goes. Names are case-insensitive and take '\' or '/'.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/files/file.h"
#include "app/files/package.h"

class cFileManager {
public:
    // The game's manager, created on first use and destroyed at exit.
    static cFileManager& Instance();

    cFileManager() = default;
    ~cFileManager();
    cFileManager(const cFileManager&) = delete;
    cFileManager& operator=(const cFileManager&) = delete;

    // A disk file found by name (alias, current folder, search paths), whole in memory; null when missing.
    iFile* Open(const std::wstring& name);
    // A member of a package archive; when the archive cannot be opened, the file of that name in
    // the folder named like the archive without its extension.
    iFile* Open(const std::wstring& packageName, const std::wstring& memberName);
    // Gives back a file from either Open; any other file is simply deleted.
    void Close(iFile* file);
    // The path under which a disk file of that name exists (as found on disk), or "".
    std::wstring ResolvePath(const std::wstring& name);

    bool AddSearchPath(const std::wstring& path);
    bool RemoveSearchPath(const std::wstring& path);
    bool AddAlias(const std::wstring& alias, const std::wstring& path);
    bool RemoveAlias(const std::wstring& alias);

    // Lower case, '/' separators and, with trailingSlash, a final '/'.
    static std::wstring NormalizePath(const std::wstring& path, bool trailingSlash = false);
    // The disk file opener (app/files/disk_file.h), under the manager's name.
    static iFile* OpenDiskFile(const std::wstring& path);

    // For tests: how many packages are open and how many members one of them has out (0 when not open).
    std::size_t OpenPackageCount() const { return m_packages.size(); }
    int PackageUseCount(const std::wstring& packageName) const;

private:
    struct PackageEntry {
        std::wstring path;
        std::unique_ptr<cPackage> package;
        int useCount = 0;
    };

    // The alias target of a name, else the name normalised.
    std::wstring Lookup(const std::wstring& name) const;
    // Search-path candidates of a path that is not absolute (one leading '/' dropped).
    std::vector<std::wstring> SearchCandidates(const std::wstring& path) const;
    iFile* Track(iFile* file, PackageEntry* entry);

    std::map<std::wstring, std::wstring> m_aliases;
    std::vector<std::wstring> m_searchPaths;
    // A list, so that an entry stays where it is while others come and go.
    std::list<PackageEntry> m_packages;
    // Each file handed out, with its package entry or null for a disk file.
    std::unordered_map<iFile*, PackageEntry*> m_openFiles;
};
