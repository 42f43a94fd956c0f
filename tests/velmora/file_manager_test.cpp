/*
 * Tests cFileManager in a temporary folder that is made the current folder. They cover the lookup
 * order of aliases, the current folder and search paths, with matching that ignores case and
 * accepts either separator. They also cover resolving names to on-disk paths, sharing one open
 * package by use count, falling back from a missing or damaged package to its same-named folder,
 * and deleting files on Close. Each test gets a fresh FileManagerTest. Its Read helpers hand every
 * file back through Close, so package use counts drop again after each read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/file_manager.h"
#include "app/files/memory_file.h"
#include "log_capture.h"
#include "package_writer.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;
using tools::PackageWriter;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A fresh manager working in a temporary folder that is the current folder.
class FileManagerTest : public ::testing::Test {
protected:
    // m_dir is declared before m_oldFolder, so it already exists when the old current folder is
    // saved and the body changes into it.
    FileManagerTest()
        : m_oldFolder(plat::CurrentFolder())
    {
        plat::ChangeFolder(m_dir.Path());
    }
    // The destructor body runs before any member is destroyed, so the old folder is current again
    // before m_dir goes away.
    ~FileManagerTest() override { plat::ChangeFolder(m_oldFolder); }

    // The content of a file from the manager, or "<null>"; the file is given back.
    std::string Content(iFile* file)
    {
        if (!file)
            return "<null>";
        // The bytes are copied before Close, because Close gives the file back to the manager and
        // its data may no longer be readable afterwards.
        std::string text(static_cast<const char*>(file->GetData()), file->GetSize());
        m_files.Close(file);
        return text;
    }
    std::string Read(const std::wstring& name) { return Content(m_files.Open(name)); }
    std::string Read(const std::wstring& package, const std::wstring& member)
    {
        return Content(m_files.Open(package, member));
    }
    // Gives an absolute wide path under m_dir, used where the manager is given folders rather than
    // names to look up.
    std::wstring Wide(const std::string& relative) { return plat::Utf8ToWide(m_dir / relative); }

    TempFolder m_dir;
    std::string m_oldFolder;
    cFileManager m_files;
};

TEST_F(FileManagerTest, LooksUpAliasThenCurrentFolderThenSearchPathsInOrder)
{
    m_dir.Write("Data/Intro.txt", "current");
    m_dir.Write("First/Data/Intro.txt", "first search path");
    m_dir.Write("First/Only.txt", "first");
    m_dir.Write("Second/Only.txt", "second");
    m_dir.Write("Second/Deep/Last.txt", "second only");
    m_dir.Write("title", "loose file named like the alias");

    EXPECT_TRUE(m_files.AddSearchPath(Wide("First")));
    // Refused as a duplicate: after case folding and dropping the trailing separator it names the
    // same folder as "First".
    EXPECT_FALSE(m_files.AddSearchPath(Wide("first/")));  // the same path, normalised
    EXPECT_TRUE(m_files.AddSearchPath(Wide("Second\\")));

    EXPECT_EQ(Read(L"data/intro.txt"), "current");
    EXPECT_EQ(Read(L"DATA\\INTRO.TXT"), "current");
    EXPECT_EQ(Read(L"Only.txt"), "first");
    // Found only in the second search path, after the current folder and the first search path
    // miss.
    EXPECT_EQ(Read(L"deep\\last.TXT"), "second only");
    EXPECT_EQ(Read(L"/deep/last.txt"), "second only");  // one leading '/' dropped for the search paths
    EXPECT_EQ(Read(L"c:/only.txt"), "<null>");          // a drive letter is never combined
    EXPECT_EQ(Read(L"nowhere.txt"), "<null>");

    EXPECT_TRUE(m_files.AddAlias(L"Title", L"Second\\Deep\\LAST.txt"));
    // Adding an alias with an empty target succeeds, but looking the alias up then finds no file.
    EXPECT_TRUE(m_files.AddAlias(L"empty", L""));  // stores nothing
    EXPECT_EQ(Read(L"TITLE"), "second only");
    EXPECT_EQ(Read(L"empty"), "<null>");
    EXPECT_TRUE(m_files.RemoveAlias(L"title"));
    EXPECT_FALSE(m_files.RemoveAlias(L"title"));
    // Once the alias is gone, the name is looked up like any other and finds the loose file in the
    // current folder.
    EXPECT_EQ(Read(L"title"), "loose file named like the alias");

    // Removal matches the path case-insensitively; removing it a second time fails because it is
    // no longer listed.
    EXPECT_TRUE(m_files.RemoveSearchPath(Wide("FIRST")));
    EXPECT_FALSE(m_files.RemoveSearchPath(Wide("first")));
    EXPECT_EQ(Read(L"only.txt"), "second");
}

TEST_F(FileManagerTest, ResolvePathGivesThePathFoundOnDisk)
{
    m_dir.Write("Sound/Music/Comic1.ogg", "x");
    m_dir.Write("Data/Sound/Click.WAV", "y");
    m_files.AddSearchPath(Wide("data"));
    // A hit in the current folder comes back relative, a hit in a search path comes back joined to
    // that absolute path, and a miss gives an empty string; each keeps the case found on disk.
    EXPECT_EQ(m_files.ResolvePath(L"sound\\music\\comic1.ogg"), L"Sound/Music/Comic1.ogg");
    EXPECT_EQ(m_files.ResolvePath(L"sound/click.wav"), Wide("Data/Sound/Click.WAV"));
    EXPECT_EQ(m_files.ResolvePath(L"sound/missing.wav"), L"");
}

TEST_F(FileManagerTest, MembersShareOnePackageUntilTheLastIsClosed)
{
    PackageWriter language;
    ASSERT_TRUE(language.Add(L"eng/gui_vocabular.csv", Bytes("texts")));
    // One member is stored uncompressed and the others use the writer's default, so both kinds of
    // member are read.
    ASSERT_TRUE(language.Add(L"eng/Carrier.csv", Bytes("levels"), PackageWriter::Storage::Stored));
    ASSERT_TRUE(language.Save(m_dir / "data/Language.pkg"));
    PackageWriter sound;
    ASSERT_TRUE(sound.Add(L"sound.csv", Bytes("sounds")));
    ASSERT_TRUE(sound.Save(m_dir / "data/sound/sound.pkg"));

    iFile* gui = m_files.Open(L"Data\\LANGUAGE.pkg", L"ENG/GUI_vocabular.csv");
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(gui->GetData()), gui->GetSize()), "texts");
    iFile* carrier = m_files.Open(L"data/language.pkg", L"eng\\carrier.csv");
    ASSERT_NE(carrier, nullptr);
    // The second member comes from the same package, so it is opened once and its use count is 2.
    EXPECT_EQ(m_files.OpenPackageCount(), 1u);
    EXPECT_EQ(m_files.PackageUseCount(L"data/language.pkg"), 2);

    // A member of an open package is released against its own package, whatever was opened after it.
    iFile* sounds = m_files.Open(L"data/sound/sound.pkg", L"sound.csv");
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(m_files.OpenPackageCount(), 2u);
    m_files.Close(gui);
    EXPECT_EQ(m_files.PackageUseCount(L"data/language.pkg"), 1);
    EXPECT_EQ(m_files.PackageUseCount(L"data/sound/sound.pkg"), 1);
    m_files.Close(carrier);
    // When the use count reaches zero the package is closed, leaving only the sound package open.
    EXPECT_EQ(m_files.PackageUseCount(L"data/language.pkg"), 0);
    EXPECT_EQ(m_files.OpenPackageCount(), 1u);

    // A missing member of an open package gives null and leaves the count alone.
    EXPECT_EQ(m_files.Open(L"data/sound/sound.pkg", L"missing.csv"), nullptr);
    EXPECT_EQ(m_files.PackageUseCount(L"data/sound/sound.pkg"), 1);
    m_files.Close(sounds);
    EXPECT_EQ(m_files.OpenPackageCount(), 0u);
}

TEST_F(FileManagerTest, MissingMemberIsLoggedAndMissingPackageFallsBackToItsFolder)
{
    PackageWriter language;
    ASSERT_TRUE(language.Add(L"eng/gui_vocabular.csv", Bytes("texts")));
    ASSERT_TRUE(language.Save(m_dir / "data/language.pkg"));
    m_dir.Write("data/language/eng/credits.txt", "loose credits");
    m_dir.Write("data/sound/sound.csv", "loose sounds");
    m_dir.Write("data/broken.pkg", "ARCH but nothing else");
    m_dir.Write("data/broken/readme.txt", "loose readme");

    // Collects the errors logged while it lives, so the exact message can be compared.
    LogCapture log;
    // The archive exists, so its folder is not looked at.
    EXPECT_EQ(Read(L"data/language.pkg", L"ENG/Credits.txt"), "<null>");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(
        log.errors[0], L"cFileManager::Open -> Unable to find \"eng/credits.txt\" in package \"data/language.pkg\".");
    EXPECT_EQ(m_files.OpenPackageCount(), 0u);

    log.errors.clear();
    // No data/sound.pkg exists, so the member is read from the folder data/sound instead.
    EXPECT_EQ(Read(L"data/sound.pkg", L"sound.csv"), "loose sounds");
    EXPECT_TRUE(log.errors.empty());  // a missing archive is no error
    // A damaged archive is reported, then its folder is used.
    EXPECT_EQ(Read(L"data/broken.pkg", L"readme.txt"), "loose readme");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(FileManagerTest, CloseDeletesFilesItDidNotHandOut)
{
    // Counts its destructor runs, to show that Close deletes a file the manager never handed out.
    struct Counted : cMemoryFile {
        explicit Counted(int& deaths)
            : cMemoryFile(nullptr, 0)
            , m_deaths(deaths)
        {
        }
        ~Counted() override { ++m_deaths; }
        int& m_deaths;
    };
    int deaths = 0;
    m_files.Close(new Counted(deaths));
    EXPECT_EQ(deaths, 1);
    // A null file must be accepted without effect.
    m_files.Close(nullptr);
}

}  // namespace
