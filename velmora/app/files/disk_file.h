// Opening a file on disk for the readers above it: the file manager and the package reader.
#pragma once

#include <string>

#include "app/files/file.h"

// A disk file brought whole into memory: mapped, else read in one call. The name is found without
// regard to case. Null when missing or unreadable.
iFile* OpenDiskFile(const std::wstring& path);
