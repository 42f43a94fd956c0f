// The game's UTF-16 text files as the data tools write them: UTF-16LE with CR LF line ends, with or
// without the byte-order mark FF FE.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Every LF (or CR LF) of the text becomes CR LF.
std::wstring WithCrLf(std::wstring_view text);
// The text with CR LF line ends as UTF-16LE bytes.
std::vector<std::uint8_t> EncodeUtf16Lines(std::wstring_view text, bool withBom);

}  // namespace tools
