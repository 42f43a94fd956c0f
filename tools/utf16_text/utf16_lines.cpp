/*
 * Normalises line ends to CR LF and hands the text to plat::WideToUtf16Le, with or without a
 * byte-order mark.
 */
#include "utf16_lines.h"

#include "plat/text.h"

namespace tools {

std::wstring WithCrLf(std::wstring_view text)
{
    std::wstring lines;
    lines.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is skipped so the LF alone writes CR LF once; a lone CR is kept.
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            continue;
        if (text[i] == L'\n')
            lines += L"\r\n";
        else
            lines += text[i];
    }
    return lines;
}

std::vector<std::uint8_t> EncodeUtf16Lines(std::wstring_view text, bool withBom)
{
    return plat::WideToUtf16Le(WithCrLf(text), withBom);
}

}  // namespace tools
