// The fonts of the system, found by fontconfig and rasterised by FreeType at 96 dpi with greyscale
// antialiasing and fixed (light) hinting, so the same font files give the same pixels everywhere.
// Face names go through fontconfig with the application's own configuration file added, which maps
// the game's face names to installed fonts; a face that is missing falls back to DejaVu Sans, and a
// character the face lacks is taken from an installed font that has it.
#pragma once

#include <string>

#include "fonts/rasteriser.h"

namespace fonts {

// The family every missing face falls back to.
inline constexpr const char* FallbackFamily = "DejaVu Sans";

// A source over the system's fonts plus the configuration file (ignored when missing) and the
// fonts of the folder. Null when fontconfig or FreeType cannot start.
std::unique_ptr<FontSource> MakeSystemFontSource(const std::string& configFile, const std::string& fontFolder);

// The process's source over the application's "data/fonts" folder and its "fonts.conf", made at
// its first use (the engine's start); never null, though a source without fonts opens nothing.
FontSource& ApplicationFonts();

}  // namespace fonts
