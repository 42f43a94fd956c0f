// Semicolon tables from hostile bytes, read as 8-bit and as UTF-16 text: every row, every
// cell (and one beyond), and the number readers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/files/csv_table.h"
#include "app/files/memory_file.h"

namespace {

template <typename Char> void Walk(const std::uint8_t* data, std::size_t size, bool skipFirstRow)
{
    CsvTable<Char> table;
    table.SetSkipFirstRow(skipFirstRow);
    // The table gives the file back to the file manager, which deletes it.
    table.Parse(new cMemoryFile(data, static_cast<unsigned>(size)));
    volatile double sink = 0;
    int rows = 0;
    while (table.IsValid() && rows++ <= table.GetRowCount()) {
        for (int column = -1; column <= table.GetMaxColumns(); ++column) {
            sink = sink + static_cast<double>(table.GetCell(column).size());
            sink = sink + table.GetInt(column) + table.GetFloat(column);
        }
        table.NextRow();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    const bool skip = size > 0 && (data[0] & 1);
    Walk<char>(data, size, skip);
    Walk<wchar_t>(data, size, skip);
    return 0;
}
