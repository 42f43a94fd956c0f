/*
 * Tries plat::ReplaceFile once and, only when it fails, logs the path with the strerror text of
 * its reason and hands that reason back through error.
 */
#include "app/files/saved_file.h"

#include <cstring>

#include "app/log.h"
#include "plat/folders.h"
#include "plat/text.h"

bool SaveWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, int* error)
{
    int reason = 0;
    if (plat::ReplaceFile(path, bytes, &reason))
        return true;
    Log().Error(L"%ls could not be saved: %ls", plat::Utf8ToWide(path).c_str(),
        plat::Utf8ToWide(std::strerror(reason)).c_str());
    if (error)
        *error = reason;
    return false;
}
