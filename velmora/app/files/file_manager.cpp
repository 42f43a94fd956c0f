/*
 * Holds the alias table, the search paths, the open packages, and a map from each file handed out
 * to its package entry (null for a disk file). Open by name goes through Lookup, then the disk
 * opener, then SearchCandidates. Open by package reuses an archive already open, opens a new one,
 * or falls back to a folder. Close uses the map to choose between deleting a disk file and handing
 * a member back to its package. The package is removed when its use count drops to zero. The entry
 * pointers in the map stay valid because m_packages is a list.
 */
#include "app/files/file_manager.h"

#include <algorithm>

#include "app/files/disk_file.h"
#include "app/log.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace {

// A name with a drive letter ("c:/...") is never combined with a search path.
bool IsAbsolute(const std::wstring& path) { return path.size() >= 4 && path[1] == L':' && path[2] == L'/'; }

}  // namespace

cFileManager& cFileManager::Instance()
{
    static cFileManager manager;
    return manager;
}

cFileManager::~cFileManager()
{
    // Disk files still out are deleted here; package members go with their packages.
    for (auto& [file, entry] : m_openFiles)
        if (!entry)
            delete file;
    m_openFiles.clear();
    m_packages.clear();
}

std::wstring cFileManager::NormalizePath(const std::wstring& path, bool trailingSlash)
{
    // For example "Data\\Maps" becomes "data/maps", and with trailingSlash "data/maps/".
    std::wstring out = plat::ToLower(plat::NormalizeSeparators(path));
    if (trailingSlash && (out.empty() || out.back() != L'/'))
        out.push_back(L'/');
    return out;
}

iFile* cFileManager::OpenDiskFile(const std::wstring& path) { return ::OpenDiskFile(path); }

std::wstring cFileManager::Lookup(const std::wstring& name) const
{
    // The key is only lower-cased, the same way AddAlias stores it; the stored target is already
    // normalised.
    auto alias = m_aliases.find(plat::ToLower(name));
    return alias != m_aliases.end() ? alias->second : NormalizePath(name);
}

std::vector<std::wstring> cFileManager::SearchCandidates(const std::wstring& path) const
{
    std::vector<std::wstring> candidates;
    if (IsAbsolute(path))
        return candidates;
    // Search paths end in '/', so "/maps/a.csv" under "data/" gives "data/maps/a.csv".
    std::wstring relative = !path.empty() && path.front() == L'/' ? path.substr(1) : path;
    for (const auto& searchPath : m_searchPaths)
        candidates.push_back(searchPath + relative);
    return candidates;
}

iFile* cFileManager::Track(iFile* file, PackageEntry* entry)
{
    // A null file passes through untracked, so callers can return Track's result directly.
    if (file)
        m_openFiles[file] = entry;
    return file;
}

iFile* cFileManager::Open(const std::wstring& name)
{
    std::wstring path = Lookup(name);
    // The path is tried as given first, that is relative to the current folder. Then each search
    // path is tried in the order added, and the first hit wins.
    iFile* file = OpenDiskFile(path);
    if (!file) {
        for (const auto& candidate : SearchCandidates(path))
            if ((file = OpenDiskFile(candidate)))
                break;
    }
    return Track(file, nullptr);
}

iFile* cFileManager::Open(const std::wstring& packageName, const std::wstring& memberName)
{
    std::wstring packagePath = NormalizePath(packageName);
    std::wstring member = Lookup(memberName);

    auto open = std::find_if(
        m_packages.begin(), m_packages.end(), [&](const PackageEntry& entry) { return entry.path == packagePath; });
    if (open != m_packages.end()) {
        iFile* file = open->package->OpenEntry(member);
        // The use count rises only when the member actually opened; Track ignores a null file.
        if (file)
            ++open->useCount;
        return Track(file, &*open);
    }

    auto package = std::make_unique<cPackage>();
    if (!package->Open(packagePath)) {
        // No archive: the folder of the same name ("data/language.pkg" -> "data/language/").
        std::wstring folder = packagePath.substr(0, packagePath.size() - std::min<std::size_t>(4, packagePath.size()));
        return Open(folder + L"/" + member);
    }
    // Checked before an entry is added, so a missing member leaves no package open.
    if (!package->Contains(member)) {
        Log().Error(
            L"cFileManager::Open -> Unable to find \"%ls\" in package \"%ls\".", member.c_str(), packagePath.c_str());
        return nullptr;
    }
    // The archive just read becomes the shared entry; it is not read a second time.
    PackageEntry& entry = m_packages.emplace_back(PackageEntry {packagePath, std::move(package), 0});
    iFile* file = entry.package->OpenEntry(member);
    if (!file) {
        // Dropping the new entry destroys the package with it.
        m_packages.pop_back();
        return nullptr;
    }
    entry.useCount = 1;
    return Track(file, &entry);
}

void cFileManager::Close(iFile* file)
{
    if (!file)
        return;
    auto it = m_openFiles.find(file);
    // A file the manager did not hand out is deleted anyway, and an exception from its destructor
    // is swallowed.
    if (it == m_openFiles.end()) {
        try {
            delete file;
        } catch (...) {
        }
        return;
    }
    PackageEntry* entry = it->second;
    m_openFiles.erase(it);
    if (!entry) {
        delete file;
        return;
    }
    entry->package->ReleaseFile(file);
    // With two members out, the first Close leaves 1 and the second reaches 0, which removes the
    // entry and destroys the package.
    if (--entry->useCount <= 0)
        m_packages.remove_if([entry](const PackageEntry& e) { return &e == entry; });
}

std::wstring cFileManager::ResolvePath(const std::wstring& name)
{
    std::wstring path = Lookup(name);
    // Same order as Open by name, but it only checks that the file exists and returns its spelling
    // on disk.
    auto resolve = [](const std::wstring& candidate) {
        auto found = plat::ResolveCaseInsensitive(plat::WideToUtf8(candidate));
        return found ? plat::Utf8ToWide(*found) : std::wstring();
    };
    std::wstring found = resolve(path);
    if (!found.empty())
        return found;
    for (const auto& candidate : SearchCandidates(path))
        if (!(found = resolve(candidate)).empty())
            return found;
    return {};
}

bool cFileManager::AddSearchPath(const std::wstring& path)
{
    std::wstring normal = NormalizePath(path, true);
    // Duplicates compare after normalising, so "Data\\" and "data" count as the same path.
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), normal) != m_searchPaths.end())
        return false;
    m_searchPaths.push_back(normal);
    return true;
}

bool cFileManager::RemoveSearchPath(const std::wstring& path)
{
    auto it = std::find(m_searchPaths.begin(), m_searchPaths.end(), NormalizePath(path, true));
    if (it == m_searchPaths.end())
        return false;
    m_searchPaths.erase(it);
    return true;
}

bool cFileManager::AddAlias(const std::wstring& alias, const std::wstring& path)
{
    // An empty target is ignored yet still reports true; an existing alias is overwritten.
    if (!path.empty())
        m_aliases[plat::ToLower(alias)] = NormalizePath(path);
    return true;
}

bool cFileManager::RemoveAlias(const std::wstring& alias) { return m_aliases.erase(plat::ToLower(alias)) != 0; }

int cFileManager::PackageUseCount(const std::wstring& packageName) const
{
    std::wstring path = NormalizePath(packageName);
    for (const auto& entry : m_packages)
        if (entry.path == path)
            return entry.useCount;
    return 0;
}
