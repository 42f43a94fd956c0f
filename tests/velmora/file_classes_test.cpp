#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/chunk_file.h"
#include "app/files/file_manager.h"
#include "app/files/mapped_file.h"
#include "app/files/memory_file.h"
#include "app/files/packed_file.h"
#include "app/files/win_file.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;

std::wstring Wide(const std::string& path) { return plat::Utf8ToWide(path); }

const std::string kTen = "0123456789";

// The same reads and seeks on every read-only kind: a memory view, a mapped file, and a file
// read whole because it could not be mapped.
class ReadableFiles : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        std::string path = m_dir.Write("Ten.BIN", kTen);
        if (GetParam() == 0) {
            m_file = std::make_unique<cMemoryFile>(kTen.data(), static_cast<unsigned>(kTen.size()));
        } else {
            auto mapped = std::make_unique<cMappedFile>();
            ASSERT_TRUE(mapped->Open(Wide(m_dir / "ten.bin")));  // found without regard to case
            m_file = std::move(mapped);
        }
    }
    TempFolder m_dir;
    std::unique_ptr<iFile> m_file;
};

TEST_P(ReadableFiles, ReadsWholeElementsAndSeeksWithinAndToTheEnd)
{
    iFile& f = *m_file;
    EXPECT_EQ(f.GetSize(), 10u);
    ASSERT_TRUE(f.IsInMemory());
    ASSERT_NE(f.GetData(), nullptr);
    EXPECT_EQ(std::memcmp(f.GetData(), kTen.data(), 10), 0);

    char buffer[64] = {};
    unsigned got = 99;
    ASSERT_TRUE(f.Seek(1, 0));
    // 9 bytes left: 10 elements of 4 bytes give 2 elements.
    EXPECT_TRUE(f.Read(buffer, 10, 4, &got));
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(std::string(buffer, 8), "12345678");
    EXPECT_EQ(f.Tell(), 9u);
    // One byte left: an element of 2 does not fit.
    EXPECT_FALSE(f.Read(buffer, 1, 2, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(f.Read(buffer, 1, 0, &got));

    EXPECT_TRUE(f.Seek(-3, 2));
    EXPECT_EQ(f.Tell(), 7u);
    EXPECT_TRUE(f.Seek(2, 1));
    EXPECT_EQ(f.Tell(), 9u);
    // Exactly the end is a valid position; nothing is left to read there.
    EXPECT_TRUE(f.Seek(0, 2));
    EXPECT_EQ(f.Tell(), 10u);
    EXPECT_TRUE(f.Seek(10, 0));
    EXPECT_FALSE(f.Read(buffer, 1, 1, &got));
    // A negative target fails and keeps the position.
    EXPECT_FALSE(f.Seek(-11, 2));
    EXPECT_FALSE(f.Seek(-1, 0));
    EXPECT_EQ(f.Tell(), 10u);

    EXPECT_FALSE(f.Write("x", 1, 1, &got));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadableFiles, ::testing::Values(0, 1));

TEST(MemoryFile, NullAndEmptyBlocks)
{
    cMemoryFile none(nullptr, 100);
    EXPECT_EQ(none.GetSize(), 0u);
    char c;
    EXPECT_FALSE(none.Read(&c, 1, 1, nullptr));
    // An empty file: position 0 is the end, and nothing else is reachable.
    EXPECT_TRUE(none.Seek(0, 2));
    EXPECT_FALSE(none.Seek(1, 0));
    EXPECT_EQ(none.Tell(), 0u);
}

TEST(DiskFiles, EmptyFileOpensAsEmptyMemoryFile)
{
    TempFolder dir;
    dir.Write("empty.txt", "");
    cMappedFile mapped;
    EXPECT_FALSE(mapped.Open(Wide(dir / "empty.txt")));  // nothing to map
    std::unique_ptr<iFile> file(cFileManager::OpenDiskFile(Wide(dir / "EMPTY.txt")));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsInMemory());
    EXPECT_EQ(file->GetSize(), 0u);
    char c;
    EXPECT_FALSE(file->Read(&c, 1, 1, nullptr));
    EXPECT_TRUE(file->Seek(0, 2));

    EXPECT_EQ(cFileManager::OpenDiskFile(Wide(dir / "missing.txt")), nullptr);
    EXPECT_EQ(cFileManager::OpenDiskFile(Wide(dir.Path())), nullptr);  // a folder is no file
}

TEST(WinFile, WritesReadsAndSeeksInPlace)
{
    TempFolder dir;
    cWinFile file;
    EXPECT_FALSE(file.Open(Wide(dir / "new.dat"), false));  // must exist without openAlways
    ASSERT_TRUE(file.Open(Wide(dir / "new.dat"), true));
    unsigned count = 0;
    EXPECT_TRUE(file.Write("abcdefgh", 2, 4, &count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(file.GetSize(), 8u);
    EXPECT_EQ(file.Tell(), 8u);

    // Writing inside the file keeps its size.
    ASSERT_TRUE(file.Seek(2, 0));
    EXPECT_TRUE(file.Write("XY", 1, 2, &count));
    EXPECT_EQ(file.GetSize(), 8u);

    ASSERT_TRUE(file.Seek(-8, 2));
    char buffer[16] = {};
    EXPECT_TRUE(file.Read(buffer, 4, 3, &count));
    EXPECT_EQ(count, 2u);  // 8 bytes hold two whole elements of 3
    EXPECT_EQ(std::string(buffer, 8), "abXYefgh");
    EXPECT_TRUE(file.Seek(0, 2));
    EXPECT_EQ(file.Tell(), 8u);
    EXPECT_FALSE(file.Seek(-9, 2));
    EXPECT_EQ(file.Tell(), 8u);

    // UTF-16 text helpers: 2-byte units, a surrogate pair beyond the basic plane.
    ASSERT_TRUE(file.Open(Wide(dir / "text.dat"), true));
    const wchar_t* text = L"A\u00e9\U0001F697";
    EXPECT_TRUE(file.WriteWChar(text));
    EXPECT_TRUE(file.WriteWChars(text + 1, 2, &count));
    EXPECT_EQ(count, 3u);
    file.Close();
    EXPECT_EQ(dir.Read("text.dat"), plat::WideToUtf16Le(text));
    EXPECT_FALSE(file.Read(buffer, 1, 1, &count));  // closed
}

TEST(PackedFile, InflatesOrBecomesEmpty)
{
    // zlib's compress of "hello hello hello".
    const std::vector<std::uint8_t> stream
        = {0x78, 0x9c, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0xc8, 0x40, 0x90, 0x00, 0x3a, 0x2e, 0x06, 0x7d};
    cPackedFile good(stream.data(), static_cast<unsigned>(stream.size()), 17);
    EXPECT_TRUE(good.Inflated());
    ASSERT_EQ(good.GetSize(), 17u);
    EXPECT_EQ(std::string(static_cast<const char*>(good.GetData()), 17), "hello hello hello");

    struct Case {
        const char* what;
        unsigned storedSize;
        unsigned unpackedSize;
    } cases[] = {
        {"claims more than it holds", 16, 18},
        {"claims less than it holds", 16, 16},
        {"cut short", 10, 17},
        {"claims a size no stream of this length can reach", 16, 0xFFFFFFF0u},
    };
    for (const auto& c : cases) {
        cPackedFile bad(stream.data(), c.storedSize, c.unpackedSize);
        EXPECT_FALSE(bad.Inflated()) << c.what;
        EXPECT_EQ(bad.GetSize(), 0u) << c.what;
        EXPECT_TRUE(bad.IsInMemory()) << c.what;
    }
    // An empty member is simply empty.
    cPackedFile empty(stream.data(), 16, 0);
    EXPECT_TRUE(empty.Inflated());
    EXPECT_EQ(empty.GetSize(), 0u);
}

TEST(ChunkFile, AttachReadAndWriteRecords)
{
    cChunkFile chunks;
    const std::uint8_t eight[8] = {};
    cMemoryFile tooSmall(eight, 8);
    EXPECT_FALSE(chunks.Attach(&tooSmall));
    EXPECT_FALSE(chunks.Attach(nullptr));

    TempFolder dir;
    ASSERT_TRUE(chunks.OpenForWrite(Wide(dir / "font.chk")));
    std::uint8_t buffer[5] = {};
    EXPECT_FALSE(chunks.ReadRecord({1, 5, buffer}));  // writing
    EXPECT_FALSE(chunks.WriteRecord({1, 0, buffer}));
    EXPECT_FALSE(chunks.WriteRecord({1, 5, nullptr}));
    EXPECT_TRUE(chunks.WriteRecord({0x01020304, 5, const_cast<char*>("hello")}));
    EXPECT_TRUE(chunks.WriteRecord({7, 1, const_cast<char*>("!")}));
    chunks.Close();
    auto bytes = dir.Read("font.chk");
    ASSERT_EQ(bytes.size(), 13u + 9u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
        (std::vector<std::uint8_t> {4, 3, 2, 1, 5, 0, 0, 0}));

    cMemoryFile file(bytes.data(), static_cast<unsigned>(bytes.size()));
    ASSERT_TRUE(chunks.Attach(&file));
    chunks.ReadHeader();
    EXPECT_EQ(chunks.GetHeader().id, 0x01020304u);
    ASSERT_EQ(chunks.GetHeader().length, 5u);
    EXPECT_TRUE(chunks.ReadRecord({chunks.GetHeader().id, chunks.GetHeader().length, buffer}));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "hello");
    chunks.ReadHeader();
    EXPECT_EQ(chunks.GetHeader().id, 7u);
    EXPECT_TRUE(chunks.ReadRecord({7, 1, nullptr}));  // skipped
    EXPECT_FALSE(chunks.ReadRecord({7, 0, buffer}));
    chunks.ReadHeader();  // nothing left
    EXPECT_EQ(chunks.GetHeader().id, 0u);
    EXPECT_EQ(chunks.GetHeader().length, 0u);
    // A length too large for a forward seek is refused rather than stepping backwards.
    ASSERT_TRUE(file.Seek(8, 0));
    EXPECT_FALSE(chunks.ReadRecord({1, 0x80000001u, nullptr}));
    EXPECT_EQ(file.Tell(), 8u);
}

}  // namespace
