// The package archive format shared by the reader (cPackage) and the writer of the data tools:
// a 32-byte header, the member data, and a directory of 24-byte records with UTF-16 names at
// the end of the file, optionally enciphered with TEA under a key made of header fields.
// All integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace package {

constexpr std::uint32_t kMagic = 0x48435241;  // "ARCH"
constexpr std::uint32_t kMaxVersion = 0x01000009;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kRecordSize = 24;
constexpr std::size_t kCipherBlock = 8;
// Names are shorter than this many UTF-16 units.
constexpr std::uint16_t kNameLimit = 1024;

constexpr std::uint8_t kDirectoryEnciphered = 0x80;
constexpr std::uint16_t kMemberLocked = 0x0010;  // cannot be opened
constexpr std::uint16_t kMemberStored = 0x8000;  // no compression

struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t version = kMaxVersion;
    std::uint32_t keyWord1 = 0;
    std::uint32_t timeStamp = 0;
    std::uint32_t directoryOffset = 0;
    std::uint32_t directorySize = 0;
    std::uint32_t keyWord2 = 0;
    std::uint16_t entryCount = 0;
    std::uint8_t flags = 0;
    std::uint8_t checkByte = 0;
};

struct Record {
    std::uint32_t unused1 = 0;
    std::uint32_t unused2 = 0;
    std::uint32_t storedSize = 0;
    std::uint32_t unpackedSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint16_t nameLength = 0;  // UTF-16 units
    std::uint16_t memberFlags = 0;
};

Header ParseHeader(const std::uint8_t* bytes);
void WriteHeader(const Header& header, std::uint8_t* bytes);
// The complement of the low 8 bits of the sum of bytes 0 to 30.
std::uint8_t CheckByte(const std::uint8_t* headerBytes);
// Magic, version limit and check byte of a header as read from 32 bytes.
bool HeaderValid(const std::uint8_t* headerBytes);

Record ParseRecord(const std::uint8_t* bytes);
void WriteRecord(const Record& record, std::uint8_t* bytes);

// TEA over whole 8-byte blocks, in place; the key is the first key word, the directory offset,
// the directory size and the second key word of the header. A partial last block is left alone.
void EncipherDirectory(const Header& header, std::uint8_t* data, std::size_t size);
void DecipherDirectory(const Header& header, std::uint8_t* data, std::size_t size);

// Lower case with '\' turned into '/': the form under which members are looked up.
std::wstring NormalizeName(std::wstring_view name);
// A member name must be a relative path: not empty, no leading '/', no ".." component
// (either separator).
bool NameIsSafe(std::wstring_view name);
// A name a writer may give a member: safe, and shorter than kNameLimit UTF-16 units.
bool NameFits(std::wstring_view name);

}  // namespace package
