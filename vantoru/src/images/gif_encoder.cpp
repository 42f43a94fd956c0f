// A GIF of one frame: the picture mapped to a fixed palette (a 6x6x6 colour cube and a 40-step
// grey ramp) and LZW-compressed with codes of 9 to 12 bits.
#include <cstdlib>
#include <unordered_map>

#include "images/byte_appender.h"
#include "images/image.h"
#include "images/image_encoders.h"

namespace images {
namespace {

// The 216 cube colours plus 40 greys fill the 256-entry palette exactly.
constexpr int CubeLevels = 6;
constexpr int CubeColours = CubeLevels * CubeLevels * CubeLevels;
constexpr int GreyLevels = 256 - CubeColours;
constexpr int MinCodeSize = 8;
// With 8-bit indices the clear code is 256 and the end code 257, so new codes start at 258.
constexpr std::uint32_t ClearCode = 1u << MinCodeSize;
constexpr std::uint32_t EndCode = ClearCode + 1;
constexpr std::uint32_t MaxCode = 4095;

// Rounds a channel to one of six steps: 128 gives (640 + 127) / 255 = 3.
int CubeStep(std::uint32_t channel) { return static_cast<int>((channel * (CubeLevels - 1) + 127) / 255); }

std::uint8_t PaletteIndex(std::uint32_t argb)
{
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // The cube index is red * 36 + green * 6 + blue, matching the order AppendPalette writes.
    const int cube = CubeStep(r) * 36 + CubeStep(g) * 6 + CubeStep(b);
    if (r != g || g != b)
        return static_cast<std::uint8_t>(cube);
    // A grey takes the nearer of the ramp's step and the cube's grey.
    const auto ramp = static_cast<int>((r * (GreyLevels - 1) + 127) / 255);
    const int rampDistance = std::abs(ramp * 255 / (GreyLevels - 1) - static_cast<int>(r));
    const int cubeDistance = std::abs(CubeStep(r) * 255 / (CubeLevels - 1) - static_cast<int>(r));
    return static_cast<std::uint8_t>(cubeDistance <= rampDistance ? cube : CubeColours + ramp);
}

void AppendPalette(EncodedFile& out)
{
    // Red varies slowest and blue fastest, so entry i has the colour PaletteIndex gives index i.
    for (int i = 0; i < CubeColours; ++i)
        for (int channel : {i / 36, i / 6 % 6, i % 6})
            out.push_back(static_cast<std::uint8_t>(channel * 255 / (CubeLevels - 1)));
    for (int i = 0; i < GreyLevels; ++i)
        out.insert(out.end(), 3, static_cast<std::uint8_t>(i * 255 / (GreyLevels - 1)));
}

// Codes packed from the lowest bit up, cut into sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(EncodedFile& out)
        : m_out(out)
    {
    }
    void Write(std::uint32_t code, int bits)
    {
        // Fewer than 8 bits are pending before each write, and codes have at most 12 bits, so the
        // sum fits.
        m_bits |= code << m_count;
        m_count += bits;
        while (m_count >= 8) {
            Byte(static_cast<std::uint8_t>(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void Finish()
    {
        // Leftover bits go out in a final byte whose high bits are zero.
        if (m_count > 0)
            Byte(static_cast<std::uint8_t>(m_bits));
        FlushBlock();
        // A zero-length sub-block ends the image data.
        m_out.push_back(0);
    }

private:
    void Byte(std::uint8_t byte)
    {
        m_block.push_back(byte);
        // A sub-block's length is one byte, so it is flushed at 255.
        if (m_block.size() == 255)
            FlushBlock();
    }
    void FlushBlock()
    {
        if (m_block.empty())
            return;
        m_out.push_back(static_cast<std::uint8_t>(m_block.size()));
        m_out.insert(m_out.end(), m_block.begin(), m_block.end());
        m_block.clear();
    }

    EncodedFile& m_out;
    std::vector<std::uint8_t> m_block;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

void Compress(const std::vector<std::uint32_t>& argb, EncodedFile& out)
{
    // The minimum code size byte comes before the data sub-blocks.
    out.push_back(MinCodeSize);
    CodeWriter writer(out);
    // Maps a string's code shifted left 8 bits, plus its next index, to that string's own code.
    std::unordered_map<std::uint32_t, std::uint32_t> table;
    int codeSize = MinCodeSize + 1;
    std::uint32_t lastCode = EndCode;
    writer.Write(ClearCode, codeSize);
    // argb holds width * height colours, both nonzero, so argb[0] exists.
    std::uint32_t current = PaletteIndex(argb[0]);
    for (std::size_t i = 1; i < argb.size(); ++i) {
        const std::uint8_t next = PaletteIndex(argb[i]);
        const std::uint32_t key = current << 8 | next;
        // A known string is extended without output; its code becomes the new prefix.
        if (auto found = table.find(key); found != table.end()) {
            current = found->second;
            continue;
        }
        writer.Write(current, codeSize);
        table.emplace(key, ++lastCode);
        // Once the newest code reaches 1 << codeSize, for example 512 at 9 bits, later codes are
        // written one bit wider.
        if (lastCode >= (1u << codeSize))
            ++codeSize;
        // At code 4095 the table is full: a clear code is sent and the table and code size start
        // again.
        if (lastCode == MaxCode) {
            writer.Write(ClearCode, codeSize);
            table.clear();
            codeSize = MinCodeSize + 1;
            lastCode = EndCode;
        }
        current = next;
    }
    // The last pending string is written, then the end code.
    writer.Write(current, codeSize);
    writer.Write(EndCode, codeSize);
    writer.Finish();
}

}  // namespace

bool EncodeGifFile(UINT width, UINT height, const std::vector<std::uint32_t>& argb, EncodedFile* out)
{
    out->clear();
    // GIF stores each side in 16 bits.
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF
        || argb.size() != static_cast<std::size_t>(width) * height)
        return false;
    out->insert(out->end(), {'G', 'I', 'F', '8', '9', 'a'});
    Append16(*out, width);
    Append16(*out, height);
    out->push_back(0xF7);  // a global table of 256 colours, 8 bits per channel
    // Background colour index 0 and no aspect ratio.
    out->push_back(0);
    out->push_back(0);
    AppendPalette(*out);
    // Image descriptor: at 0,0 and full size, with no local table and no interlacing.
    out->push_back(0x2C);
    Append16(*out, 0);
    Append16(*out, 0);
    Append16(*out, width);
    Append16(*out, height);
    out->push_back(0);
    Compress(argb, *out);
    // Trailer byte that ends the file.
    out->push_back(0x3B);
    return true;
}

}  // namespace images
