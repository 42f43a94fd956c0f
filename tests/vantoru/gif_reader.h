// A small reader of the first frame of a GIF with a global colour table, for checking the screenshot
// encoder's files: the picture as opaque A8R8G8B8 colours, or empty when the file does not decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantoru_test {

// ReadGif leaves width and height at 0 and argb empty when it fails; on success argb holds width
// times height colours, in the order the decoded indices arrive.
struct GifPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

inline GifPicture ReadGif(const std::vector<std::uint8_t>& file)
{
    GifPicture out;
    // Offset 13 skips the 6-byte signature and version and the 7-byte screen descriptor. The size
    // check runs before byte 10 is read, and a file whose byte 10 has its top bit clear, meaning
    // no global table, is refused.
    std::size_t at = 13;
    if (file.size() < at || file[0] != 'G' || file[1] != 'I' || file[2] != 'F' || !(file[10] & 0x80))
        return out;
    // The table has 2 shifted left by the low three bits of byte 10 entries, three bytes each: a
    // value of 7 gives 256 colours and moves at past 768 bytes.
    const std::size_t colours = std::size_t {2} << (file[10] & 7);
    const std::uint8_t* palette = file.data() + at;
    at += colours * 3;
    // Each extension skips its 0x21 introducer and label, then its length-prefixed sub-blocks,
    // stopping at the zero-length one that the increment below steps over.
    while (at < file.size() && file[at] == 0x21) {  // extensions: label, then sub-blocks
        at += 2;
        while (at < file.size() && file[at] != 0)
            at += file[at] + 1u;
        ++at;
    }
    // An image descriptor is 0x2C plus nine bytes, followed by the minimum code size byte, hence
    // the eleven; width and height are little-endian at offsets 5 and 7.
    if (at + 11 > file.size() || file[at] != 0x2C)
        return out;
    const int width = file[at + 5] | file[at + 6] << 8, height = file[at + 7] | file[at + 8] << 8;
    at += 10;
    const int minSize = file[at++];
    std::vector<std::uint8_t> data;
    // The image sub-blocks are joined into one byte stream; a block that runs past the file's end
    // fails the whole read.
    while (at < file.size() && file[at] != 0) {
        const std::size_t length = file[at];
        if (at + 1 + length > file.size())
            return out;
        data.insert(data.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 1),
            file.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
        at += 1 + length;
    }

    // With minSize 8, clear is 256, end is 257 and the first code added is 258.
    const int clear = 1 << minSize, end = clear + 1;
    std::vector<std::vector<std::uint8_t>> table;
    // The roots are single indices; the clear and end slots stay empty so that the next added
    // entry gets index end + 1.
    auto reset = [&] {
        table.assign(static_cast<std::size_t>(end + 1), {});
        for (int i = 0; i < clear; ++i)
            table[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i)};
    };
    reset();
    int size = minSize + 1, previous = -1;
    std::size_t bit = 0;
    std::vector<std::uint8_t> indices;
    // Codes are packed least significant bit first; decoding stops at the end code or when fewer
    // than size bits remain.
    while (bit + static_cast<std::size_t>(size) <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < size; ++i, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        if (code == clear) {
            reset();
            size = minSize + 1;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        std::vector<std::uint8_t> entry;
        if (code < static_cast<int>(table.size()))
            entry = table[static_cast<std::size_t>(code)];
        else if (previous >= 0 && code == static_cast<int>(table.size())) {
            entry = table[static_cast<std::size_t>(previous)];
            entry.push_back(entry[0]);
        } else {
            return out;
        }
        indices.insert(indices.end(), entry.begin(), entry.end());
        // No entry is added for the first code after a clear. The table stops growing at 4096
        // entries, and the code width grows once the count reaches 2 to the width: 512 entries at
        // width 9 makes it 10.
        if (previous >= 0 && table.size() < 4096) {
            std::vector<std::uint8_t> added = table[static_cast<std::size_t>(previous)];
            added.push_back(entry[0]);
            table.push_back(std::move(added));
            if (table.size() == (std::size_t {1} << size) && size < 12)
                ++size;
        }
        previous = code;
    }
    // Too few indices fail the read; indices past width times height are ignored.
    if (indices.size() < static_cast<std::size_t>(width) * height)
        return out;
    out.width = width;
    out.height = height;
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        // Palette entries are red, green, blue triples, and alpha is always set to 0xFF.
        const std::uint8_t* c = palette + static_cast<std::size_t>(indices[i]) * 3;
        out.argb.push_back(0xFF000000u | std::uint32_t {c[0]} << 16 | std::uint32_t {c[1]} << 8 | c[2]);
    }
    return out;
}

}  // namespace vantoru_test
