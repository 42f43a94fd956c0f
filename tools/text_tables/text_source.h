// The UTF-8 sources of the game's texts: one "key;text" entry per line; lines starting with '#' are
// comments (the entry's number and meaning) and blank lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace texts {

struct SourceEntry {
    std::string key;
    std::wstring text;
    int line = 0;
};

struct SourceFile {
    std::string name;
    std::vector<SourceEntry> entries;
    std::vector<std::string> errors;
};

// Parses the text of a source; name is used in the error messages ("name:line: reason").
SourceFile ParseSource(std::string_view utf8, const std::string& name);
// Reads and parses a file; a missing file gives one error.
SourceFile ReadSource(const std::string& path);
// The lines of a source that holds plain lines (the credits): comments dropped, blank lines kept.
std::vector<std::wstring> ReadPlainLines(const std::string& path, std::vector<std::string>& errors);

}  // namespace texts
