// Path names: '\' turned into '/' in one place, and names looked up without regard to case
// the way the original file system did, on a case-sensitive one. Paths are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Replaces every '\' by '/'.
std::string NormalizeSeparators(std::string_view path);
std::wstring NormalizeSeparators(std::wstring_view path);

// Finds an existing file or folder: the name as given first, then each component matched
// without regard to case (the first match in the folder wins). Relative paths start at the
// current folder. nullopt when nothing matches.
std::optional<std::string> ResolveCaseInsensitive(std::string_view path);

// For a file about to be written: an existing file matched without regard to case, else the
// name as given inside its folder resolved without regard to case (or as given when the folder is missing).
std::string ResolveForWrite(std::string_view path);

// The first number from first on whose name (nameFor's) matches nothing on disk without regard to case,
// so that a file written under it replaces none kept before; INT_MAX when every one up to it is taken.
int FirstFreeNumber(int first, const std::function<std::string(int)>& nameFor);

// Joins two parts with exactly one '/' between them.
std::string JoinPath(std::string_view a, std::string_view b);
// The folder part ("" when none) and the last component.
std::string ParentPath(std::string_view path);
std::string FileName(std::string_view path);

}  // namespace plat
