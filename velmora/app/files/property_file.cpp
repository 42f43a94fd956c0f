/*
 * Holds lower-cased keys and their text values, read from and written to a text file of "[key]"
 * lines, each followed by a value line. ParseFile clears the entries, decodes the whole file with
 * ReadText and runs either Parse or ParseMultiline over the text. The getters and setters go
 * through Find, which leaves m_cursor on the entry it found. Utf16Order compares keys by UTF-16
 * code units. Serialize writes the entries in m_entries's order as UTF-16LE with CR LF line ends.
 */
#include "app/files/property_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "app/files/file_manager.h"
#include "app/files/saved_file.h"
#include "plat/format.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace {

// The first UTF-16 code unit of a character: characters beyond U+FFFF sort by their high surrogate.
std::uint32_t FirstUnit(wchar_t c)
{
    auto code = static_cast<std::uint32_t>(c);
    // Example: U+1F600 minus 0x10000 is 0xF600, shifted right by 10 gives 0x3D, so 0xD83D; as a
    // result U+FF01 sorts after U+10000 (0xD800), as it does in UTF-16.
    return code >= 0x10000 && code <= 0x10FFFF ? 0xD800 + ((code - 0x10000) >> 10) : code;
}

// The whole file as text, up to its first NUL. The game writes UTF-16LE; a file saved again by an
// editor as UTF-8 or UTF-16BE reads the same.
std::wstring ReadText(iFile& file)
{
    const unsigned size = file.GetSize();
    std::wstring text;
    // An in-memory file is decoded straight from its data; any other is read whole first, and an
    // empty or unreadable one yields no text.
    if (file.IsInMemory() && file.GetData()) {
        text = plat::DecodeText(file.GetData(), size);
    } else {
        std::vector<std::uint8_t> bytes(size);
        unsigned read = 0;
        if (size == 0 || !file.Seek(0, 0) || !file.Read(bytes.data(), size, 1, &read))
            return {};
        text = plat::DecodeText(bytes.data(), read);
    }
    // Everything from the first NUL on is dropped.
    std::size_t nul = text.find(L'\0');
    if (nul != std::wstring::npos)
        text.resize(nul);
    return text;
}

// Lines of a text: CR LF, CR and LF each end one; a line ending at the very end starts no further line.
class LineReader {
public:
    explicit LineReader(std::wstring_view text)
        : m_text(text)
    {
    }

    // Example: "a\r\n\nb" gives "a", "" and "b", while "a\n" gives only "a".
    bool Next(std::wstring_view& line)
    {
        if (m_position >= m_text.size())
            return false;
        std::size_t end = m_text.find_first_of(L"\r\n", m_position);
        if (end == std::wstring_view::npos)
            end = m_text.size();
        line = m_text.substr(m_position, end - m_position);
        m_position = end;
        if (m_position < m_text.size() && m_text[m_position] == L'\r')
            ++m_position;
        if (m_position < m_text.size() && m_text[m_position] == L'\n')
            ++m_position;
        return true;
    }
    // Position and Rewind let Parse look ahead past blank lines and then step back.
    std::size_t Position() const { return m_position; }
    void Rewind(std::size_t position) { m_position = position; }

private:
    std::wstring_view m_text;
    std::size_t m_position = 0;
};

bool IsKeyLine(std::wstring_view line) { return line.size() >= 2 && line.front() == L'[' && line.back() == L']'; }

// The key line without its first and last character, in lower case.
std::wstring KeyOf(std::wstring_view line)
{
    // Parse calls this on any non-empty line, bracketed or not.
    return plat::ToLower(line.size() >= 2 ? line.substr(1, line.size() - 2) : std::wstring_view());
}

std::wstring FormatFloat(float value)
{
    char buffer[64];
    auto [end, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, 5);
    std::string digits = ec == std::errc() ? std::string(buffer, end) : std::string("0.00000");
    if (digits.size() < 10)
        digits.insert(0, 10 - digits.size(), ' ');
    return plat::Utf8ToWide(digits);
}

// Values outside the int range saturate: 3000000000 gives INT_MAX.
int ClampToInt(long long value) { return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value); }

}  // namespace

bool PropertyFile::Utf16Order::operator()(const std::wstring& a, const std::wstring& b) const
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        std::uint32_t ua = FirstUnit(a[i]);
        std::uint32_t ub = FirstUnit(b[i]);
        // Two characters with the same high surrogate differ in their code points' low bits.
        return ua != ub ? ua < ub : static_cast<std::uint32_t>(a[i]) < static_cast<std::uint32_t>(b[i]);
    }
    // Equal up to the shorter length: the shorter string sorts first.
    return a.size() < b.size();
}

void PropertyFile::Clear()
{
    m_entries.clear();
    // m_cursor is reset because Find's last result may point into the cleared map.
    m_cursor = m_entries.end();
}

bool PropertyFile::Serialize(const std::wstring& name, bool save, int* error)
{
    if (error)
        *error = 0;
    // Loading opens the file through the file manager, and Load closes it again.
    if (!save)
        return Load(cFileManager::Instance().Open(name));
    // With no entries nothing is written and the call reports failure.
    if (m_entries.empty())
        return false;
    std::vector<std::uint8_t> bytes = plat::WideToUtf16Le(L"", true);
    // Each entry becomes "[key]", CR LF, the value, CR LF; keys come out lower-cased, as they are
    // stored.
    for (const auto& [key, value] : m_entries) {
        plat::AppendUtf16Le(bytes, L"[");
        plat::AppendUtf16Le(bytes, key);
        plat::AppendUtf16Le(bytes, L"]\r\n");
        plat::AppendUtf16Le(bytes, value);
        plat::AppendUtf16Le(bytes, L"\r\n");
    }
    // Separators are normalised before ResolveForWrite finds the path to write.
    const std::string path = plat::ResolveForWrite(plat::WideToUtf8(plat::NormalizeSeparators(name)));
    return SaveWholeFile(path, bytes, error);
}

bool PropertyFile::Load(iFile* file)
{
    const bool read = ParseFile(file, &PropertyFile::Parse);
    // Load closes the file it was handed; LoadMultiline leaves that to the caller.
    if (file)
        cFileManager::Instance().Close(file);
    return read;
}

bool PropertyFile::LoadMultiline(iFile* file) { return ParseFile(file, &PropertyFile::ParseMultiline); }

bool PropertyFile::ParseFile(iFile* file, void (PropertyFile::*parse)(std::wstring_view))
{
    // Cleared first, so a null file or a failed parse leaves no entries from an earlier load.
    Clear();
    if (!file)
        return false;
    try {
        (this->*parse)(ReadText(*file));
    } catch (const std::exception&) {
        Clear();
    }
    return !m_entries.empty();
}

void PropertyFile::Parse(std::wstring_view text)
{
    LineReader reader(text);
    std::wstring_view line;
    // Blank lines between entries are skipped; a key line with no following line is dropped.
    while (reader.Next(line)) {
        if (line.empty())
            continue;
        std::wstring key = KeyOf(line);
        std::wstring_view value;
        if (!reader.Next(value))
            break;
        // Example: "[a]\r\n\r\n\r\n5" gives a = "5", while "[a]\r\n\r\n[b]\r\nx" gives a = "" and
        // b = "x", because the reader steps back to the key line.
        if (value.empty()) {
            // An empty value, unless blank lines merely stand between the key and a value line.
            const std::size_t afterValue = reader.Position();
            std::wstring_view next;
            bool found = false;
            while (!found && reader.Next(next))
                found = !next.empty();
            if (found && !IsKeyLine(next))
                value = next;
            else
                reader.Rewind(afterValue);
        }
        // A repeated key keeps its last value.
        m_entries[std::move(key)] = std::wstring(value);
    }
}

void PropertyFile::ParseMultiline(std::wstring_view text)
{
    std::size_t position = 0;
    while (position < text.size()) {
        // Line breaks before a key are skipped; the key is the rest of that line, and a last key
        // without a line break is dropped.
        position = text.find_first_not_of(L"\r\n", position);
        if (position == std::wstring_view::npos)
            break;
        const std::size_t keyEnd = text.find_first_of(L"\r\n", position);
        if (keyEnd == std::wstring_view::npos)
            break;
        // The value starts at the key's line break, which it keeps, and runs to the next '#' or
        // the end: "[k]\nv1\nv2#[m]\nw" gives k = "\nv1\nv2" and m = "\nw".
        std::size_t valueEnd = text.find(L'#', keyEnd);
        if (valueEnd == std::wstring_view::npos)
            valueEnd = text.size();
        m_entries[KeyOf(text.substr(position, keyEnd - position))]
            = std::wstring(text.substr(keyEnd, valueEnd - keyEnd));
        // Skips the '#'; at the end of the text this passes its size and stops the loop.
        position = valueEnd + 1;
    }
}

bool PropertyFile::Find(const std::wstring& key)
{
    // Keys are stored lower-cased, so lookups ignore case; m_cursor keeps the match for the getter
    // or setter that called.
    m_cursor = m_entries.find(plat::ToLower(key));
    return m_cursor != m_entries.end();
}

std::wstring PropertyFile::GetString(const std::wstring& key) { return Find(key) ? m_cursor->second : std::wstring(); }

int PropertyFile::GetInt(const std::wstring& key, int defaultValue)
{
    return Find(key) ? ClampToInt(plat::LeadingInt(m_cursor->second)) : defaultValue;
}

float PropertyFile::GetFloat(const std::wstring& key, float defaultValue)
{
    return Find(key) ? static_cast<float>(plat::LeadingDouble(m_cursor->second)) : defaultValue;
}

void PropertyFile::SetString(const std::wstring& key, const std::wstring& value, bool append)
{
    // Appending joins with one space, and only when the key exists; otherwise the value replaces
    // or creates the entry.
    if (append && Find(key)) {
        m_cursor->second += L' ';
        m_cursor->second += value;
        return;
    }
    m_entries[plat::ToLower(key)] = value;
}

void PropertyFile::SetInt(const std::wstring& key, int value, bool append)
{
    SetString(key, std::to_wstring(value), append);
}

void PropertyFile::SetFloat(const std::wstring& key, float value, bool append)
{
    // Floats are stored exactly as FormatFloat writes them, left padding included, so an appended
    // float brings its padding along.
    SetString(key, FormatFloat(value), append);
}
