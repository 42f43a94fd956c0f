// The text tables of one language built from its UTF-8 sources in tools/text/<code>/, checked
// against the rules the game's readers impose (one ';' separator, no empty inner cell, length limits,
// capitals in the comics, Hebrew in visual order).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

inline constexpr std::array<const char*, 11> kLanguageCodes
    = {"ger", "rus", "eng", "esp", "bul", "chi", "kaz", "cze", "pol", "tur", "heb"};
inline constexpr int kVocabularyEntries = 315;
inline constexpr int kLevels = 24;
inline constexpr int kPlaceKinds = 36;
// Longest text a table cell may hold before a reader cuts it.
inline constexpr std::size_t kEntryLimit = 399;
inline constexpr std::size_t kDescriptionLimit = 2047;

// A table or text file: its member name in the package and its text with LF line ends.
struct TextFile {
    std::wstring member;
    std::wstring text;
    bool withBom = false;
};

struct LanguageTables {
    // Members of "data/language.pkg" for this language.
    std::vector<TextFile> languagePackage;
    // The one member of "data/language/<code>.pkg".
    TextFile places;
    std::vector<std::string> errors;
};

// Reads the sources of one language from sourceFolder/<code>/ and builds its tables.
LanguageTables BuildLanguage(const std::string& sourceFolder, const std::string& code);
// "css.csv", the text colours of all languages, from sourceFolder/css.txt.
TextFile BuildCssTable(const std::string& sourceFolder, std::vector<std::string>& errors);

// A comic text as the briefing screen shows it: characters 97..127 and 1072..1105 lowered by 32.
std::wstring ComicCapitals(std::wstring_view text);

// The text in capitals for every letter that has one (Latin, Cyrillic with the Kazakh letters; the
// Turkish dotted and dotless i in Turkish): the briefing itself only raises a-z and а-я.
std::wstring FullCapitals(std::wstring_view text, bool turkish);

}  // namespace texts
