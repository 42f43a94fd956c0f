/*
 * File and folder helpers for Linux paths. They locate the program and user data folders, and
 * check, create, read and replace files. ReplaceFile writes a hidden temporary ".<name>.XXXXXX"
 * beside the target, syncs it, and renames it over the target, so the target holds either the old
 * or the new content. CreateTemporaryBeside and CommitTemporary split that scheme into two calls
 * for callers that write the temporary themselves. RemoveStaleReplaceFiles deletes temporaries
 * that were left behind.
 */
#include "plat/folders.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plat/paths.h"

namespace plat {
namespace {

std::string WithoutTrailingSlash(std::string path)
{
    // A lone "/" is kept, so the root stays the root; "a//" becomes "a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

constexpr char kTemporaryMark[] = "XXXXXX";  // mkstemp's six letters or digits
constexpr std::size_t kTemporaryMarkLength = sizeof kTemporaryMark - 1;

// ".<name>.XXXXXX" with a non-empty name and the mark made of letters and digits.
bool IsReplaceTemporaryName(const std::string& name)
{
    // Nine characters at least: the leading dot, one name character, a dot, and the six-character
    // mark, as in ".a.Ab3xY9".
    if (name.size() < kTemporaryMarkLength + 3 || name.front() != '.')
        return false;
    const std::size_t markStart = name.size() - kTemporaryMarkLength;
    // Safe, because the size check guarantees markStart is at least 3.
    if (name[markStart - 1] != '.')
        return false;
    for (std::size_t i = markStart; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

// The mkstemp pattern of the temporary file beside path.
std::vector<char> TemporaryPattern(const std::string& path)
{
    const std::string folder = ParentPath(path);
    // For example, "saves/game.dat" gives "saves/.game.dat.XXXXXX". A bare name is placed in ".".
    const std::string pattern = JoinPath(folder.empty() ? "." : folder, "." + FileName(path) + "." + kTemporaryMark);
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkstemp rewrites the mark in place, so it needs a writable, NUL-terminated buffer.
    name.push_back('\0');
    return name;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Partial writes advance the buffer, and the loop continues until everything is written.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string ProgramFolder()
{
    char buffer[PATH_MAX + 1];
    // readlink writes no terminator, so only the returned length is used.
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return CurrentFolder();
    return ParentPath(std::string(buffer, static_cast<std::size_t>(n)));
}

std::string UserDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return WithoutTrailingSlash(xdg);
    const char* home = std::getenv("HOME");
    // When HOME is unset or empty, "/tmp" stands in.
    return JoinPath(home && *home ? home : "/tmp", ".local/share");
}

std::string CurrentFolder()
{
    char buffer[PATH_MAX + 1];
    if (!::getcwd(buffer, sizeof buffer))
        return ".";
    return buffer;
}

bool ChangeFolder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool FileExists(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolderTree(const std::string& rawPath)
{
    std::string path = WithoutTrailingSlash(NormalizeSeparators(rawPath));
    if (path.empty())
        return false;
    if (IsFolder(path))
        return true;
    std::string parent = ParentPath(path);
    // Parents are created first. Stopping when the parent equals the path ends the recursion at
    // the root.
    if (!parent.empty() && parent != path && !CreateFolderTree(parent))
        return false;
    // A failed mkdir still counts as success if the folder exists by then.
    return ::mkdir(path.c_str(), 0755) == 0 || IsFolder(path);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.insert(data.end(), chunk, chunk + n);
    }
    ::close(fd);
    return data;
}

bool ReplaceFile(const std::string& path, const void* data, std::size_t size, int* error)
{
    std::vector<char> name = TemporaryPattern(path);
    // The first step that fails gives the reason.
    int failure = 0;
    const auto step = [&failure](bool done) {
        // Only the first failure's errno is kept; EIO is used when errno is 0.
        if (!done && failure == 0)
            failure = errno != 0 ? errno : EIO;
        return done;
    };
    int fd = ::mkstemp(name.data());
    // mkstemp creates the file with mode 0600. After a failed write, the fsync is skipped, but
    // fchmod and close still run so the descriptor is closed.
    if (step(fd >= 0)) {
        if (step(WriteAll(fd, static_cast<const std::uint8_t*>(data), size)))
            step(::fsync(fd) == 0);
        step(::fchmod(fd, 0644) == 0);
        step(::close(fd) == 0);
        // The rename happens only when every earlier step succeeded. Otherwise the temporary is
        // removed.
        if (failure == 0 && step(::rename(name.data(), path.c_str()) == 0))
            return true;
        ::unlink(name.data());
    }
    if (error)
        *error = failure;
    return false;
}

std::string CreateTemporaryBeside(const std::string& path)
{
    std::vector<char> name = TemporaryPattern(path);
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    // Returns the temporary's path, closed, with mode 0644. An empty string means failure.
    const bool ok = ::fchmod(fd, 0644) == 0;
    ::close(fd);
    if (!ok) {
        ::unlink(name.data());
        return {};
    }
    return name.data();
}

bool CommitTemporary(const std::string& temporary, const std::string& path)
{
    // The file is reopened so its contents are synced before the rename makes them visible under
    // the target name.
    int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced && ::rename(temporary.c_str(), path.c_str()) == 0;
}

int RemoveStaleReplaceFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // An error, from opening or from advancing, ends the walk; the count of files removed so far
    // is returned.
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    int removed = 0;
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code statusError;
        // Symlinks are skipped even when they point to a regular file.
        if (!entry->is_regular_file(statusError) || entry->is_symlink(statusError))
            continue;
        if (IsReplaceTemporaryName(entry->path().filename().string()) && ::unlink(entry->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool CopyWholeFile(const std::string& from, const std::string& to, bool failIfExists)
{
    // The copy goes through ReplaceFile, so an existing target is replaced whole rather than
    // overwritten in place.
    if (failIfExists && FileExists(to))
        return false;
    auto data = ReadWholeFile(from);
    return data && ReplaceFile(to, *data);
}

}  // namespace plat
