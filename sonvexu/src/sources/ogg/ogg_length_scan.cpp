/*
 * Finds an Ogg Vorbis stream's length in frames without decoding it. Starting from byte 0 it reads
 * each page's fixed header, lacing table and body in turn, and adds the granule position of every
 * page flagged as last, which ends one chained stream. Each identification header is compared with
 * the first, so a chained stream with another channel count or rate stops the count.
 */
#include "sources/ogg/ogg_length_scan.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "plat/byte_order.h"

namespace Sonvex {
namespace {

// Size of the fixed page header; byte 26 of it holds the segment count.
constexpr int kPageHeaderBytes = 27;
constexpr std::uint8_t kContinuedPacket = 1;
constexpr std::uint8_t kLastPage = 4;
// The identification header: packet type 1, "vorbis", version, channels at 11, rate at 12, framing at 29.
constexpr std::size_t kIdentificationBytes = 30;

// Joins two little-endian 32-bit halves, low word first, into the 64-bit granule position.
std::int64_t ReadLe64(const std::uint8_t* p)
{
    return static_cast<std::int64_t>(plat::ReadLe32(p) | (static_cast<std::uint64_t>(plat::ReadLe32(p + 4)) << 32));
}

}  // namespace

int ScanOggLength(InFileStream& stream)
{
    const int start = stream.Tell();
    std::vector<std::uint8_t> body;
    try {
        // The largest possible body is 255 segments of up to 255 bytes each.
        body.resize(255 * 255);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    long long length = 0;
    int channels = -1;
    std::uint32_t rate = 0;
    stream.Seek(0, SeekOrigin::Begin);
    for (;;) {
        std::uint8_t header[kPageHeaderBytes];
        std::uint8_t lacing[255];
        if (stream.Read(header, kPageHeaderBytes) != kPageHeaderBytes)
            break;
        // The lacing values that follow sum to the body size: 255, 255 and 30 give 540.
        const int segments = header[26];
        if (stream.Read(lacing, segments) != segments)
            break;
        int bodySize = 0;
        for (int i = 0; i < segments; ++i)
            bodySize += lacing[i];
        // The capture pattern is checked only after the whole page has been consumed; a mismatch
        // ends the scan.
        if (stream.Read(body.data(), bodySize) != bodySize || std::memcmp(header, "OggS", 4) != 0)
            break;

        const std::uint8_t type = header[5];
        // Only a page that begins a packet can hold an identification header, and a body shorter
        // than that header is not examined.
        if (!(type & kContinuedPacket) && static_cast<std::size_t>(bodySize) >= kIdentificationBytes && body[0] == 1
            && std::memcmp(body.data() + 1, "vorbis", 6) == 0) {
            const int pageChannels = body[11];
            const std::uint32_t pageRate = plat::ReadLe32(body.data() + 12);
            if (channels < 0) {
                channels = pageChannels;
                rate = pageRate;
            } else if (pageChannels != channels || pageRate != rate) {
                break;
            }
            if (body[29] != 1)
                break;
        }
        const std::int64_t granule = ReadLe64(header + 6);
        // Only last pages with a positive granule add to the length.
        if ((type & kLastPage) && granule > 0) {
            // Saturates at the largest int: no sum of hostile granules can overflow.
            if (granule >= std::numeric_limits<int>::max() - length) {
                length = std::numeric_limits<int>::max();
                break;
            }
            length += granule;
        }
    }
    // Every exit from the loop passes here, so the position is put back on failures too.
    stream.Seek(start, SeekOrigin::Begin);
    return static_cast<int>(length);
}

}  // namespace Sonvex
