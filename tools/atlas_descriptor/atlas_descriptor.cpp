// atlas_descriptor <listing> <descriptor.xml>: writes an atlas descriptor (UTF-16LE with its mark)
// from a plain-text listing of its pages, images and parts (form in atlas_listing.h), creating its folder.
#include <cstdio>
#include <string>

#include "app/ui/page_descriptor.h"
#include "atlas_listing.h"
#include "plat/folders.h"
#include "plat/paths.h"
#include "plat/text.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_descriptor <listing> <descriptor.xml>\n");
        return 2;
    }
    const auto listing = plat::ReadWholeFile(argv[1]);
    if (!listing) {
        std::fprintf(stderr, "atlas_descriptor: cannot read %s\n", argv[1]);
        return 1;
    }
    cPageDescriptor descriptor;
    std::string error;
    if (!tools::ReadAtlasListing(std::string(listing->begin(), listing->end()), descriptor, error)) {
        std::fprintf(stderr, "atlas_descriptor: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string folder = plat::ParentPath(argv[2]);
    if (!folder.empty())
        plat::CreateFolderTree(folder);
    if (!descriptor.WriteXml(plat::Utf8ToWide(argv[2]))) {
        std::fprintf(stderr, "atlas_descriptor: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
