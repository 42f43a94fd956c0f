/*
 * Reads UTF-8 text sources, drops a leading UTF-8 byte-order mark and splits them into lines, then
 * either parses "key;text" entries (ParseSource, ReadSource) or keeps plain lines
 * (ReadPlainLines). A bad line is recorded as an error tagged with the source name and its line
 * number, and parsing goes on, so one pass reports every broken line.
 */
#include "text_source.h"

#include "plat/folders.h"
#include "plat/text.h"

namespace texts {

namespace {

// Splits at LF and strips one CR before it, so CR LF sources work too; the loop runs while start
// <= size so a last line without LF is kept. "a\nb\n" gives "a", "b", "" and the trailing "" is
// popped; empty text gives one empty line, popped to none; "a\n\n" keeps "a", "".
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string_view WithoutBom(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

}  // namespace

SourceFile ParseSource(std::string_view utf8, const std::string& name)
{
    SourceFile file;
    file.name = name;
    // Counts every line, comments and blanks included, so the numbers in errors and entries match
    // the source file.
    int number = 0;
    for (std::string_view line : SplitLines(WithoutBom(utf8))) {
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first ';' splits, so "k;a;b" gives key "k" and text "a;b"; a ';' at position 0
        // means an empty key and is an error, while empty text after ';' is accepted.
        const std::size_t separator = line.find(';');
        if (separator == std::string_view::npos || separator == 0) {
            file.errors.push_back(name + ":" + std::to_string(number) + ": expected \"key;text\"");
            continue;
        }
        file.entries.push_back(
            {std::string(line.substr(0, separator)), plat::Utf8ToWide(line.substr(separator + 1)), number});
    }
    return file;
}

SourceFile ReadSource(const std::string& path)
{
    auto bytes = plat::ReadWholeFile(path);
    if (!bytes) {
        SourceFile file;
        file.name = path;
        file.errors.push_back(path + ": cannot read");
        return file;
    }
    return ParseSource(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
}

std::vector<std::wstring> ReadPlainLines(const std::string& path, std::vector<std::string>& errors)
{
    std::vector<std::wstring> lines;
    auto bytes = plat::ReadWholeFile(path);
    if (!bytes) {
        errors.push_back(path + ": cannot read");
        return lines;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Unlike ParseSource, blank lines are kept here; only lines starting with '#' are dropped.
    for (std::string_view line : SplitLines(WithoutBom(text)))
        if (line.empty() || line.front() != '#')
            lines.push_back(plat::Utf8ToWide(line));
    return lines;
}

}  // namespace texts
