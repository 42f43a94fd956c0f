/*
 * Exercises the package archive end to end. Archives are built with the PackageWriter tool or with
 * cPackage's own Create, AddEntry and Save, then reopened from disk or from memory through
 * OpenBytes and compared member by member. Helpers make deterministic contents (Pattern), copy a
 * member's bytes out (Content) and capture a saved archive's bytes (Written). The damage table
 * patches header and directory fields of a fixture whose directory is left in the clear,
 * recomputing the header check byte where the header is touched, so each refusal comes from the
 * one field changed. The failure tests also expect exactly one logged error per failure.
 */
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/memory_file.h"
#include "app/files/package.h"
#include "app/files/package_format.h"
#include "log_capture.h"
#include "package_writer.h"
#include "plat/byte_order.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;
using tools::PackageWriter;
using Bytes = std::vector<std::uint8_t>;

// Deterministic contents: byte i is (i * seed + i / 7) masked to 8 bits, so with seed 13 byte 7 is
// 91 + 1 = 92. Bytes 256 apart always differ, because i * seed changes by a multiple of 256 over
// that span while i / 7 grows by 36 or 37.
Bytes Pattern(std::size_t size, unsigned seed)
{
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t>((i * seed + i / 7) & 0xFF);
    return out;
}

// Copies the member's whole view into a vector. A null file and a zero-size file both give an
// empty vector, so GetData is never read for an empty member and a missing member compares equal
// to {}.
Bytes Content(iFile* file)
{
    if (!file || file->GetSize() == 0)
        return {};
    const auto* data = static_cast<const std::uint8_t*>(file->GetData());
    return Bytes(data, data + file->GetSize());
}

// Opens an archive held in memory, as the fuzz target does.
bool OpenBytes(cPackage& package, const Bytes& archive)
{
    // The archive is copied into a shared buffer held by the memory file itself. The view
    // therefore stays valid for as long as the package keeps the file, even after the caller's
    // vector is gone.
    auto copy = std::make_shared<Bytes>(archive);
    struct Owning : cMemoryFile {
        explicit Owning(std::shared_ptr<Bytes> b)
            : cMemoryFile(b->data(), static_cast<unsigned>(b->size()))
            , bytes(std::move(b))
        {
        }
        std::shared_ptr<Bytes> bytes;
    };
    // The package takes the memory file through the unique_ptr, and its result is the return
    // value.
    return package.OpenFromFile(std::make_unique<Owning>(copy), L"test.pkg");
}

// Builds options for a fixture whose directory is not enciphered and whose timeStamp is 0. The
// damage tests can then read and patch directory fields at fixed offsets without deciphering them
// first.
PackageWriter::Options Plain()
{
    PackageWriter::Options options;
    options.encipher = false;
    options.timeStamp = 0;
    return options;
}

// The bytes of the archive the writer saves.
Bytes Written(const PackageWriter& writer)
{
    // Saves into a fresh temporary folder and reads the file back. A failed save yields an empty
    // vector, which the callers' later checks then trip over.
    TempFolder dir;
    if (!writer.Save(dir / "written.pkg"))
        return {};
    return dir.Read("written.pkg");
}

TEST(Package, StoredAndCompressedMembersReadBackByteForByte)
{
    // The same members must read back whether or not the writer enciphers the directory.
    for (bool encipher : {true, false}) {
        PackageWriter::Options options;
        options.encipher = encipher;
        PackageWriter writer(options);
        const Bytes big = Pattern(100000, 13);
        const Bytes small = Pattern(37, 5);
        // The members are a compressed 100000-byte file, a stored small file, an empty file and a
        // name in Cyrillic and CJK letters. The second name uses a backslash and a lowercase
        // folder.
        ASSERT_TRUE(writer.Add(L"Sound/Engine.wav", big));
        ASSERT_TRUE(writer.Add(L"sound\\click.wav", small, PackageWriter::Storage::Stored));
        ASSERT_TRUE(writer.Add(L"empty.txt", {}));
        ASSERT_TRUE(writer.Add(L"\u0434\u0430\u043d\u043d\u044b\u0435/\u4e2d.csv", small));
        TempFolder dir;
        // The archive is saved as "Data/Sound.pkg" but opened below as "data/sound.PKG", so the
        // test expects the open to succeed with the path's case changed.
        ASSERT_TRUE(writer.Save(dir / "Data/Sound.pkg"));

        cPackage package;
        ASSERT_TRUE(package.Open(plat::Utf8ToWide(dir / "data/sound.PKG")));
        EXPECT_TRUE(package.CheckHeader());
        // Names are found without regard to case and with either separator.
        EXPECT_TRUE(package.Contains(L"SOUND/ENGINE.WAV"));
        EXPECT_TRUE(package.Contains(L"sound\\engine.wav"));
        // Lookup is by whole path. The bare file name without its folder matches nothing.
        EXPECT_FALSE(package.Contains(L"engine.wav"));
        EXPECT_EQ(package.EntryNames().size(), 4u);

        iFile* engine = package.OpenEntry(L"sound\\ENGINE.wav");
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(Content(engine), big);
        iFile* click = package.OpenEntry(L"Sound/Click.wav");
        ASSERT_NE(click, nullptr);
        EXPECT_EQ(Content(click), small);
        // An empty member still opens as a file; only its size is zero.
        iFile* empty = package.OpenEntry(L"EMPTY.TXT");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetSize(), 0u);
        // The name is given here in uppercase Cyrillic, so the case-blind lookup must reach
        // letters beyond ASCII.
        EXPECT_EQ(Content(package.OpenEntry(L"\u0414\u0410\u041d\u041d\u042b\u0415/\u4e2d.csv")), small);
        EXPECT_EQ(package.OpenEntry(L"missing.wav"), nullptr);

        // ReleaseFile succeeds once for each file handed out. A second release of the same pointer
        // is refused, and so is a file the package never gave out.
        EXPECT_TRUE(package.ReleaseFile(click));
        EXPECT_FALSE(package.ReleaseFile(click));
        cMemoryFile stranger(nullptr, 0);
        EXPECT_FALSE(package.ReleaseFile(&stranger));
        package.Close();
        // After Close the package reports itself closed and finds no entries.
        EXPECT_FALSE(package.IsOpen());
        EXPECT_EQ(package.OpenEntry(L"sound/engine.wav"), nullptr);
    }
}

TEST(Package, OneCharacterNameFillsFourCipherBlocks)
{
    PackageWriter writer;
    ASSERT_TRUE(writer.Add(L"a", {'x', 'y'}, PackageWriter::Storage::Stored));
    Bytes archive = Written(writer);
    package::Header header = package::ParseHeader(archive.data());
    // A writer with default options enciphers the directory.
    EXPECT_EQ(header.flags & package::kDirectoryEnciphered, package::kDirectoryEnciphered);
    EXPECT_EQ(header.directorySize, 32u);  // 24 + 2 bytes, rounded up to whole blocks
    // The two data bytes follow the header, so the directory starts at 34 and the file ends at 34
    // + 32 = 66.
    EXPECT_EQ(header.directoryOffset, 34u);
    EXPECT_EQ(archive.size(), 66u);

    cPackage package;
    ASSERT_TRUE(OpenBytes(package, archive));
    // "A" finds "a" through the enciphered directory.
    EXPECT_EQ(Content(package.OpenEntry(L"A")), (Bytes {'x', 'y'}));

    // The directory is enciphered: the name is not there in the clear.
    EXPECT_NE(archive[34 + 24], 'a');
    // The six padding bytes after the entry are ignored, whatever they hold.
    Bytes padded = archive;
    package::DecipherDirectory(header, padded.data() + 34, 32);
    // Once deciphered in place, the name's first UTF-16 unit sits right after the 24-byte record,
    // at 34 + 24.
    EXPECT_EQ(padded[34 + 24], 'a');
    // From 34 + 26 to the end lie the six padding bytes of the 32-byte directory. They are
    // overwritten here, and the directory is enciphered again before opening.
    std::fill(padded.begin() + 34 + 26, padded.end(), 0xEE);
    package::EncipherDirectory(header, padded.data() + 34, 32);
    cPackage withPadding;
    ASSERT_TRUE(OpenBytes(withPadding, padded));
    // Whatever the padding holds, the directory still yields exactly one name.
    EXPECT_EQ(withPadding.EntryNames(), std::vector<std::wstring> {L"a"});
}

TEST(Package, SamePathTwiceKeepsTheArchiveOpen)
{
    TempFolder dir;
    PackageWriter first;
    ASSERT_TRUE(first.Add(L"a.txt", {'1'}));
    ASSERT_TRUE(first.Save(dir / "p.pkg"));
    cPackage package;
    ASSERT_TRUE(package.Open(plat::Utf8ToWide(dir / "p.pkg")));
    // This member comes from the first archive and is kept across the reopen below.
    iFile* member = package.OpenEntry(L"a.txt");

    PackageWriter second;
    ASSERT_TRUE(second.Add(L"b.txt", {'2'}));
    // The file on disk is replaced by a different archive while the package still has the first
    // one open.
    ASSERT_TRUE(second.Save(dir / "p.pkg"));
    // Opening the same path again, written in another case, returns true without rereading. The
    // directory therefore still lists a.txt and not b.txt.
    ASSERT_TRUE(package.Open(plat::Utf8ToWide(dir / "P.PKG")));
    EXPECT_TRUE(package.Contains(L"a.txt"));  // not read again
    EXPECT_FALSE(package.Contains(L"b.txt"));
    // The member opened before the second Open stays usable and still holds the first archive's
    // byte.
    EXPECT_EQ(Content(member), Bytes {'1'});
}

TEST(Package, LockedMemberIsListedButCannotBeOpened)
{
    PackageWriter writer;
    ASSERT_TRUE(writer.Add(L"secret.txt", {'s'}, PackageWriter::Storage::Stored, package::kMemberLocked));
    cPackage package;
    ASSERT_TRUE(OpenBytes(package, Written(writer)));
    EXPECT_TRUE(package.Contains(L"secret.txt"));
    // A locked member is visible to Contains, but OpenEntry returns null for it.
    EXPECT_EQ(package.OpenEntry(L"secret.txt"), nullptr);
}

TEST(Package, VersionLimitAndCheckByte)
{
    PackageWriter writer;
    ASSERT_TRUE(writer.Add(L"a.txt", {'1'}));
    const Bytes written = Written(writer);
    // The version is a little-endian 32-bit field at header offset 4. kMaxVersion must open and
    // the next value must not.
    for (std::uint32_t version : {package::kMaxVersion, package::kMaxVersion + 1}) {
        Bytes archive = written;
        plat::WriteLe32(archive.data() + 4, version);
        // The check byte is recomputed after each patch, so a refusal comes from the version
        // alone.
        PackageWriter::UpdateCheckByte(archive);
        cPackage package;
        EXPECT_EQ(OpenBytes(package, archive), version == package::kMaxVersion);
    }
    Bytes archive = written;
    // Byte 31 is changed without recomputing the check byte, and the archive must be refused. A
    // value of 255 wraps to 0, which is still a change.
    archive[31] = static_cast<std::uint8_t>(archive[31] + 1);
    cPackage package;
    EXPECT_FALSE(OpenBytes(package, archive));
}

// Both the collecting writer and the archive writer itself refuse what the reader would refuse; a refused
// name leaves the archive as it was.
TEST(PackageWriter, RefusesNamesTheReaderWouldRefuse)
{
    struct Case {
        std::wstring name;
        bool added;
    };
    // "data\a.TXT" repeats "Data/A.txt" once case and separator are ignored. Empty, absolute and
    // ".." names are refused, and 1023 characters is the longest name accepted. Two dots inside a
    // component are allowed.
    const Case cases[] = {{L"Data/A.txt", true}, {L"data\\a.TXT", false} /* the same name */, {L"", false},
        {L"/abs.txt", false}, {L"a/../b.txt", false}, {L"..\\b.txt", false}, {std::wstring(1024, L'n'), false},
        {std::wstring(1023, L'n'), true}, {L"a..b/c.txt", true} /* dots inside a name are fine */};
    PackageWriter writer;
    TempFolder dir;
    cPackage archive;
    ASSERT_TRUE(archive.Create(plat::Utf8ToWide(dir / "names.pkg")));
    for (const Case& c : cases) {
        // Only the first 20 characters go into the trace, so the long names do not flood the
        // output.
        SCOPED_TRACE(plat::WideToUtf8(c.name.substr(0, 20)));
        EXPECT_EQ(writer.Add(c.name, {}), c.added);
        // The same name goes to cPackage's own AddEntry with no data, and it must agree with
        // PackageWriter on every case.
        EXPECT_EQ(archive.AddEntry(c.name, nullptr, 0), c.added);
    }
    ASSERT_TRUE(archive.Save());
    archive.Close();
    cPackage package;
    ASSERT_TRUE(package.Open(plat::Utf8ToWide(dir / "names.pkg")));
    // The saved archive holds the three accepted names in the case they were given. They are
    // sorted without regard to case: "a..b" comes before "Data", which comes before the run of n.
    EXPECT_EQ(
        package.EntryNames(), (std::vector<std::wstring> {L"a..b/c.txt", L"Data/A.txt", std::wstring(1023, L'n')}));
}

// A new archive written member by member: every member reads back as it was given, with its flags; the
// directory is sorted, rounded up to whole cipher blocks and enciphered, and the header is stamped.
TEST(Package, SaveWritesAnArchiveThatOpenReadsBackMemberForMember)
{
    struct Member {
        std::wstring name;
        Bytes data;
        std::uint16_t flags;
    };
    // The members mix compressed and stored data, empty members of each kind, a locked stored
    // member and a non-ASCII name.
    const Member members[] = {
        {L"Sound/Engine.wav", Pattern(100000, 13), 0},
        {L"sound\\click.wav", Pattern(37, 5), package::kMemberStored},
        {L"empty.txt", {}, 0},
        {L"empty_stored.txt", {}, package::kMemberStored},
        {L"secret.txt", {'s'}, package::kMemberStored | package::kMemberLocked},
        {L"\u0434\u0430\u043d\u043d\u044b\u0435/\u4e2d.csv", Pattern(500, 3), 0},
    };
    TempFolder dir;
    // Create gets no fixed stamp here, so the seconds read before and after writing bound the
    // header's time stamp.
    const std::uint32_t before = static_cast<std::uint32_t>(std::time(nullptr));
    {
        // The writer lives in its own scope so it is destroyed before the folder is listed.
        cPackage writer;
        ASSERT_TRUE(writer.Create(plat::Utf8ToWide(dir / "new.pkg")));
        EXPECT_TRUE(writer.IsWriting());
        for (const Member& m : members)
            ASSERT_TRUE(writer.AddEntry(m.name, m.data.data(), static_cast<unsigned>(m.data.size()), m.flags));
        // Nothing is at the archive's path until the archive is whole.
        EXPECT_FALSE(std::filesystem::exists(dir / "new.pkg"));
        EXPECT_TRUE(writer.Save());
        // Save ends writing mode.
        EXPECT_FALSE(writer.IsWriting());
    }
    const std::uint32_t after = static_cast<std::uint32_t>(std::time(nullptr));
    // Only the archive is left in the folder: the temporary file was renamed into place.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    const Bytes archive = dir.Read("new.pkg");
    ASSERT_GE(archive.size(), package::kHeaderSize);
    const package::Header header = package::ParseHeader(archive.data());
    EXPECT_TRUE(package::HeaderValid(archive.data()));
    EXPECT_EQ(header.flags & package::kDirectoryEnciphered, package::kDirectoryEnciphered);
    EXPECT_GE(header.timeStamp, before);
    EXPECT_LE(header.timeStamp, after);
    EXPECT_EQ(header.entryCount, static_cast<std::uint16_t>(std::size(members)));
    EXPECT_EQ(header.directorySize % 8, 0u);
    // The directory is the last thing in the file, ending exactly at its size. DirectoryStart
    // below relies on this.
    EXPECT_EQ(header.directoryOffset + header.directorySize, archive.size());

    cPackage package;
    ASSERT_TRUE(package.Open(plat::Utf8ToWide(dir / "NEW.pkg")));
    // "empty.txt" comes before "empty_stored.txt" because '.' (0x2E) sorts below '_' (0x5F).
    // "sound\click.wav" comes before "Sound/Engine.wav" because case and separator are ignored.
    // The Cyrillic name sorts after every Latin one.
    EXPECT_EQ(package.EntryNames(),
        (std::vector<std::wstring> {L"empty.txt", L"empty_stored.txt", L"secret.txt", L"sound\\click.wav",
            L"Sound/Engine.wav", L"\u0434\u0430\u043d\u043d\u044b\u0435/\u4e2d.csv"}));
    for (const Member& m : members) {
        SCOPED_TRACE(plat::WideToUtf8(m.name));
        EXPECT_TRUE(package.Contains(m.name));
        iFile* file = package.OpenEntry(m.name);
        // For a locked member only the null result is checked, and the loop moves on.
        if (m.flags & package::kMemberLocked) {
            EXPECT_EQ(file, nullptr);
            continue;
        }
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(Content(file), m.data);
    }
}

// Closing finishes a new archive too, and a time stamp given at the start is the one written.
TEST(Package, CloseFinishesANewArchiveWithItsFixedTimeStamp)
{
    TempFolder dir;
    cPackage writer;
    // The second argument fixes the header's time stamp in place of the current time.
    ASSERT_TRUE(writer.Create(plat::Utf8ToWide(dir / "fixed.pkg"), 1767225600u));
    ASSERT_TRUE(writer.AddEntry(L"a.txt", "abc", 3));
    // Opening the path being written keeps the writer going.
    EXPECT_TRUE(writer.Open(plat::Utf8ToWide(dir / "FIXED.PKG")));
    EXPECT_TRUE(writer.IsWriting());
    // Here Close, not Save, writes the archive; the read below depends on it.
    writer.Close();
    const Bytes archive = dir.Read("fixed.pkg");
    ASSERT_GE(archive.size(), package::kHeaderSize);
    EXPECT_EQ(package::ParseHeader(archive.data()).timeStamp, 1767225600u);
    cPackage package;
    ASSERT_TRUE(OpenBytes(package, archive));
    EXPECT_EQ(Content(package.OpenEntry(L"a.txt")), (Bytes {'a', 'b', 'c'}));
}

// However writing fails, the archive already at the path is left whole.
TEST(Package, AFailedSaveLeavesTheOldArchive)
{
    struct Way {
        const char* what;
        std::function<void(const TempFolder&)> spoil;
    };
    // The temporary file beside the archive, as the writer named it.
    const auto temporary = [](const TempFolder& dir) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().rfind(".sounds.pkg.", 0) == 0)
                return entry.path();
        return std::filesystem::path();
    };
    const Way ways[] = {
        {"the rename fails",
            [&](const TempFolder& dir) {
                // A folder that is not empty cannot be renamed over a file.
                const auto path = temporary(dir);
                // A failed ASSERT here returns only from this lambda, so the test runs on and
                // fails later.
                ASSERT_FALSE(path.empty());
                std::filesystem::remove(path);
                // The temporary file is replaced by a non-empty folder of the same name.
                std::filesystem::create_directories(path / "in the way");
            }},
        {"the temporary file is gone",
            [&](const TempFolder& dir) {
                const auto path = temporary(dir);
                ASSERT_FALSE(path.empty());
                std::filesystem::remove(path);
            }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        TempFolder dir;
        PackageWriter old;
        ASSERT_TRUE(old.Add(L"old.txt", {'o', 'l', 'd'}));
        // An older archive is first saved at the path the writer will replace.
        ASSERT_TRUE(old.Save(dir / "sounds.pkg"));
        const Bytes oldBytes = dir.Read("sounds.pkg");

        LogCapture log;
        cPackage writer;
        // Create leaves a temporary file beside the archive, and spoil then removes or blocks it
        // before Save.
        ASSERT_TRUE(writer.Create(plat::Utf8ToWide(dir / "sounds.pkg")));
        ASSERT_TRUE(writer.AddEntry(L"new.txt", "new", 3));
        way.spoil(dir);
        EXPECT_FALSE(writer.Save());
        // Each failed save logs exactly one error and leaves the old bytes on disk unchanged.
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(dir.Read("sounds.pkg"), oldBytes);
        cPackage package;
        ASSERT_TRUE(package.Open(plat::Utf8ToWide(dir / "sounds.pkg")));
        EXPECT_EQ(Content(package.OpenEntry(L"old.txt")), (Bytes {'o', 'l', 'd'}));
        EXPECT_FALSE(package.Contains(L"new.txt"));
    }
    // A writer cannot start where no folder is.
    TempFolder dir;
    LogCapture log;
    cPackage writer;
    // The folder "missing" does not exist, so Create fails at once and the package never enters
    // writing mode.
    EXPECT_FALSE(writer.Create(plat::Utf8ToWide(dir / "missing/sounds.pkg")));
    EXPECT_FALSE(writer.IsWriting());
    EXPECT_EQ(log.errors.size(), 1u);
}

// Damaged and hostile archives: each one is refused (or its member gives null or an empty
// file) with a log line, never a crash or a read outside the archive.
struct Damage {
    const char* what;
    std::function<void(Bytes&)> damage;
    // OpenFails means Open is refused. MemberNull means the stored member a.txt opens as null.
    // MemberEmpty means the compressed member b.bin opens as an empty file.
    enum { OpenFails, MemberNull, MemberEmpty } result;
};

// Offsets in the plain (unenciphered) directory of the fixture below: entries sorted by name,
// "a.txt" (stored) first, then "b.bin" (compressed).
constexpr std::size_t kEntry = package::kRecordSize + 5 * 2;

// The directory sits at the end of the file, so its start is the file size minus the directory
// size. That size is the 32-bit little-endian field at header offset 20.
std::size_t DirectoryStart(const Bytes& b) { return b.size() - plat::ReadLe32(b.data() + 20); }

// Patches one header field and recomputes the check byte. The header itself stays acceptable, so
// only the field's meaning is tested.
void SetHeader32(Bytes& b, std::size_t offset, std::uint32_t value)
{
    plat::WriteLe32(b.data() + offset, value);
    PackageWriter::UpdateCheckByte(b);
}

// Overwrites an entry's name in place with UTF-16LE units. The name-length field is left as it is,
// so the new name must have the fixture's five characters, and the directory must not be
// enciphered.
void SetName(Bytes& b, std::size_t entry, const std::wstring& name)
{
    Bytes units = plat::WideToUtf16Le(name);
    std::copy(units.begin(), units.end(), b.begin() + DirectoryStart(b) + entry * kEntry + package::kRecordSize);
}

TEST(Package, DamagedArchivesFailCleanly)
{
    // Plain options keep the directory in the clear for the byte patches below.
    PackageWriter writer(Plain());
    ASSERT_TRUE(writer.Add(L"b.bin", Pattern(5000, 3)));
    ASSERT_TRUE(writer.Add(L"a.txt", Pattern(40, 7), PackageWriter::Storage::Stored));
    const Bytes good = Written(writer);
    const std::size_t firstRecord = DirectoryStart(good);
    // As the case names below use them, the record fields are: +8 the stored byte count, +12 the
    // claimed unpacked size, +16 the data offset and +20 the name length in characters.
    const std::size_t secondRecord = firstRecord + kEntry;

    // 31 bytes stops one short of the header's check byte. 0xFFFFFFF8 is a multiple of 8 just
    // under 2^32. An entry count of 3 is one more than the records present. A name length of 40 on
    // the last record runs past the directory's end. The renamed entries are five characters long,
    // matching the fixture.
    const Damage cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, Damage::OpenFails},
        {"cut inside the header", [](Bytes& b) { b.resize(31); }, Damage::OpenFails},
        {"cut before the directory ends", [](Bytes& b) { b.resize(b.size() - 3); }, Damage::OpenFails},
        {"wrong magic", [](Bytes& b) { b[0] = 'X', PackageWriter::UpdateCheckByte(b); }, Damage::OpenFails},
        {"directory larger than the file",
            [](Bytes& b) { SetHeader32(b, 20, static_cast<std::uint32_t>(b.size() + 1)); }, Damage::OpenFails},
        {"directory size near 4 GiB", [](Bytes& b) { SetHeader32(b, 20, 0xFFFFFFF8u); }, Damage::OpenFails},
        {"more entries than the directory holds",
            [](Bytes& b) { plat::WriteLe16(b.data() + 28, 3), PackageWriter::UpdateCheckByte(b); }, Damage::OpenFails},
        {"65535 entries", [](Bytes& b) { plat::WriteLe16(b.data() + 28, 0xFFFF), PackageWriter::UpdateCheckByte(b); },
            Damage::OpenFails},
        {"name running past the directory", [=](Bytes& b) { plat::WriteLe16(b.data() + secondRecord + 20, 40); },
            Damage::OpenFails},
        {"name of 1024 characters", [=](Bytes& b) { plat::WriteLe16(b.data() + firstRecord + 20, 1024); },
            Damage::OpenFails},
        {"empty name", [=](Bytes& b) { plat::WriteLe16(b.data() + firstRecord + 20, 0); }, Damage::OpenFails},
        {"names equal but for case", [](Bytes& b) { SetName(b, 1, L"A.TXT"); }, Damage::OpenFails},
        {"names equal but for the separator", [](Bytes& b) { SetName(b, 0, L"x\\y.t"), SetName(b, 1, L"x/y.t"); },
            Damage::OpenFails},
        {"name with ..", [](Bytes& b) { SetName(b, 0, L"../ab"); }, Damage::OpenFails},
        {"name with a leading /", [](Bytes& b) { SetName(b, 0, L"/a.tx"); }, Damage::OpenFails},
        {"member data past the end", [=](Bytes& b) { plat::WriteLe32(b.data() + firstRecord + 16, 0xFFFFFFF0u); },
            Damage::MemberNull},
        {"member size past the end", [=](Bytes& b) { plat::WriteLe32(b.data() + firstRecord + 8, 0x7FFFFFFFu); },
            Damage::MemberNull},
        {"compressed member claiming a larger size",
            [=](Bytes& b) { plat::WriteLe32(b.data() + secondRecord + 12, 5001); }, Damage::MemberEmpty},
        {"compressed member claiming a smaller size",
            [=](Bytes& b) { plat::WriteLe32(b.data() + secondRecord + 12, 4999); }, Damage::MemberEmpty},
        {"compressed member cut short", [=](Bytes& b) { plat::WriteLe32(b.data() + secondRecord + 8, 10); },
            Damage::MemberEmpty},
        {"compressed member claiming 4 GiB",
            [=](Bytes& b) { plat::WriteLe32(b.data() + secondRecord + 12, 0xFFFFFFFFu); }, Damage::MemberEmpty},
        {"garbage instead of a zlib stream",
            [=](Bytes& b) {
                // Fills the first 20 bytes at the compressed member's data offset with 0xA5. Both
                // size fields stay intact, but the stream is no longer zlib.
                std::size_t data = plat::ReadLe32(b.data() + secondRecord + 16);
                std::fill(b.begin() + data, b.begin() + data + 20, 0xA5);
            },
            Damage::MemberEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of the good bytes.
        Bytes archive = good;
        c.damage(archive);
        LogCapture log;
        cPackage package;
        bool opened = OpenBytes(package, archive);
        // Damage to the directory must be caught by Open. Bad data offsets and sizes pass Open and
        // show only when the member is opened: the stored member as null, the compressed one as an
        // empty file.
        if (c.result == Damage::OpenFails) {
            EXPECT_FALSE(opened);
            EXPECT_FALSE(package.IsOpen());
        } else {
            ASSERT_TRUE(opened);
            const wchar_t* name = c.result == Damage::MemberNull ? L"a.txt" : L"b.bin";
            iFile* member = package.OpenEntry(name);
            if (c.result == Damage::MemberNull) {
                EXPECT_EQ(member, nullptr);
            } else {
                ASSERT_NE(member, nullptr);
                EXPECT_EQ(member->GetSize(), 0u);
            }
        }
        // Every case, whether refused at Open or at the member, logs exactly one error.
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // The undamaged fixture opens, so every failure above comes from its damage.
    cPackage package;
    ASSERT_TRUE(OpenBytes(package, good));
    EXPECT_EQ(Content(package.OpenEntry(L"b.bin")), Pattern(5000, 3));
    EXPECT_EQ(Content(package.OpenEntry(L"a.txt")), Pattern(40, 7));
}

}  // namespace
