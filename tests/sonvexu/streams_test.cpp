/*
 * Checks the input streams the library opens: files through svOpenInputFile, blocks of memory
 * through svOpenMemoryFile, and the buffered standard-file stream. The mapped-file and memory
 * streams must both follow one seek and read table over the same ten bytes. In that table a
 * refused seek leaves the position alone and a null destination skips. The buffered stream is
 * checked on its own because it seeks past the end and reads nothing into null. The writable
 * memory stream is checked for capacity growth, for being cut short by a write, and for one
 * reference count behind both its input and output faces.
 */
#include <cstdint>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "plat/text.h"
#include "sonvexu/functions.h"
#include "streams/mapped_file_stream.h"
#include "streams/memory_file_stream.h"
#include "streams/stdio_file_stream.h"
#include "temp_folder.h"

namespace {

using Sonvex::InFileStream;
using Sonvex::Ptr;
using Sonvex::SeekOrigin;

// Byte i holds i, so any byte read tells its offset.
const std::vector<std::uint8_t> kTenBytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// start is set by an absolute seek first. accepted is what the tested Seek must return, and
// position is what Tell must give after it.
struct SeekCase {
    int start;
    int offset;
    SeekOrigin origin;
    bool accepted;
    int position;  // afterwards
};

// The seek table both block streams (mapped file and memory) follow over 10 bytes.
void CheckSeekTable(InFileStream& stream)
{
    // Each refused case keeps the position set by start: from 3, offset -1 from Begin fails and
    // Tell stays 3. The last case adds 0x7fffffff to 2, which does not fit an int, and must be
    // refused instead of wrapping.
    const SeekCase cases[] = {
        {0, 9, SeekOrigin::Begin, true, 9},
        {0, 10, SeekOrigin::Begin, true, 10},  // exactly the end: decoders look for it
        {0, 11, SeekOrigin::Begin, false, 0},
        {3, -1, SeekOrigin::Begin, false, 3},
        {0, 0, SeekOrigin::End, true, 10},
        {0, -1, SeekOrigin::End, true, 9},
        {0, -11, SeekOrigin::End, false, 0},
        {4, 3, SeekOrigin::Current, true, 7},
        {9, 2, SeekOrigin::Current, false, 9},
        {9, -9, SeekOrigin::Current, true, 0},
        {2, 0x7fffffff, SeekOrigin::Current, false, 2},
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " offset " << c.offset << " origin "
                                        << static_cast<int>(c.origin));
        // Each case seeks to its own start first, so no case depends on the one before.
        ASSERT_TRUE(stream.Seek(c.start, SeekOrigin::Begin));
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.accepted);
        EXPECT_EQ(stream.Tell(), c.position);
    }

    std::uint8_t bytes[5] = {};
    ASSERT_TRUE(stream.Seek(8, SeekOrigin::Begin));
    // Only bytes 8 and 9 remain, so five asked give two.
    EXPECT_EQ(stream.Read(bytes, 5), 2);
    EXPECT_EQ(bytes[0], 8);
    EXPECT_EQ(bytes[1], 9);
    EXPECT_EQ(stream.Tell(), 10);
    EXPECT_EQ(stream.Read(bytes, 5), 0);  // at the end
    EXPECT_EQ(stream.Read(bytes, 0), 0);
    // Zero and negative counts read nothing.
    EXPECT_EQ(stream.Read(bytes, -3), 0);

    // A null destination skips.
    ASSERT_TRUE(stream.Seek(1, SeekOrigin::Begin));
    // Skipping moves Tell like a read, here from 1 to 4.
    EXPECT_EQ(stream.Read(nullptr, 3), 3);
    EXPECT_EQ(stream.Tell(), 4);
    EXPECT_EQ(stream.Read(bytes, 1), 1);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(stream.GetSize(), 10);
}

TEST(FileStreams, MappedFileFollowsTheSeekTable)
{
    testsupport::TempFolder dir;
    dir.Write("ten.bin", kTenBytes);
    // A regular non-empty file is expected to open as a mapped stream.
    Ptr<InFileStream> stream = svOpenInputFile(plat::Utf8ToWide(dir / "ten.bin").c_str());
    ASSERT_TRUE(stream);
    EXPECT_NE(dynamic_cast<Sonvex::MappedFileStream*>(stream.Get()), nullptr);
    CheckSeekTable(*stream);
}

TEST(FileStreams, AFileTruncatedAfterOpeningStillReadsWhatItHeld)
{
    testsupport::TempFolder dir;
    // 12293 bytes, just over three 4096-byte blocks; each byte is i*13 truncated to 8 bits, so the
    // blocks differ.
    std::vector<std::uint8_t> bytes(3 * 4096 + 5);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    const std::string path = dir.Write("shrinking.wav", bytes);
    Ptr<InFileStream> stream = svOpenInputFile(plat::Utf8ToWide(path).c_str());
    ASSERT_TRUE(stream);
    // After the file is cut to zero bytes, the whole original content must still read back.
    std::filesystem::resize_file(path, 0);  // another program cuts the file
    std::vector<std::uint8_t> read(bytes.size());
    ASSERT_TRUE(stream->Seek(0, SeekOrigin::Begin));
    EXPECT_EQ(stream->Read(read.data(), static_cast<int>(read.size())), static_cast<int>(bytes.size()));
    EXPECT_EQ(read, bytes);
}

TEST(FileStreams, MemoryStreamFollowsTheSeekTable)
{
    Ptr<InFileStream> stream = svOpenMemoryFile(kTenBytes.data(), 10);
    ASSERT_TRUE(stream);
    CheckSeekTable(*stream);
}

TEST(FileStreams, EmptyFileFallsBackToTheBufferedStream)
{
    testsupport::TempFolder dir;
    dir.Write("empty.bin", std::vector<std::uint8_t> {});
    Ptr<InFileStream> stream = svOpenInputFile(plat::Utf8ToWide(dir / "empty.bin").c_str());
    ASSERT_TRUE(stream);
    // A zero-byte file does not open as a mapped stream; the buffered stream stands in and reports
    // size 0.
    EXPECT_NE(dynamic_cast<Sonvex::StdioFileStream*>(stream.Get()), nullptr);
    EXPECT_EQ(stream->GetSize(), 0);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream->Read(&byte, 1), 0);
}

TEST(FileStreams, BufferedStreamSeeksAsTheStandardFileDoes)
{
    testsupport::TempFolder dir;
    dir.Write("ten.bin", kTenBytes);
    Ptr<InFileStream> stream = Sonvex::StdioFileStream::Open(dir / "ten.bin");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetSize(), 10);
    EXPECT_EQ(stream->Tell(), 0);
    EXPECT_TRUE(stream->Seek(0, SeekOrigin::End));
    EXPECT_EQ(stream->Tell(), 10);
    // From the end, -4 lands on byte 6, so four of the eight asked bytes come back.
    EXPECT_TRUE(stream->Seek(-4, SeekOrigin::Current));
    std::uint8_t bytes[8] = {};
    EXPECT_EQ(stream->Read(bytes, 8), 4);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(stream->Read(nullptr, 2), 0);            // no destination reads nothing here
    EXPECT_TRUE(stream->Seek(20, SeekOrigin::Begin));  // past the end, as the standard file allows
    EXPECT_FALSE(stream->Seek(-1, SeekOrigin::Begin));
}

TEST(FileStreams, OpeningFindsNamesWithoutRegardToCase)
{
    testsupport::TempFolder dir;
    dir.Write("Sound/Engine.WAV", kTenBytes);
    // The folder and file names differ in case from those written and use backslash separators,
    // yet the file is found.
    Ptr<InFileStream> stream = svOpenInputFile(plat::Utf8ToWide(dir.Path() + "\\sound\\engine.wav").c_str());
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetSize(), 10);

    // Null, empty, missing and folder paths each give null.
    EXPECT_EQ(svOpenInputFile(nullptr), nullptr);
    EXPECT_EQ(svOpenInputFile(L""), nullptr);
    EXPECT_EQ(svOpenInputFile(plat::Utf8ToWide(dir / "missing.wav").c_str()), nullptr);
    EXPECT_EQ(svOpenInputFile(plat::Utf8ToWide(dir / "Sound").c_str()), nullptr);  // a folder
}

TEST(FileStreams, MemoryStreamGrowsByPowersOfTwoAndEndsAfterTheLastWrite)
{
    const std::uint8_t five[5] = {10, 11, 12, 13, 14};
    Ptr<Sonvex::MemoryFileStream> stream = Sonvex::MemoryFileStream::Create(five, 5);
    ASSERT_TRUE(stream);
    // Five bytes round up to the next power of two, 8.
    EXPECT_EQ(stream->Capacity(), 8u);

    const std::uint8_t four[4] = {20, 21, 22, 23};
    ASSERT_TRUE(stream->Seek(3, SeekOrigin::Begin));
    // Four bytes at offset 3 overwrite bytes 3 and 4 and extend the size to 7, still within 8.
    EXPECT_EQ(stream->Write(four, 4), 4);
    EXPECT_EQ(stream->GetSize(), 7);
    EXPECT_EQ(stream->Capacity(), 8u);
    EXPECT_EQ(stream->Tell(), 7);

    std::uint8_t bytes[7] = {};
    ASSERT_TRUE(stream->Seek(0, SeekOrigin::Begin));
    ASSERT_EQ(stream->Read(bytes, 7), 7);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 7), (std::vector<std::uint8_t> {10, 11, 12, 20, 21, 22, 23}));

    // Growing past the capacity keeps the bytes written so far.
    const std::vector<std::uint8_t> ten(10, 0x55);
    // Ten more bytes from offset 7 end at 17, past 16, so capacity becomes 32.
    EXPECT_EQ(stream->Write(ten.data(), 10), 10);
    EXPECT_EQ(stream->GetSize(), 17);
    EXPECT_EQ(stream->Capacity(), 32u);
    ASSERT_TRUE(stream->Seek(5, SeekOrigin::Begin));
    ASSERT_EQ(stream->Read(bytes, 3), 3);
    EXPECT_EQ(bytes[0], 22);
    // Offset 5 holds 22 from the earlier write, and offset 7 holds the first 0x55.
    EXPECT_EQ(bytes[2], 0x55);

    // A write that ends before the old end cuts the stream there.
    ASSERT_TRUE(stream->Seek(0, SeekOrigin::Begin));
    EXPECT_EQ(stream->Write(four, 1), 1);
    EXPECT_EQ(stream->GetSize(), 1);
    // A null source or a zero count writes nothing.
    EXPECT_EQ(stream->Write(nullptr, 3), 0);
    EXPECT_EQ(stream->Write(four, 0), 0);

    // One count for both faces of the stream.
    Ptr<Sonvex::OutFileStream> out = stream.Get();
    Ptr<InFileStream> in = stream.Get();
    // Both pointers share the stream's one count, so the input face sees it as shared.
    EXPECT_TRUE(in->IsShared());
}

TEST(FileStreams, MemoryStreamCreation)
{
    Ptr<InFileStream> empty = svOpenMemoryFile(nullptr, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetSize(), 0);
    Ptr<Sonvex::MemoryFileStream> one = Sonvex::MemoryFileStream::Create("x", 1);
    // One byte needs capacity 1, already a power of two.
    EXPECT_EQ(one->Capacity(), 1u);
    // A null block is accepted only with size 0; a negative size is refused.
    EXPECT_EQ(svOpenMemoryFile(nullptr, 4), nullptr);
    EXPECT_EQ(svOpenMemoryFile(kTenBytes.data(), -1), nullptr);
}

}  // namespace
