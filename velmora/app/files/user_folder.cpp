/*
 * Makes and repairs the per-user data folder: its path from the language code, the sub-folder tree
 * and copies of the program folder's two files on first run, re-copies of lost files on later
 * runs, and a numbered ".bad" copy set aside before a fresh one replaces it.
 */
#include "app/files/user_folder.h"

#include <array>
#include <cstdio>
#include <optional>

#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace {

constexpr std::array<const char*, 6> kSubFolders
    = {"save", "save/carrier", "save/mission", "highscore", "highscore/carrier", "highscore/mission"};
constexpr std::array<const char*, 2> kCopiedFiles = {"config.cfg", "us.txt"};

// The program folder's file, found without regard to case.
std::string ProgramFile(const std::string& programFolder, const char* name)
{
    std::string path = plat::JoinPath(programFolder, name);
    // When no file matches without regard to case, the joined path is returned as written.
    return plat::ResolveCaseInsensitive(path).value_or(path);
}

}  // namespace

std::string UserFolderPath(const std::wstring& languageCode)
{
    return plat::JoinPath(plat::UserDataFolder(), "game_quorvel_v2_" + plat::WideToUtf8(languageCode));
}

UserFolderSetup SetUpUserFolder(const std::string& home, const std::string& programFolder)
{
    if (plat::IsFolder(home)) {
        // Saves killed mid-write leave their temporary files; nothing of the game writes yet.
        plat::RemoveStaleReplaceFiles(home);
        for (const char* name : kCopiedFiles) {
            const std::string copy = plat::JoinPath(home, name);
            // Only a file missing under every case is copied again; an existing copy, possibly
            // edited by the player, is kept.
            if (!plat::ResolveCaseInsensitive(copy))
                plat::CopyWholeFile(ProgramFile(programFolder, name), copy, true);
        }
        return UserFolderSetup::Existing;
    }
    // The sub-folders and copies below are made only once the top folder exists, and their own
    // failures are not checked.
    if (!plat::CreateFolderTree(home))
        return UserFolderSetup::Failed;
    for (const char* folder : kSubFolders)
        plat::CreateFolderTree(plat::JoinPath(home, folder));
    for (const char* name : kCopiedFiles)
        plat::CopyWholeFile(ProgramFile(programFolder, name), plat::JoinPath(home, name), false);
    return UserFolderSetup::Created;
}

std::optional<std::string> SetAsideUserFile(const std::string& home, const std::string& programFolder, const char* name)
{
    const std::optional<std::string> copy = plat::ResolveCaseInsensitive(plat::JoinPath(home, name));
    if (!copy)
        return std::nullopt;
    const auto keptName
        = [&copy](int number) { return number == 0 ? *copy + ".bad" : *copy + ".bad." + std::to_string(number); };
    // FirstFreeNumber, starting at 0, picks the first name not taken: with "x.bad" and "x.bad.1"
    // present it yields "x.bad.2".
    const std::string kept = keptName(plat::FirstFreeNumber(0, keptName));
    if (std::rename(copy->c_str(), kept.c_str()) != 0)
        return std::nullopt;
    plat::CopyWholeFile(ProgramFile(programFolder, name), plat::JoinPath(home, name), false);
    return kept;
}
