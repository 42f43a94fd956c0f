// Writes seed archives for fuzz_package: plain and enciphered directories, stored,
// compressed, empty and locked members, nested names. Usage: fuzz_package_seeds <folder>
#include <cstdio>
#include <string>
#include <vector>

#include "package_writer.h"

namespace {

// Copies the bytes of a NUL-terminated string, without the terminator, into a byte vector;
// Text("xy") gives the two bytes 'x' and 'y'.
std::vector<std::uint8_t> Text(const char* text) { return {text, text + std::char_traits<char>::length(text)}; }

}  // namespace

// Saves two archives in each of the two passes, plain and then enciphered, and one empty archive
// after them: five saves in all. The exit code is 0 only when every save counts as written, 1
// otherwise, and 2 for a wrong argument count.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;
    for (bool encipher : {false, true}) {
        tools::PackageWriter::Options options;
        options.encipher = encipher;
        // The time stamp is a constant rather than the clock's reading, so it is the same in every
        // seed.
        options.timeStamp = 1700000000;
        using Storage = tools::PackageWriter::Storage;

        tools::PackageWriter small(options);
        small.Add(L"a", Text("xy"), Storage::Stored);
        written += small.Save(folder + (encipher ? "/small_enciphered.pkg" : "/small_plain.pkg"));

        tools::PackageWriter mixed(options);
        // Members added without a Storage argument take the writer's default storage; names use
        // '/' here and '\' below, so both separators reach the reader.
        mixed.Add(L"eng/gui_vocabular.csv", Text("1;Start\r\n2;Optionen\r\n3;Ende\r\n"));
        mixed.Add(L"Sound\\Click.wav", Text("RIFF....WAVEfmt "), Storage::Stored);
        // A member with no bytes at all.
        mixed.Add(L"empty.txt", {});
        // The same kind of stored member as above, but carrying the locked flag.
        mixed.Add(L"locked.bin", Text("secret"), Storage::Stored, package::kMemberLocked);
        // 600 copies of one byte give a member whose bytes repeat.
        mixed.Add(L"repeat.bin", std::vector<std::uint8_t>(600, 'r'));
        written += mixed.Save(folder + (encipher ? "/mixed_enciphered.pkg" : "/mixed_plain.pkg"));
    }
    // Built with default options, outside the loop, so this archive is saved only once.
    tools::PackageWriter empty;
    written += empty.Save(folder + "/no_members.pkg");
    // Five is the number of Save calls above; any failed save makes the tool fail.
    return written == 5 ? 0 : 1;
}
