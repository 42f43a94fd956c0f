// The per-user folder "<user data folder>/game_quorvel_v2_<code>": saves and highscores of both
// campaigns below it, and the player's own copies of the settings and profile files.
#pragma once

#include <optional>
#include <string>

// The per-user folder for a language code (the program folder's "LANGUAGE").
std::string UserFolderPath(const std::wstring& languageCode);

enum class UserFolderSetup {
    Existing,  // the folder was there already
    Created,   // first run: folder tree made and the files copied
    Failed,    // the folder could not be made
};

// On first run makes the folder with its sub-folders and copies "config.cfg" and "us.txt" from the
// program folder, replacing any copies. An existing folder that has lost one of the two files gets
// that file copied again, so that one lost file does not stop every later start; the temporary files
// of writes killed on an earlier run are removed from it.
UserFolderSetup SetUpUserFolder(const std::string& home, const std::string& programFolder);

// Sets a damaged per-user copy of name (a file that yields no entries) aside and copies the program
// folder's file in its place. The copy is kept as "<name>.bad", or when that is taken by an earlier
// one as "<name>.bad.1", "<name>.bad.2" and so on: a kept copy is never replaced. The kept copy's
// path, or nullopt when there was no copy to set aside.
std::optional<std::string> SetAsideUserFile(
    const std::string& home, const std::string& programFolder, const char* name);
