/*
 * Converts headers and directory records between structs and their little-endian byte layouts at
 * fixed offsets, computes and checks the header's check byte, runs the block cipher over the
 * directory, and normalises and vets member names. cPackage reads with ParseHeader, HeaderValid,
 * DecipherDirectory and ParseRecord. It writes with WriteRecord, EncipherDirectory, WriteHeader
 * and CheckByte, in that order. The cipher key comes from header fields, so a header must be
 * complete before its directory is enciphered or deciphered.
 */
#include "app/files/package_format.h"

#include "plat/byte_order.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace package {
namespace {

constexpr std::uint32_t kTeaDelta = 0x9E3779B9;
constexpr int kTeaRounds = 32;

struct Key {
    std::uint32_t k[4];
};

Key KeyOf(const Header& h) { return {{h.keyWord1, h.directoryOffset, h.directorySize, h.keyWord2}}; }

void EncipherBlock(std::uint8_t* block, const Key& key)
{
    // Words are read and written little-endian, so the enciphered bytes do not depend on the
    // host's byte order.
    std::uint32_t v0 = plat::ReadLe32(block), v1 = plat::ReadLe32(block + 4), sum = 0;
    for (int i = 0; i < kTeaRounds; ++i) {
        sum += kTeaDelta;
        v0 += ((v1 << 4) + key.k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key.k[1]);
        v1 += ((v0 << 4) + key.k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key.k[3]);
    }
    plat::WriteLe32(block, v0);
    plat::WriteLe32(block + 4, v1);
}

void DecipherBlock(std::uint8_t* block, const Key& key)
{
    // sum starts where enciphering ended, kTeaDelta times 32 modulo 2^32, and each round is undone
    // in reverse: v1 before v0, then sum steps back.
    std::uint32_t v0 = plat::ReadLe32(block), v1 = plat::ReadLe32(block + 4), sum = kTeaDelta * kTeaRounds;
    for (int i = 0; i < kTeaRounds; ++i) {
        v1 -= ((v0 << 4) + key.k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + key.k[3]);
        v0 -= ((v1 << 4) + key.k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + key.k[1]);
        sum -= kTeaDelta;
    }
    plat::WriteLe32(block, v0);
    plat::WriteLe32(block + 4, v1);
}

}  // namespace

Header ParseHeader(const std::uint8_t* b)
{
    Header h;
    // These offsets must match WriteHeader byte for byte; entryCount is the only 16-bit field, and
    // flags and checkByte are single bytes.
    h.magic = plat::ReadLe32(b);
    h.version = plat::ReadLe32(b + 4);
    h.keyWord1 = plat::ReadLe32(b + 8);
    h.timeStamp = plat::ReadLe32(b + 12);
    h.directoryOffset = plat::ReadLe32(b + 16);
    h.directorySize = plat::ReadLe32(b + 20);
    h.keyWord2 = plat::ReadLe32(b + 24);
    h.entryCount = plat::ReadLe16(b + 28);
    h.flags = b[30];
    h.checkByte = b[31];
    return h;
}

void WriteHeader(const Header& h, std::uint8_t* b)
{
    plat::WriteLe32(b, h.magic);
    plat::WriteLe32(b + 4, h.version);
    plat::WriteLe32(b + 8, h.keyWord1);
    plat::WriteLe32(b + 12, h.timeStamp);
    plat::WriteLe32(b + 16, h.directoryOffset);
    plat::WriteLe32(b + 20, h.directorySize);
    plat::WriteLe32(b + 24, h.keyWord2);
    plat::WriteLe16(b + 28, h.entryCount);
    b[30] = h.flags;
    b[31] = h.checkByte;
}

std::uint8_t CheckByte(const std::uint8_t* b)
{
    unsigned sum = 0;
    // Byte 31, the check byte itself, is left out. Example: bytes summing to 0x1234 give the low
    // byte 0x34, whose complement is 0xCB.
    for (std::size_t i = 0; i + 1 < kHeaderSize; ++i)
        sum += b[i];
    return static_cast<std::uint8_t>(~sum & 0xFF);
}

bool HeaderValid(const std::uint8_t* b)
{
    Header h = ParseHeader(b);
    // Older versions pass; only versions above kMaxVersion are refused.
    return h.magic == kMagic && h.version <= kMaxVersion && h.checkByte == CheckByte(b);
}

Record ParseRecord(const std::uint8_t* b)
{
    Record r;
    // The two leading words are kept so a record passes through WriteRecord unchanged; new records
    // carry zeros there.
    r.unused1 = plat::ReadLe32(b);
    r.unused2 = plat::ReadLe32(b + 4);
    r.storedSize = plat::ReadLe32(b + 8);
    r.unpackedSize = plat::ReadLe32(b + 12);
    r.dataOffset = plat::ReadLe32(b + 16);
    r.nameLength = plat::ReadLe16(b + 20);
    r.memberFlags = plat::ReadLe16(b + 22);
    return r;
}

void WriteRecord(const Record& r, std::uint8_t* b)
{
    plat::WriteLe32(b, r.unused1);
    plat::WriteLe32(b + 4, r.unused2);
    plat::WriteLe32(b + 8, r.storedSize);
    plat::WriteLe32(b + 12, r.unpackedSize);
    plat::WriteLe32(b + 16, r.dataOffset);
    plat::WriteLe16(b + 20, r.nameLength);
    plat::WriteLe16(b + 22, r.memberFlags);
}

void EncipherDirectory(const Header& header, std::uint8_t* data, std::size_t size)
{
    Key key = KeyOf(header);
    // Only whole blocks: for 20 bytes, the blocks at 0 and 8 are processed and bytes 16 to 19 stay
    // as they are.
    for (std::size_t i = 0; i + kCipherBlock <= size; i += kCipherBlock)
        EncipherBlock(data + i, key);
}

void DecipherDirectory(const Header& header, std::uint8_t* data, std::size_t size)
{
    Key key = KeyOf(header);
    for (std::size_t i = 0; i + kCipherBlock <= size; i += kCipherBlock)
        DecipherBlock(data + i, key);
}

std::wstring NormalizeName(std::wstring_view name) { return plat::ToLower(plat::NormalizeSeparators(name)); }

bool NameIsSafe(std::wstring_view name)
{
    // Separators are normalised first, so '\' counts as '/' both for the leading check and for
    // ".." components.
    std::wstring path = plat::NormalizeSeparators(name);
    if (path.empty() || path.front() == L'/')
        return false;
    std::size_t start = 0;
    // The condition start <= size also visits the empty component after a trailing '/'. Only a
    // component exactly equal to ".." is refused: "a/../b" fails, while "a..b" and "..." pass.
    while (start <= path.size()) {
        std::size_t slash = path.find(L'/', start);
        if (slash == std::wstring::npos)
            slash = path.size();
        if (path.compare(start, slash - start, L"..") == 0)
            return false;
        start = slash + 1;
    }
    return true;
}

// Length is counted in UTF-16 units, the same count AddEntry stores as nameLength.
bool NameFits(std::wstring_view name) { return NameIsSafe(name) && plat::WideToUtf16Le(name).size() / 2 < kNameLimit; }

}  // namespace package
