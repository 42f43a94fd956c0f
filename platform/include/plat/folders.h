// Folders and whole files: the program's folder, the per-user data folder, creating folder
// trees, copying, and replacing a file atomically (temporary file in the same folder, flush, rename).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The folder holding the running program (from /proc/self/exe), without a trailing '/'.
std::string ProgramFolder();
// $XDG_DATA_HOME, or ~/.local/share when it is unset or empty; without a trailing '/'.
std::string UserDataFolder();

std::string CurrentFolder();
bool ChangeFolder(const std::string& path);

bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
// Creates the folder and every missing parent; true when it exists afterwards.
bool CreateFolderTree(const std::string& path);

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

// Writes data to a temporary file beside path (".<file name>.XXXXXX", six letters or digits), flushes it
// to disk and renames it over path. On any failure the temporary file is removed, the old file (if
// any) is left untouched, and error (when given) receives the errno of the step that failed.
bool ReplaceFile(const std::string& path, const void* data, std::size_t size, int* error = nullptr);
inline bool ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& data, int* error = nullptr)
{
    return ReplaceFile(path, data.data(), data.size(), error);
}

// For a file written piece by piece: an empty temporary file beside path, named as ReplaceFile names its own
// (so RemoveStaleReplaceFiles sweeps one a writer never finished); "" when it cannot be made.
std::string CreateTemporaryBeside(const std::string& path);
// Flushes such a temporary file to disk and renames it over path. On failure the temporary file stays where it is
// and the old file (if any) is left untouched.
bool CommitTemporary(const std::string& temporary, const std::string& path);

// Removes the temporary files a ReplaceFile left behind when its process ended mid-write, in folder and
// every folder below it (symbolic links are not followed); other files are left alone. Returns how many
// were removed. Call it at start, while nothing of this program is writing.
int RemoveStaleReplaceFiles(const std::string& folder);

// Copies from to to (atomically, through ReplaceFile). With failIfExists an existing target is kept and false returned.
bool CopyWholeFile(const std::string& from, const std::string& to, bool failIfExists);

}  // namespace plat
