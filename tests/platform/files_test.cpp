/*
 * Exercises the plat path and folder helpers against a real temporary folder. Joining and
 * splitting are checked as plain string operations. Name resolution matches each part of a path
 * against the names on disk, ignoring case. Folder creation, copying and the XDG_DATA_HOME user
 * folder come next, then whole-file replacement that keeps the old contents when a write fails,
 * and removal of the temporary files a killed replace leaves behind. Tests that change
 * process-wide state (current folder, environment, file-size limit, SIGXFSZ handler) put it back
 * once their checks are done with it.
 */
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "plat/folders.h"
#include "plat/paths.h"
#include "temp_folder.h"

namespace {

using testsupport::TempFolder;

TEST(Paths, SeparatorsAndJoins)
{
    // Backslashes become forward slashes, and the trailing separator survives.
    EXPECT_EQ(plat::NormalizeSeparators("data\\gui/cursor\\"), "data/gui/cursor/");
    // Separators meeting at the seam collapse to one, and an empty head yields the tail unchanged.
    EXPECT_EQ(plat::JoinPath("a/", "/b"), "a/b");
    EXPECT_EQ(plat::JoinPath("a", "b"), "a/b");
    EXPECT_EQ(plat::JoinPath("", "b"), "b");
    EXPECT_EQ(plat::ParentPath("/x/y.txt"), "/x");
    // The parent of a file at the root stays "/", while a bare name has an empty parent.
    EXPECT_EQ(plat::ParentPath("/y.txt"), "/");
    EXPECT_EQ(plat::ParentPath("y.txt"), "");
    EXPECT_EQ(plat::FileName("a/b/c.lua"), "c.lua");
}

TEST(Paths, CaseInsensitiveLookup)
{
    TempFolder dir;
    dir.Write("Data/Script/Level_Setup_01.lua", "x");
    dir.Write("Data/exact.txt", "y");

    // Every component, folders as well as the file name, is matched ignoring case, and backslashes
    // are accepted; the result carries the spelling found on disk.
    auto found = plat::ResolveCaseInsensitive(dir / "data\\script\\LEVEL_setup_01.LUA");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir / "Data/Script/Level_Setup_01.lua");
    // The name as given wins where it exists.
    EXPECT_EQ(*plat::ResolveCaseInsensitive(dir / "Data/exact.txt"), dir / "Data/exact.txt");
    // A missing file and an empty path both give an empty result rather than a guess.
    EXPECT_FALSE(plat::ResolveCaseInsensitive(dir / "data/missing.txt"));
    EXPECT_FALSE(plat::ResolveCaseInsensitive(""));

    // Relative names start at the current folder.
    std::string old = plat::CurrentFolder();
    // The current folder is process-wide, so the old one was saved above and is restored at the
    // end of the test.
    ASSERT_TRUE(plat::ChangeFolder(dir.Path()));
    // A relative request comes back relative, but in the on-disk spelling.
    EXPECT_EQ(*plat::ResolveCaseInsensitive("DATA/SCRIPT/level_setup_01.lua"), "Data/Script/Level_Setup_01.lua");
    // The existing folder "Data" takes its on-disk case while the new file keeps its given name;
    // when no folder matches, the path comes back as given.
    EXPECT_EQ(plat::ResolveForWrite("DATA/new.txt"), "Data/new.txt");
    EXPECT_EQ(plat::ResolveForWrite("nowhere/new.txt"), "nowhere/new.txt");
    plat::ChangeFolder(old);
}

TEST(Folders, TreeCopyAndUserFolder)
{
    TempFolder dir;
    // The trailing slash is accepted, every missing level is created, and repeating the call on an
    // existing tree still succeeds.
    EXPECT_TRUE(plat::CreateFolderTree(dir / "a/b/c/"));
    EXPECT_TRUE(plat::IsFolder(dir / "a/b/c"));
    EXPECT_TRUE(plat::CreateFolderTree(dir / "a/b/c"));  // already there

    dir.Write("src.cfg", "settings");
    // With true as the last argument, a second copy onto the now existing dst.cfg fails.
    EXPECT_TRUE(plat::CopyWholeFile(dir / "src.cfg", dir / "a/dst.cfg", true));
    EXPECT_FALSE(plat::CopyWholeFile(dir / "src.cfg", dir / "a/dst.cfg", true));
    EXPECT_FALSE(plat::CopyWholeFile(dir / "missing", dir / "a/other.cfg", false));
    // "settings" is 8 bytes, so the copy is whole.
    EXPECT_EQ(dir.Read("a/dst.cfg").size(), 8u);

    // The value is copied into a string, because setenv may invalidate the pointer getenv
    // returned.
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", (dir / "xdg/").c_str(), 1);
    // The trailing slash of the variable's value is dropped.
    EXPECT_EQ(plat::UserDataFolder(), dir / "xdg");
    // An empty value counts as unset, and the folder falls back to one under .local/share.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_NE(plat::UserDataFolder().find(".local/share"), std::string::npos);
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_TRUE(plat::IsFolder(plat::ProgramFolder()));
}

TEST(Folders, ReplaceFileIsAtomic)
{
    TempFolder dir;
    std::string path = dir / "us.txt";
    ASSERT_TRUE(plat::ReplaceFile(path, std::vector<std::uint8_t> {'o', 'l', 'd'}));
    ASSERT_TRUE(plat::ReplaceFile(path, std::vector<std::uint8_t> {'n', 'e', 'w', '!'}));
    EXPECT_EQ(dir.Read("us.txt"), (std::vector<std::uint8_t> {'n', 'e', 'w', '!'}));

    // A write that fails half-way (here: the file-size limit, as on a full disk) leaves the old file whole.
    struct rlimit old { };
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, exceeding the limit makes write fail with EFBIG instead of killing the
    // test process.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit drops to 16 bytes, so the 4096-byte write must fail, and the unchanged
    // hard limit lets the old limit be set again.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::vector<std::uint8_t> big(4096, 'x');
    int error = 0;
    bool ok = plat::ReplaceFile(path, big, &error);
    // Limit and handler are restored before any check that can end the test.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(error, EFBIG);  // the reason is the failed write's, not the clean-up's
    EXPECT_EQ(dir.Read("us.txt"), (std::vector<std::uint8_t> {'n', 'e', 'w', '!'}));
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    // The one remaining entry is us.txt itself.
    EXPECT_EQ(entries, 1);

    // A missing parent folder gives ENOENT, and a regular file used as a folder gives ENOTDIR.
    EXPECT_FALSE(plat::ReplaceFile(dir / "no/such/folder/file", big, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(plat::ReplaceFile(dir / "us.txt/file", big, &error));
    EXPECT_EQ(error, ENOTDIR);
}

// The names in a folder tree, relative to its root, sorted.
std::vector<std::string> TreeNames(const std::string& root)
{
    std::vector<std::string> names;
    // Folders are listed as well as files, and sorting makes the result independent of directory
    // order.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.push_back(entry.path().lexically_relative(root).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Folders, TemporaryFilesOfAKilledReplaceAreRemovedAndNothingElse)
{
    TempFolder dir;
    dir.Write("us.txt", "old");
    dir.Write("save/carrier/1_05.sav", "old");
    // A writer killed mid-write (here by the file-size limit's signal) leaves its temporary file behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit tiny {
            16, 16
        };
        setrlimit(RLIMIT_FSIZE, &tiny);
        // The default action kills the child while its temporary file is being written, so
        // ReplaceFile never removes that file; _exit is reached only if the call returns.
        signal(SIGXFSZ, SIG_DFL);
        plat::ReplaceFile(dir / "save/carrier/1_05.sav", std::vector<std::uint8_t>(4096, 'x'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The folder holds the untouched 1_05.sav plus the one leftover temporary file.
    ASSERT_EQ(TreeNames(dir / "save/carrier").size(), 2u);

    // This name has the removable form: a dot, the replaced file's name, a dot and six letters or
    // digits. Each kept name breaks one part of that form, and a folder and a symlink with the
    // form are kept too.
    dir.Write(".us.txt.a1B2c3", "stale");
    for (const char* kept : {".hidden", "notes.a1B2c3", ".us.txt.a1B2c", ".us.txt.a1-2c3", "..a1B2c3", "us.txt.a1B2c3"})
        dir.Write(kept, "kept");
    std::filesystem::create_directory(dir / ".folder.a1B2c3");
    std::filesystem::create_symlink(dir / "us.txt", dir / ".link.a1B2c3");

    // Two files go: the one planted here, and the child's leftover in save/carrier, which shows
    // the search descends into subfolders.
    EXPECT_EQ(plat::RemoveStaleReplaceFiles(dir.Path()), 2);
    EXPECT_EQ(TreeNames(dir.Path()),
        (std::vector<std::string> {"..a1B2c3", ".folder.a1B2c3", ".hidden", ".link.a1B2c3", ".us.txt.a1-2c3",
            ".us.txt.a1B2c", "notes.a1B2c3", "save", "save/carrier", "save/carrier/1_05.sav", "us.txt",
            "us.txt.a1B2c3"}));
    // A missing root counts nothing rather than failing.
    EXPECT_EQ(plat::RemoveStaleReplaceFiles(dir / "missing"), 0);
}

}  // namespace
