// Writes seed tables for fuzz_csv_table: UTF-16 with and without the byte-order mark, 8-bit,
// the line endings, empty and quoted cells. Usage: fuzz_csv_table_seeds <folder>
#include <cstdio>
#include <string>

#include "plat/folders.h"
#include "plat/text.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::wstring table = L"id;name;volume\r\n1;\"click\";0.5\r\n2;;7\rx;\"a;b\";\"\"\n\n3;\u0416\u4e2d;1e3\r\n";
    bool ok = plat::ReplaceFile(folder + "/utf16_bom.csv", plat::WideToUtf16Le(table, true));
    ok &= plat::ReplaceFile(folder + "/utf16.csv", plat::WideToUtf16Le(table, false));
    std::string utf8 = plat::WideToUtf8(table);
    ok &= plat::ReplaceFile(folder + "/utf8.csv", utf8.data(), utf8.size());
    return ok ? 0 : 1;
}
