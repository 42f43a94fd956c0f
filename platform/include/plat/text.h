// Text at the file boundary: UTF-16LE and UTF-8 (our 8-bit "system code page") to and from std::wstring,
// UTF-16BE read, and lower-casing. In memory every text is a std::wstring of 32-bit code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Decodes UTF-16LE bytes. A leading byte-order mark (FF FE) is skipped and reported through hadBom.
// Unpaired surrogates become U+FFFD; an odd trailing byte is ignored.
std::wstring Utf16LeToWide(const void* data, std::size_t size, bool* hadBom = nullptr);
// Decodes the text of a file written by hand or by another program: UTF-16LE or UTF-16BE after their
// marks (FF FE, FE FF), UTF-8 after its mark (EF BB BF); without a mark, bytes that hold a NUL as
// UTF-16LE, others as UTF-8 when they are valid UTF-8 throughout, else as Windows-1252.
std::wstring DecodeText(const void* data, std::size_t size);
// True when DecodeText reads the bytes as UTF-16; bigEndian (may be null) tells the byte order.
bool ReadsAsUtf16(const void* data, std::size_t size, bool* bigEndian = nullptr);
// Encodes as UTF-16LE, optionally preceded by the byte-order mark FF FE.
std::vector<std::uint8_t> WideToUtf16Le(std::wstring_view text, bool withBom = false);
// Appends the UTF-16LE encoding of text to out.
void AppendUtf16Le(std::vector<std::uint8_t>& out, std::wstring_view text);

// Decodes UTF-8; invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// Lower-case for the Latin, Greek and Cyrillic letters our names and texts use (locale-free).
wchar_t ToLowerChar(wchar_t c);
std::wstring ToLower(std::wstring_view text);
// ASCII-only lower-casing of UTF-8 text; other bytes stay.
std::string ToLowerAscii(std::string_view text);

}  // namespace plat
