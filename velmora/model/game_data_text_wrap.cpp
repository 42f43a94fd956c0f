// The word wrap every screen lays its texts out with: lines by words (Chinese by characters), forced
// breaks at '#' and '~', centring with blanks, and Hebrew lines right-aligned with blanks.
#include <algorithm>

#include "app/settings/game_config.h"
#include "app/ui/composed_line.h"
#include "model/game_data.h"
#include "vantoru/font.h"

namespace {

constexpr std::size_t kForcedBreakMinLength = 10;  // '#' and '~' break only texts at least this long
constexpr int kMaxAlignBlanks = 123;               // blanks a Hebrew line gains per alignment
constexpr int kDefaultCharacterUnit = 16;          // Chinese centring unit when a character measures 0

class Measure {
public:
    explicit Measure(iFont* font)
        : m_font(font)
    {
    }
    // Pixel width of the widest line of the text; 0 without a font.
    int operator()(const std::wstring& text) const
    {
        if (!m_font)
            return 0;
        int size[2] = {0, 0};
        m_font->GetTextExtent(text.c_str(), size);
        return size[0];
    }

private:
    iFont* m_font;
};

bool IsBreak(wchar_t c) { return c == L' ' || c == L'#' || c == L'~'; }

// The number of blanks that fill room pixels with blanks of unit pixels: none when either is not positive.
int BlanksFor(int room, int unit) { return room > 0 && unit > 0 ? room / unit : 0; }

std::wstring Blanks(int count) { return std::wstring(static_cast<std::size_t>(std::max(count, 0)), L' '); }

std::vector<std::wstring> WrapWords(const std::wstring& text, int width, const Measure& measure)
{
    // A '#' at the end stores the last line.
    const std::wstring marked = text + L'#';
    std::vector<std::wstring> lines;
    std::wstring line;
    for (std::size_t p = 0; p < marked.size(); ++p) {
        const wchar_t c = marked[p];
        if (!IsBreak(c)) {
            line += c;
            continue;
        }
        // The next word runs up to and including the next break character.
        std::size_t end = p + 1;
        while (end < marked.size() && !IsBreak(marked[end]))
            ++end;
        const std::wstring word = marked.substr(p + 1, std::min(end, marked.size() - 1) - p);
        if (c != L' ' || measure(line) + measure(word) > width) {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

std::vector<std::wstring> WrapCharacters(const std::wstring& text, int width, const Measure& measure)
{
    std::vector<std::wstring> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        std::wstring line(1, text[i++]);
        while (i < text.size() && measure(line + text[i]) <= width)
            line += text[i++];
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

void GameData::TextWrap(bool centre, const std::wstring& text, int width, iFont* font)
{
    const Measure measure(font);
    const std::wstring& language = GameConfig::Instance().language;
    const bool chinese = language == L"chi";
    const bool rightToLeft = RightToLeft(language);
    const int textWidth = measure(text);
    const int blank = measure(L" ");

    WrappedLines.clear();
    WrappedText.clear();
    bool wrapped = false;

    if (!chinese) {
        const bool forced = text.find_first_of(L"#~") != std::wstring::npos;
        wrapped = (textWidth > width || forced) && text.size() >= kForcedBreakMinLength;
        if (wrapped) {
            WrappedLines = WrapWords(text, width, measure);
        } else if (rightToLeft) {
            const int room = BlanksFor(width - textWidth, blank);
            std::wstring line = centre
                ? Blanks(std::min(room / 2, kMaxAlignBlanks)) + text + Blanks(std::min(room / 2, kMaxAlignBlanks))
                : Blanks(std::min(room, kMaxAlignBlanks)) + text;
            if (centre)
                WrappedText = Blanks(BlanksFor(width - measure(line), blank + 2) / 2);
            WrappedText += line + L'\n';
            WrappedLines.push_back(std::move(line));
        } else {
            if (centre)
                WrappedText = Blanks(BlanksFor(width - textWidth, blank + 2) / 2);
            WrappedText += text + L'\n';
            WrappedLines.push_back(text);
        }
    } else {
        wrapped = textWidth > width && text.size() >= kForcedBreakMinLength;
        if (wrapped) {
            WrappedLines = WrapCharacters(text, width, measure);
        } else {
            if (centre) {
                int unit = text.empty() ? 0 : measure(text.substr(0, 1));
                if (unit == 0)
                    unit = kDefaultCharacterUnit;
                WrappedText = Blanks(BlanksFor(width - textWidth, unit) / 2);
            }
            WrappedText += text + L'\n';
            WrappedLines.push_back(text);
        }
    }

    if (wrapped) {
        for (std::size_t i = 0; i < WrappedLines.size(); ++i) {
            if (centre && !chinese) {
                WrappedText += Blanks(BlanksFor(width - measure(WrappedLines[i]), blank) / 2);
            } else if (rightToLeft) {
                // Every stored line is aligned again before each line is appended.
                for (std::wstring& line : WrappedLines)
                    line.insert(0, Blanks(std::min(BlanksFor(width - measure(line), blank), kMaxAlignBlanks)));
            }
            WrappedText += WrappedLines[i] + L'\n';
        }
    }
    WrappedLineCount = static_cast<int>(WrappedLines.size());
}
