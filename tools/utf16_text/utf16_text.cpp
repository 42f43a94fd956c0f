// utf16_text <input> <output>: writes a UTF-8 text file as UTF-16LE with the byte-order mark FF FE and
// CR LF line ends, the form of the game's property files. Used by the build for the shipped defaults.
#include <cstdio>
#include <string>

#include "plat/folders.h"
#include "plat/text.h"
#include "utf16_lines.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: utf16_text <input> <output>\n");
        return 2;
    }
    auto input = plat::ReadWholeFile(argv[1]);
    if (!input) {
        std::fprintf(stderr, "utf16_text: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::wstring text = plat::Utf8ToWide(std::string(input->begin(), input->end()));
    if (!plat::ReplaceFile(argv[2], tools::EncodeUtf16Lines(text, true))) {
        std::fprintf(stderr, "utf16_text: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
