// pack_files [--time <seconds>] <archive> <member>=<file>...: writes a package archive holding each file
// under its member name, compressed, in the order given. A fixed time stamp makes the archive the same on
// every run. Used by the data generators.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "package_writer.h"
#include "plat/folders.h"
#include "plat/text.h"

int main(int argc, char** argv)
{
    int first = 1;
    tools::PackageWriter::Options options;
    if (argc > 2 && std::string(argv[1]) == "--time") {
        options.timeStamp = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
        first = 3;
    }
    if (argc - first < 2) {
        std::fprintf(stderr, "usage: pack_files [--time <seconds>] <archive> <member>=<file>...\n");
        return 2;
    }
    tools::PackageWriter writer(options);
    for (int i = first + 1; i < argc; ++i) {
        const std::string pair = argv[i];
        const std::size_t split = pair.find('=');
        if (split == std::string::npos) {
            std::fprintf(stderr, "pack_files: %s is not <member>=<file>\n", argv[i]);
            return 2;
        }
        const std::string file = pair.substr(split + 1);
        auto data = plat::ReadWholeFile(file);
        if (!data) {
            std::fprintf(stderr, "pack_files: cannot read %s\n", file.c_str());
            return 1;
        }
        if (!writer.Add(plat::Utf8ToWide(pair.substr(0, split)), std::move(*data))) {
            std::fprintf(stderr, "pack_files: member %s refused (bad or repeated name)\n", pair.c_str());
            return 1;
        }
    }
    if (!writer.Save(argv[first])) {
        std::fprintf(stderr, "pack_files: cannot write %s\n", argv[first]);
        return 1;
    }
    return 0;
}
