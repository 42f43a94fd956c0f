// Writing a file the player keeps (settings, profiles, savegames, highscores): the old file is
// replaced whole or left as it was, and a write that fails is logged with the file and the reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replaces the file at path with bytes (plat::ReplaceFile). On failure one error line names the file
// and the system's reason, error (when given) receives the errno, and false is returned.
bool SaveWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, int* error = nullptr);
