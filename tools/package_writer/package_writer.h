// Builds a package archive: the header, the members (zlib-compressed or stored) in the order
// they were added, and the directory sorted by normalised name, enciphered unless asked not to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/package_format.h"

namespace tools {

class PackageWriter {
public:
    enum class Storage { Compressed, Stored };

    struct Options {
        bool encipher = true;
        std::uint32_t version = package::kMaxVersion;
        std::uint32_t keyWord1 = 0x7A3C19E5;
        std::uint32_t keyWord2 = 0x2B6D4F81;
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

    std::vector<std::uint8_t> Build() const;
    // Writes the archive atomically (temporary file renamed over the old one).
    bool Save(const std::string& path) const;

    // Recomputes the check byte of an archive whose header was changed by hand.
    static void UpdateCheckByte(std::vector<std::uint8_t>& archive);

private:
    struct Member {
        std::wstring name;
        std::vector<std::uint8_t> stored;
        std::uint32_t unpackedSize = 0;
        std::uint16_t flags = 0;
    };

    Options m_options;
    std::vector<Member> m_members;
};

}  // namespace tools
