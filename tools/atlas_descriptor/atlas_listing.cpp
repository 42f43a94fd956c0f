/*
 * Parses an atlas listing line by line into a cPageDescriptor. ReadAtlasListing resets the
 * descriptor, drops a trailing carriage return, skips blank and '#' lines, and passes each other
 * line, with its leading blanks removed, to ReadEntry. ReadEntry splits the line into fields,
 * picks the entry by its first field and calls the matching descriptor setter. The latest image
 * index is carried from line to line, so each part goes to the image entry above it. The first
 * refused entry stops the parse.
 */
#include "atlas_listing.h"

#include <optional>
#include <sstream>
#include <vector>

#include "plat/format.h"
#include "plat/text.h"

namespace tools {
namespace {

// Splits on any run of whitespace, so tabs and repeated blanks separate fields the same way one
// space does.
std::vector<std::string> Fields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

// The fields from first on as integers; nullopt when one is not a number of 32 bits.
std::optional<std::vector<int>> Numbers(const std::vector<std::string>& fields, std::size_t first, std::size_t count)
{
    std::vector<int> numbers;
    for (std::size_t i = first; i < first + count; ++i) {
        const std::optional<long long> value = plat::ParseInt(std::string_view(fields[i]));
        // Accepts -2147483647 through 2147483647 only; a field that ParseInt rejects, or that
        // falls outside this range, fails the whole set.
        if (!value || *value < -0x7FFFFFFFLL || *value > 0x7FFFFFFFLL)
            return std::nullopt;
        numbers.push_back(static_cast<int>(*value));
    }
    return numbers;
}

// One entry; the reason when it is refused.
std::string ReadEntry(const std::string& line, cPageDescriptor& descriptor, int& image)
{
    const std::vector<std::string> fields = Fields(line);
    const std::string& kind = fields[0];
    if (kind == "comment") {
        // Takes the text from the raw line instead of from fields, so its inner spacing is kept; 7
        // is the length of "comment", and an entry with nothing after it sets an empty comment.
        const std::size_t start = line.find_first_not_of(" \t", line.find("comment") + 7);
        descriptor.SetComment(plat::Utf8ToWide(start == std::string::npos ? "" : line.substr(start)).c_str());
        return {};
    }
    if (kind == "pages") {
        if (fields.size() != 3)
            return "pages takes a name and an extension";
        if (!descriptor.SetPageName(plat::Utf8ToWide(fields[1]).c_str(), plat::Utf8ToWide(fields[2]).c_str()))
            return "a page name may not begin with '.' or be made only of \\ / { } | < > ~ ? * : %";
        return {};
    }
    if (kind == "image") {
        if (fields.size() != 4 && fields.size() != 5)
            return "image takes a name, a width, a height and an alias";
        const auto size = Numbers(fields, 2, 2);
        if (!size)
            return "the size is not a number";
        image = descriptor.AddImage(plat::Utf8ToWide(fields[1]).c_str(), (*size)[0], (*size)[1]);
        if (image < 0)
            return "an image needs a name and a positive size";
        // A fifth field sets the alias, and '-' sets an empty one; with four fields SetImageAlias
        // is not called.
        if (fields.size() == 5)
            descriptor.SetImageAlias(image, fields[4] == "-" ? L"" : plat::Utf8ToWide(fields[4]).c_str());
        return {};
    }
    if (kind == "part") {
        if (image < 0)
            return "a part needs an image above it";
        if (fields.size() != 6 && fields.size() != 8)
            return "part takes a page, x, y, width, height and an optional offset";
        // Converts every field after "part", so v holds page, x, y, width, height and, with eight
        // fields, the two offsets; e.g. "part 0 4 8 16 16 2 -1" gives seven numbers and so sets an
        // offset.
        const auto values = Numbers(fields, 1, fields.size() - 1);
        if (!values)
            return "a value is not a number";
        const std::vector<int>& v = *values;
        const int part = descriptor.AddPart(image, v[0], v[1], v[2], v[3], v[4]);
        if (part < 0)
            return "the part lies outside its image or its page, position or size is out of range";
        if (v.size() == 7 && !descriptor.SetPartOffset(image, part, v[5], v[6]))
            return "the offset is out of range";
        return {};
    }
    return "unknown entry \"" + kind + "\"";
}

}  // namespace

bool ReadAtlasListing(std::string_view listing, cPageDescriptor& descriptor, std::string& error)
{
    descriptor.Reset();
    std::istringstream in {std::string(listing)};
    // Starts at -1 so that a part before any image is refused; ReadEntry updates it through its
    // reference.
    int image = -1;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Dropping the carriage return lets listings with CRLF line ends parse the same as LF
        // ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::string reason = ReadEntry(line.substr(start), descriptor, image);
        if (!reason.empty()) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    return true;
}

}  // namespace tools
