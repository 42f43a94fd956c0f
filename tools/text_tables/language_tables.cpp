/*
 * Builds one language's text tables from its source files. Each reader checks every entry against
 * the cell rules and requires keys numbered in order. Every fault is collected as a message in the
 * shared error list instead of stopping, so one run reports all faults. Hebrew texts are put into
 * visual order before they are written, and comic texts in scripts with case are raised to
 * capitals. BuildLanguage calls the readers in a fixed order and returns the places table apart;
 * BuildCssTable reorders the colour table.
 */
#include "language_tables.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <map>

#include "comic_pages.h"
#include "text_source.h"
#include "visual_order.h"

namespace texts {

namespace {

struct Language {
    std::string code;
    bool hebrew = false;
    bool chinese = false;
};

// Gives the "file:line: " prefix used by every per-entry message.
std::string Where(const SourceFile& file, const SourceEntry& entry)
{
    return file.name + ":" + std::to_string(entry.line) + ": ";
}

// Rules every cell obeys; breaks lists the line-break marks this text may hold.
void CheckCell(const Language& language, const SourceFile& file, const SourceEntry& entry, std::size_t limit,
    std::wstring_view breaks, std::vector<std::string>& errors)
{
    const std::wstring& text = entry.text;
    const std::string where = Where(file, entry);
    // The limit counts wchar_t units.
    if (text.size() > limit)
        errors.push_back(where + "longer than " + std::to_string(limit) + " characters");
    // Each offending character adds its own message, so a cell with two ';' reports twice.
    for (wchar_t c : text) {
        // Below 0x20 covers tabs and line ends; 0xFEFF is the byte order mark.
        if (c < 0x20 || c == 0xFEFF)
            errors.push_back(where + "control character");
        else if (c == L';')
            errors.push_back(where + "';' would split the cell");
        else if (c == L'~')
            errors.push_back(where + "'~' is a line break or a visible '^'");
        else if ((c == L'#' || c == L'\\') && breaks.find(c) == std::wstring_view::npos)
            errors.push_back(where + "line break mark where none belongs");
    }
    if (!text.empty() && (text.front() == L'"' || text.back() == L'"'))
        errors.push_back(where + "a quote at either end is dropped");
    if (!text.empty() && text.front() == L'*')
        errors.push_back(where + "'*' at the start ends the table");
    if (language.hebrew && text.find(L'#') != std::wstring::npos && text.size() < 10)
        errors.push_back(where + "'#' breaks only texts of 10 characters or more");
}

// Entries keyed 0..count-1, each once and in order; returns the texts.
std::vector<std::wstring> NumberedEntries(const SourceFile& file, int count, std::vector<std::string>& errors)
{
    // The vector is sized to count up front, so callers can index every row even after an error;
    // missing rows stay empty.
    std::vector<std::wstring> texts(count);
    int expected = 0;
    for (const SourceEntry& entry : file.entries) {
        // Keys must be the decimal of their position, and the first mismatch stops reading: keys
        // 0, 1, 3 report "entry 2 expected" and leave rows 2 onward empty.
        if (entry.key != std::to_string(expected)) {
            errors.push_back(Where(file, entry) + "entry " + std::to_string(expected) + " expected, not " + entry.key);
            return texts;
        }
        // This is checked after the key, so an extra entry is caught only when its key is next in
        // sequence.
        if (expected >= count) {
            errors.push_back(Where(file, entry) + "more than " + std::to_string(count) + " entries");
            return texts;
        }
        texts[expected++] = entry.text;
    }
    if (expected != count)
        errors.push_back(
            file.name + ": " + std::to_string(count) + " entries expected, " + std::to_string(expected) + " found");
    return texts;
}

SourceFile Read(const std::string& folder, const char* name, std::vector<std::string>& errors)
{
    // The reader's own errors join the caller's list, and the file is returned even when there are
    // errors.
    SourceFile file = ReadSource(folder + "/" + name);
    errors.insert(errors.end(), file.errors.begin(), file.errors.end());
    return file;
}

std::wstring Shown(const Language& language, const std::wstring& text)
{
    // Only Hebrew is reordered, with "#" as VisualText's second argument; other languages keep the
    // text as it is.
    return language.hebrew ? VisualText(text, L"#") : text;
}

std::wstring Member(const std::string& code, const wchar_t* name)
{
    // The code is widened byte by byte, so "heb" and L"credits.txt" give L"heb/credits.txt".
    return std::wstring(code.begin(), code.end()) + L'/' + name;
}

TextFile Vocabulary(const Language& language, const std::string& folder, std::vector<std::string>& errors)
{
    const SourceFile file = Read(folder, "gui_vocabular.txt", errors);
    for (const SourceEntry& entry : file.entries)
        CheckCell(language, file, entry, kEntryLimit, language.hebrew ? L"#" : L"", errors);
    const std::vector<std::wstring> entries = NumberedEntries(file, kVocabularyEntries, errors);
    std::wstring table = L"nr;text\n";
    // Every row from 0 to kVocabularyEntries-1 is written, and missing ones are written as empty
    // texts.
    for (int i = 0; i < kVocabularyEntries; ++i)
        table += std::to_wstring(i) + L';' + Shown(language, entries[i]) + L'\n';
    return {Member(language.code, L"gui_vocabular.csv"), table};
}

// carrier.csv or mission.csv: no header; row 0 the campaign description, rows 1..24 the level texts.
TextFile Campaign(
    const Language& language, const std::string& folder, const char* name, std::vector<std::string>& errors)
{
    const SourceFile file = Read(folder, (std::string(name) + ".txt").c_str(), errors);
    for (const SourceEntry& entry : file.entries) {
        // Row 0 is the campaign description. It has its own length limit and, outside Hebrew, may
        // break lines with '\\'.
        const bool description = entry.key == "0";
        CheckCell(language, file, entry, description ? kDescriptionLimit : kEntryLimit,
            language.hebrew ? L"#" : (description ? L"\\" : L""), errors);
        if (entry.text.empty())
            errors.push_back(Where(file, entry) + "empty text");
    }
    const std::vector<std::wstring> rows = NumberedEntries(file, kLevels + 1, errors);
    std::wstring table;
    for (int i = 0; i <= kLevels; ++i)
        table += std::to_wstring(i) + L';' + Shown(language, rows[i]) + L'\n';
    // The ASCII name is widened by its length, giving for example L"carrier.csv".
    const std::wstring member(name, name + std::char_traits<char>::length(name));
    return {Member(language.code, (member + L".csv").c_str()), table};
}

// The picture of each level's task page, the same in every language: "<campaign>.<level>;<picture>".
std::map<int, std::wstring> TaskPictures(
    const std::string& sourceFolder, const std::string& campaign, std::vector<std::string>& errors)
{
    const SourceFile file = Read(sourceFolder, "comic_pictures.txt", errors);
    std::map<int, std::wstring> pictures;
    for (const SourceEntry& entry : file.entries) {
        // Only keys that start with "<campaign>." count; the other campaign's rows are skipped.
        if (entry.key.rfind(campaign + ".", 0) != 0)
            continue;
        // atoi reads the digits after the dot: "carrier.7" gives 7, and a non-number gives 0,
        // which fails the range check.
        const int level = std::atoi(entry.key.c_str() + campaign.size() + 1);
        const bool ascii = std::all_of(
            entry.text.begin(), entry.text.end(), [](wchar_t c) { return c > 32 && c < 127 && c != L';'; });
        if (level < 1 || level > kLevels || !ascii || !entry.text.ends_with(L".png"))
            errors.push_back(Where(file, entry) + "\"<campaign>.<level>;<name>.png\" expected");
        else
            pictures[level] = entry.text;
    }
    // Each level from 1 to kLevels needs a picture, and each missing one is reported.
    for (int level = 1; level <= kLevels; ++level)
        if (!pictures.contains(level))
            errors.push_back(file.name + ": no picture for " + campaign + " level " + std::to_string(level));
    return pictures;
}

// "LL.P" keys: level 1..24, story page from 1, pages of a level contiguous.
TextFile Comics(const Language& language, const std::string& sourceFolder, const std::string& folder,
    const char* campaign, std::vector<std::string>& errors)
{
    const SourceFile file = Read(folder, (std::string(campaign) + "_comic.txt").c_str(), errors);
    std::map<int, ComicLevel> levels;
    for (const SourceEntry& entry : file.entries) {
        const std::string where = Where(file, entry);
        // Chinese comics allow no line-break mark; all others, Hebrew included, allow '#'.
        CheckCell(language, file, entry, kEntryLimit, language.chinese ? L"" : L"#", errors);
        const std::size_t dot = entry.key.find('.');
        int level = 0, page = 0;
        // stoi throws on a key that is not a number, and the catch leaves 0, so the range check
        // below reports it. A key without a dot gets page 0 and fails too, as does "3.x", where
        // level 3 is read but page stays 0.
        try {
            level = std::stoi(entry.key.substr(0, dot));
            page = dot == std::string::npos ? 0 : std::stoi(entry.key.substr(dot + 1));
        } catch (const std::exception&) {
        }
        if (level < 1 || level > kLevels || page < 1) {
            errors.push_back(where + "key \"level.page\" expected");
            continue;
        }
        std::vector<std::wstring>& story = levels[level].story;
        // An out-of-order page is still stored, so one fault does not hide the next: after pages 1
        // and 2, page 4 is reported and stored as the third.
        if (page != static_cast<int>(story.size()) + 1)
            errors.push_back(where + "pages of a level follow one another from 1");
        if (entry.text.empty())
            errors.push_back(where + "empty text");
        if (!language.hebrew && !language.chinese) {
            for (wchar_t c : entry.text) {
                // Each character is tested as the briefing would show it, and it is rejected if
                // ComicCapitals leaves it lower case. Codes 123..127 and U+0450, U+0451 are
                // rejected outright, because ComicCapitals shifts them by 32 onto other
                // characters, for example 123 onto 91.
                const wchar_t shown = ComicCapitals(std::wstring(1, c))[0];
                if ((c >= 123 && c <= 127) || c == 0x450 || c == 0x451 || std::iswlower(shown)) {
                    errors.push_back(where + "write comic texts in capitals");
                    break;
                }
            }
        }
        story.push_back(Shown(language, entry.text));
    }
    // Every level from 1 to kLevels needs at least one story page.
    for (int level = 1; level <= kLevels; ++level)
        if (!levels.contains(level))
            errors.push_back(file.name + ": level " + std::to_string(level) + " has no story page");
    // Pictures come from the shared source folder, not the language's own folder.
    for (auto& [level, picture] : TaskPictures(sourceFolder, campaign, errors))
        levels[level].picture = picture;
    // A task page in capitals like the story pages: the level text raised here in full, since the
    // briefing's own rule leaves accented and Kazakh letters small. Scripts without case keep "TASK".
    if (!language.hebrew && !language.chinese) {
        std::vector<std::string> ignored;  // the campaign's own table reports its faults
        const SourceFile texts = Read(folder, (std::string(campaign) + ".txt").c_str(), ignored);
        const std::vector<std::wstring> rows = NumberedEntries(texts, kLevels + 1, ignored);
        // A missing row stays empty, and ComicTable then writes "TASK" for that level. The Turkish
        // i rules apply only to the code "tur".
        for (int level = 1; level <= kLevels && level < static_cast<int>(rows.size()); ++level)
            levels[level].task = FullCapitals(rows[static_cast<std::size_t>(level)], language.code == "tur");
    }
    const std::string member = std::string(campaign) + "_comic_coordinaten.csv";
    return {Member(language.code, std::wstring(member.begin(), member.end()).c_str()), ComicTable(levels)};
}

TextFile Places(const Language& language, const std::string& folder, std::vector<std::string>& errors)
{
    const SourceFile file = Read(folder, "places_description.txt", errors);
    for (const SourceEntry& entry : file.entries) {
        CheckCell(language, file, entry, kEntryLimit, language.hebrew ? L"#" : L"", errors);
        if (entry.text.empty())
            errors.push_back(Where(file, entry) + "empty text");
    }
    const std::vector<std::wstring> kinds = NumberedEntries(file, kPlaceKinds, errors);
    std::wstring table = L"kind;text\n";
    for (int i = 0; i < kPlaceKinds; ++i)
        table += std::to_wstring(i) + L';' + Shown(language, kinds[i]) + L'\n';
    const std::wstring code(language.code.begin(), language.code.end());
    // Unlike the other members, this one carries the full data/language path, and it is returned
    // apart from the package list.
    return {L"data/language/" + code + L"/places_description.csv", table};
}

// credits.txt: "[CREDITS]", an empty first line, then the lines up to the closing '#'. A source line
// "left|right" becomes two lines, the second starting with a blank, which the roll draws on the same
// row right of the centre (Hebrew puts the right-hand text on the left).
TextFile Credits(const Language& language, const std::string& folder, std::vector<std::string>& errors)
{
    const std::vector<std::wstring> lines = ReadPlainLines(folder + "/credits.txt", errors);
    std::wstring text = L"[CREDITS]\n";
    // count starts at 1, so the 256-line limit covers one line besides the source lines.
    int count = 1;
    for (const std::wstring& line : lines) {
        // A '#' would end the roll early, and a leading blank would mark the line as a right-hand
        // half.
        if (line.find(L'#') != std::wstring::npos || (!line.empty() && line.front() == L' '))
            errors.push_back(folder + "/credits.txt: no '#' and no leading blank in credits lines");
        const std::size_t bar = line.find(L'|');
        // Without a '|' the whole line is the left half and right stays empty.
        std::wstring left = line.substr(0, bar);
        std::wstring right = bar == std::wstring::npos ? std::wstring() : line.substr(bar + 1);
        // Blanks after the bar are dropped, since the single blank added below is what marks the
        // right half.
        while (!right.empty() && right.front() == L' ')
            right.erase(0, 1);
        // Hebrew reorders each half, and swaps the halves only when the line had a bar.
        if (language.hebrew) {
            left = VisualLine(left);
            right = VisualLine(right);
            if (bar != std::wstring::npos)
                std::swap(left, right);
        }
        text += left + L'\n';
        ++count;
        // A bar with nothing after it, as in "Name|", yields only the left line.
        if (bar != std::wstring::npos && !right.empty()) {
            text += L' ' + right + L'\n';
            ++count;
        }
        // The right half gets one leading blank, hence 254 for it against 255 for the left.
        if (left.size() > 255 || right.size() > 254)
            errors.push_back(folder + "/credits.txt: a line longer than 255 characters");
    }
    text += L"#\n";
    if (count > 256 || text.size() > 4095)
        errors.push_back(folder + "/credits.txt: more than 256 lines or 4095 characters");
    return {Member(language.code, L"credits.txt"), text, true};
}

}  // namespace

std::wstring ComicCapitals(std::wstring_view text)
{
    // Only 97..127 and 1072..1105 are shifted down by 32: 'a' (97) becomes 'A' (65) and U+0430
    // becomes U+0410. Accented Latin letters stay as they are.
    std::wstring shown(text);
    for (wchar_t& c : shown)
        if ((c >= 97 && c <= 127) || (c >= 1072 && c <= 1105))
            c = static_cast<wchar_t>(c - 32);
    return shown;
}

std::wstring FullCapitals(std::wstring_view text, bool turkish)
{
    // The result grows by one character for each ß, so it is built anew rather than changed in
    // place.
    std::wstring shown;
    for (const wchar_t small : text) {
        if (small == L'\u00DF') {  // no capital of its own: "SS"
            shown += L"SS";
            continue;
        }
        wchar_t c = small;
        // The chain maps one case at a time. Turkish i pairs come first, then a shift of 32 for
        // ASCII, for Latin-1 letters other than ÷ and for basic Cyrillic. U+0450..U+045F move down
        // 80 onto U+0400..U+040F, and ÿ becomes Ÿ. Within the paired ranges a letter moves one
        // down, for example U+0101 to U+0100 and U+013A to U+0139. Any other character is kept.
        if (turkish && c == L'i')
            c = L'\u0130';
        else if (turkish && c == L'\u0131')
            c = L'I';
        else if ((c >= L'a' && c <= L'z') || (c >= L'\u00E0' && c <= L'\u00FE' && c != L'\u00F7')
            || (c >= L'\u0430' && c <= L'\u044F'))
            c = static_cast<wchar_t>(c - 32);
        else if (c >= L'\u0450' && c <= L'\u045F')
            c = static_cast<wchar_t>(c - 80);
        else if (c == L'\u00FF')
            c = L'\u0178';
        // Latin Extended-A and the Cyrillic supplement pair each capital with the small letter after it,
        // but for the stretches where the small letter comes first.
        else if (((c >= L'\u0100' && c <= L'\u0137') || (c >= L'\u014A' && c <= L'\u0177')
                     || (c >= L'\u0460' && c <= L'\u0481') || (c >= L'\u048A' && c <= L'\u04BF')
                     || (c >= L'\u04D0' && c <= L'\u04FF'))
            && c % 2 == 1)
            c = static_cast<wchar_t>(c - 1);
        else if (((c >= L'\u0139' && c <= L'\u0148') || (c >= L'\u0179' && c <= L'\u017E')
                     || (c >= L'\u04C1' && c <= L'\u04CE'))
            && c % 2 == 0)
            c = static_cast<wchar_t>(c - 1);
        shown += c;
    }
    return shown;
}

LanguageTables BuildLanguage(const std::string& sourceFolder, const std::string& code)
{
    // Only the codes "heb" and "chi" switch on the Hebrew and Chinese handling.
    const Language language {code, code == "heb", code == "chi"};
    const std::string folder = sourceFolder + "/" + code;
    LanguageTables tables;
    auto& errors = tables.errors;
    // The members stand in the vector in this order, and all readers report into tables.errors.
    tables.languagePackage.push_back(Vocabulary(language, folder, errors));
    tables.languagePackage.push_back(Campaign(language, folder, "carrier", errors));
    tables.languagePackage.push_back(Campaign(language, folder, "mission", errors));
    tables.languagePackage.push_back(Comics(language, sourceFolder, folder, "carrier", errors));
    tables.languagePackage.push_back(Comics(language, sourceFolder, folder, "mission", errors));
    tables.languagePackage.push_back(Credits(language, folder, errors));
    tables.places = Places(language, folder, errors);
    return tables;
}

TextFile BuildCssTable(const std::string& sourceFolder, std::vector<std::string>& errors)
{
    const SourceFile file = ReadSource(sourceFolder + "/css.txt");
    errors.insert(errors.end(), file.errors.begin(), file.errors.end());
    std::wstring table = L"r;g;b;name\n";
    for (const SourceEntry& entry : file.entries) {
        // "Name;red;green;blue" in the source, "red;green;blue;Name" in the table.
        std::wstring values = entry.text;
        int count = 0;
        std::size_t start = 0;
        // Splits the text at each ';' and checks every component. start may equal the size, so a
        // trailing ';' yields an empty cell, which is reported: "1;2;" has three cells, the last
        // one empty.
        while (start <= values.size()) {
            std::size_t end = values.find(L';', start);
            // When end is npos, a length of npos takes the rest of the text.
            std::wstring cell = values.substr(start, end == std::wstring::npos ? end : end - start);
            // The cell must have at most three digits, checked before stoi runs, so stoi neither
            // throws nor overflows; "256" still fails the range check.
            const bool number = !cell.empty() && cell.size() <= 3 && cell.find_first_not_of(L"0123456789") == cell.npos;
            if (!number || std::stoi(cell) > 255)
                errors.push_back(Where(file, entry) + "colour components are 0..255");
            ++count;
            if (end == std::wstring::npos)
                break;
            start = end + 1;
        }
        if (count != 3)
            errors.push_back(Where(file, entry) + "three colour components expected");
        // The row is written as it was read, even when its components were reported.
        table += values + L';' + std::wstring(entry.key.begin(), entry.key.end()) + L'\n';
    }
    return {L"css.csv", table};
}

}  // namespace texts
