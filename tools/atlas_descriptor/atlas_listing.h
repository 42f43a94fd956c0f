// A plain-text listing of an atlas, as the art generators write it, turned into a descriptor.
// UTF-8, one entry a line, fields separated by blanks; blank lines and lines starting with '#' are skipped:
//   pages <page-name> <page-extension>
//   comment <text up to the end of the line>
//   image <name> <width> <height> [<alias>, or '-' for none; the name when left out]
//   part <page> <x> <y> <width> <height> [<offset-x> <offset-y>]   (of the image above)
#pragma once

#include <string>
#include <string_view>

#include "app/ui/page_descriptor.h"

namespace tools {

// Fills the descriptor from the listing; false with the line number and reason in error.
bool ReadAtlasListing(std::string_view listing, cPageDescriptor& descriptor, std::string& error);

}  // namespace tools
