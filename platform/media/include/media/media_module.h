// The media services' code over FFmpeg lives in a module of its own, loaded from the program's folder when
// the first media file is opened, so that a run that plays no video does not map FFmpeg and the libraries
// it pulls in. Without the module (or FFmpeg) every media file fails to open; that is reported once on
// stderr.
#pragma once

#include <string>

namespace media {

// The module's file name, looked for in the program's folder.
inline constexpr const char* ModuleFileName = "libplat_media_ffmpeg.so";

// Loads the module if no media file was opened yet; true when it is loaded.
bool LoadModule();
// Tests: the path the module is loaded from instead, taken only before it was first looked for.
void SetModulePath(const std::string& path);
// Whether the module is loaded now.
bool ModuleLoaded();

}  // namespace media
