// Settings, profiles, highscores and other small texts kept as UTF-16 files in which a line holding
// a bracketed key is followed by a line holding its value. The keys live in a map in lower case;
// lookups ignore case and come with typed defaults; writing puts the keys back in order.
//
// Reading: a leading byte-order mark (either byte order's mark character) is skipped, lines end at
// CR, LF or CR LF, and blank lines between pairs are ignored. An empty line right after a key line
// is an empty value, unless the next non-blank line is not a key line (a value written after a blank
// line); a key line with no line after it ends the file. A later key replaces an earlier equal one.
// Writing: the mark FF FE, then "[key]\r\nvalue\r\n" for every key in ascending order.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/files/file.h"

class PropertyFile {
public:
    // Keys in ascending order of their UTF-16 code units, the order in which files are written.
    struct Utf16Order {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    using Entries = std::map<std::wstring, std::wstring, Utf16Order>;

    PropertyFile() = default;
    virtual ~PropertyFile() = default;
    PropertyFile(const PropertyFile&) = delete;
    PropertyFile& operator=(const PropertyFile&) = delete;

    // save false: opens the name through the file manager and loads it. save true: writes the map to
    // the disk file of that name, replacing the old file whole (a temporary file renamed over it);
    // false when the map is empty or the file cannot be written, and the old file is then untouched.
    // A failed write is logged, and its errno given through error (0 for an empty map).
    bool Serialize(const std::wstring& name, bool save, int* error = nullptr);
    // Parses a file and gives it back to the file manager; true when at least one key was read.
    bool Load(iFile* file);
    // The multi-line kind: a value runs from the end of its key line up to the next '#', line breaks
    // included. The file is not given back (the caller does that). True when at least one key was read.
    bool LoadMultiline(iFile* file);

    // Looks the key up without regard to case and remembers where it was found.
    bool Find(const std::wstring& key);
    // The value, or an empty string for a missing key.
    std::wstring GetString(const std::wstring& key);
    // The leading number of the value the way _wtoi and _wtof read it (0 when there is none), or the
    // default for a missing key.
    int GetInt(const std::wstring& key, int defaultValue);
    float GetFloat(const std::wstring& key, float defaultValue);

    // Sets the value of the lower-cased key; with append and the key present, adds a space and the value.
    void SetString(const std::wstring& key, const std::wstring& value, bool append = false);
    void SetInt(const std::wstring& key, int value, bool append = false);
    // The value as "%10.5f" writes it: 0.8 becomes "   0.80000".
    void SetFloat(const std::wstring& key, float value, bool append = false);

    const Entries& GetEntries() const { return m_entries; }

private:
    void Clear();
    // Clears the map and fills it from the file's text with parse; true when a key was read.
    bool ParseFile(iFile* file, void (PropertyFile::*parse)(std::wstring_view));
    void Parse(std::wstring_view text);
    void ParseMultiline(std::wstring_view text);

    Entries m_entries;
    Entries::iterator m_cursor = m_entries.end();
};
