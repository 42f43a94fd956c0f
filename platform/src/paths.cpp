/*
 * Resolves paths written with any letter case or with backslashes against a case-sensitive file
 * system, and offers small path helpers. ResolveCaseInsensitive walks the path one part at a time.
 * It keeps each part that exists as written and otherwise scans that part's folder for a name that
 * is equal without regard to case. ResolveForWrite and FirstFreeNumber build on it to name files
 * that may not exist yet.
 */
#include "plat/paths.h"

#include <climits>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "plat/text.h"

namespace plat {
namespace {

bool Exists(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

std::vector<std::string> Split(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= gives the last part its own pass. Empty parts from doubled, leading or trailing
    // slashes are skipped, so "/a//b/" gives a and b.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > start)
            parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The entry of folder whose name equals name without regard to case.
std::optional<std::string> FindInFolder(const std::string& folder, const std::string& name)
{
    // An empty folder means the current directory, which is where a relative path starts.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return std::nullopt;
    std::wstring wanted = ToLower(Utf8ToWide(name));
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(dir)) {
        // Both names are folded with ToLower, so only letters that ToLowerChar folds match in
        // either case. The first matching entry wins.
        if (ToLower(Utf8ToWide(entry->d_name)) == wanted) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path)
{
    std::string out(path);
    for (auto& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::wstring NormalizeSeparators(std::wstring_view path)
{
    std::wstring out(path);
    for (auto& c : out)
        if (c == L'\\')
            c = L'/';
    return out;
}

std::optional<std::string> ResolveCaseInsensitive(std::string_view rawPath)
{
    std::string path = NormalizeSeparators(rawPath);
    if (path.empty())
        return std::nullopt;
    // A path that exists exactly as given comes back without any folder scan.
    if (Exists(path))
        return path;
    bool absolute = path.front() == '/';
    std::string current = absolute ? "/" : "";
    for (const std::string& part : Split(path)) {
        std::string candidate = current.empty() ? part : JoinPath(current, part);
        // Dot parts and parts that exist as written are kept unchanged; only a missing part costs
        // a folder scan.
        if (part == "." || part == ".." || Exists(candidate)) {
            current = candidate;
            continue;
        }
        auto match = FindInFolder(current, part);
        // One part with no match in any case fails the whole path.
        if (!match)
            return std::nullopt;
        current = current.empty() ? *match : JoinPath(current, *match);
    }
    return current;
}

std::string ResolveForWrite(std::string_view rawPath)
{
    std::string path = NormalizeSeparators(rawPath);
    if (auto existing = ResolveCaseInsensitive(path))
        return *existing;
    std::string parent = ParentPath(path);
    std::string name = FileName(path);
    // A bare name that matches no file comes back as written.
    if (parent.empty())
        return name;
    if (auto folder = ResolveCaseInsensitive(parent))
        return JoinPath(*folder, name);
    // If the folder cannot be found either, the normalised path comes back unchanged.
    return path;
}

int FirstFreeNumber(int first, const std::function<std::string(int)>& nameFor)
{
    int number = first;
    // The count goes up from first until nameFor gives a name that no file matches, and it stops
    // at INT_MAX. For example, starting at 1 with save1 and save2 present returns 3.
    while (number < INT_MAX && ResolveCaseInsensitive(nameFor(number)))
        ++number;
    return number;
}

std::string JoinPath(std::string_view a, std::string_view b)
{
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    std::string out(a);
    bool aSlash = out.back() == '/';
    bool bSlash = b.front() == '/';
    // Exactly one slash joins the two parts, so JoinPath("a/", "/b") and JoinPath("a", "b") both
    // give "a/b".
    if (aSlash && bSlash)
        out.append(b.substr(1));
    else if (!aSlash && !bSlash)
        out.append("/").append(b);
    else
        out.append(b);
    return out;
}

std::string ParentPath(std::string_view path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    // A file directly under the root has "/" as its parent, not an empty text.
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

std::string FileName(std::string_view path)
{
    std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace plat
