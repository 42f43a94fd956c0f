// Collects the members of a package archive and writes them through the game's own writer (cPackage):
// the header, the members (zlib-compressed or stored) in the order they were added, and the directory
// sorted by normalised name, enciphered unless asked not to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/files/package_format.h"

namespace tools {

class PackageWriter {
public:
    enum class Storage { Compressed, Stored };

    struct Options {
        // False leaves the directory in the clear, which the reader takes as well.
        bool encipher = true;
        // Seconds since 1970; the current time when unset.
        std::optional<std::uint32_t> timeStamp;
    };

    PackageWriter() = default;
    explicit PackageWriter(Options options)
        : m_options(options)
    {
    }

    // False, and nothing added, for an empty, absolute or ".." name, one of 1024 or more UTF-16
    // units, one already present (without regard to case or separator), or past 65535 members.
    // extraFlags are or-ed into the member flags (package::kMemberLocked, say).
    bool Add(const std::wstring& name, std::vector<std::uint8_t> data, Storage storage = Storage::Compressed,
        std::uint16_t extraFlags = 0);

    // Writes the archive at path, making its folder first; the old file stays until the new one is whole.
    bool Save(const std::string& path) const;

    // Recomputes the check byte of an archive whose header was changed by hand.
    static void UpdateCheckByte(std::vector<std::uint8_t>& archive);
    // Turns an enciphered archive's directory into the clear (flag and check byte included); false when
    // the bytes hold no enciphered directory.
    static bool DecipherDirectory(std::vector<std::uint8_t>& archive);

private:
    struct Member {
        std::wstring name;
        std::vector<std::uint8_t> data;
        std::uint16_t flags = 0;
    };

    Options m_options;
    std::vector<Member> m_members;
};

}  // namespace tools
