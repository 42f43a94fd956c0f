/*
 * Keeps each open document in a static map from handle to its target path, the text built so far
 * and the stack of open element names. Open takes the lowest unused handle, tags and values append
 * text, and Close closes the remaining elements and writes everything in one ReplaceFile call, so
 * nothing reaches the disk before Close.
 */
#include "app/files/xml_writer.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

#include "plat/folders.h"
#include "plat/format.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace XmlWriter {
namespace {

struct Record {
    std::string path;
    std::string text;
    std::vector<std::string> open;  // element names, innermost last
};

std::map<int, Record>& Records()
{
    static std::map<int, Record> records;
    return records;
}

Record* Find(int handle)
{
    auto found = Records().find(handle);
    return found == Records().end() ? nullptr : &found->second;
}

// Replaces each of the five XML special characters with its entity, byte by byte; UTF-8 multi-byte
// sequences never contain these bytes and pass through unchanged.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

bool Append(int handle, const std::string& text)
{
    Record* record = Find(handle);
    if (!record)
        return false;
    record->text += Escaped(text);
    return true;
}

}  // namespace

int Open(const std::string& path)
{
    const std::string target = plat::ResolveForWrite(plat::NormalizeSeparators(path));
    const std::string folder = plat::ParentPath(target);
    // An empty path, or one whose parent folder does not exist, gives -1; a bare file name is
    // checked against the current folder.
    if (path.empty() || !plat::IsFolder(folder.empty() ? "." : folder))
        return -1;
    int handle = 0;
    // The lowest free handle: with 0 and 2 open, the next Open returns 1.
    while (Records().count(handle))
        ++handle;
    Records()[handle] = Record {target, {}, {}};
    return handle;
}

bool OpenTag(int handle, const std::wstring& name)
{
    Record* record = Find(handle);
    if (!record)
        return false;
    const std::string utf8 = plat::WideToUtf8(name);
    // Tag names are appended without escaping; only values pass through Escaped.
    record->text += "<" + utf8 + ">";
    record->open.push_back(utf8);
    return true;
}

bool CloseTag(int handle)
{
    Record* record = Find(handle);
    if (!record || record->open.empty())
        return false;
    // Closing tags end with a line feed and opening tags do not, so nested closings land on
    // separate lines.
    record->text += "</" + record->open.back() + ">\n";
    record->open.pop_back();
    return true;
}

bool Close(int handle)
{
    Record* record = Find(handle);
    if (!record)
        return false;
    while (CloseTag(handle)) { }
    const bool written = plat::ReplaceFile(record->path, record->text.data(), record->text.size());
    // The handle is forgotten even when writing failed, so its text is lost and the handle can be
    // reused.
    Records().erase(handle);
    return written;
}

bool WriteText(int handle, const std::wstring& text) { return Append(handle, plat::WideToUtf8(text)); }
bool WriteInt(int handle, long long value) { return Append(handle, std::to_string(value)); }
bool WriteBool(int handle, bool value) { return Append(handle, value ? "true" : "false"); }
bool WriteHex(int handle, unsigned long long value) { return Append(handle, plat::Format("0x%llx", value)); }
bool WriteByteHex(int handle, unsigned value) { return Append(handle, plat::Format("0x%02x", value & 0xFFu)); }

bool WritePointer(int handle, const void* pointer)
{
    return Append(handle, plat::Format("0x%08" PRIxPTR, reinterpret_cast<std::uintptr_t>(pointer)));
}

bool WriteFloat(int handle, float value) { return Append(handle, plat::Format("%.8g", static_cast<double>(value))); }
bool WriteDouble(int handle, double value) { return Append(handle, plat::Format("%e", value)); }

bool WriteFormat(int handle, const char* format, ...)
{
    if (!format)
        return false;
    std::va_list args;
    va_start(args, format);
    std::va_list copy;
    va_copy(copy, args);
    // The first pass, on a copy of the arguments, only measures the length; args itself is used
    // once, for the second pass into the sized string.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length from a format error yields an empty string, which is still appended.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return Append(handle, text);
}

}  // namespace XmlWriter
