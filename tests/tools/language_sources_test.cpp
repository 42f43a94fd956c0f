/*
 * Builds each language's tables from its text sources and checks the result. FixtureLanguage
 * writes one complete, valid "eng" language into a temporary folder. Each test replaces one of its
 * files or adds another language beside it, then runs BuildLanguage and inspects the returned
 * LanguageTables: the error list, the ordered languagePackage members and the separate places
 * table. Faulty sources go through one parameterised test, which requires both the file name and a
 * message fragment in the joined errors. The last test rebuilds every language from the committed
 * sources and compares each packed member byte for byte.
 */
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/files/package.h"
#include "language_tables.h"
#include "plat/text.h"
#include "temp_folder.h"
#include "utf16_lines.h"

namespace {

using testsupport::TempFolder;

class LanguageSourcesTest : public testing::Test {
protected:
    // The C library's multibyte functions follow LC_CTYPE, so each test sets UTF-8 first and gets
    // the same character handling whatever locale the environment starts in.
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

// A complete, valid language "eng" in a temporary folder; one file of it may be replaced.
struct FixtureLanguage {
    // comic_pictures.txt sits at the folder root and is shared by every language; each language's
    // own sources sit in a subfolder named after its code.
    TempFolder folder;

    static std::string Numbered(int count, const std::string& text)
    {
        std::string lines = "# comment lines and blank lines are skipped\n\n";
        for (int i = 0; i < count; ++i)
            lines += std::to_string(i) + ";" + text + "\n";
        return lines;
    }

    static std::string Comics()
    {
        std::string lines;
        // One story page per level ("1.1", "2.1", ...), all in capitals, because comic texts are
        // rejected otherwise.
        for (int level = 1; level <= texts::kLevels; ++level)
            lines += std::to_string(level) + ".1;HELLO THERE, BOSS!\n";
        return lines;
    }

    static std::string Pictures()
    {
        std::string lines;
        // All carrier lines come first, then all mission lines, one picture per level. The picture
        // test relies on this order to find line numbers and the last line.
        for (const char* campaign : {"carrier", "mission"})
            for (int level = 1; level <= texts::kLevels; ++level)
                lines += std::string(campaign) + "." + std::to_string(level) + ";comic_pump.png\n";
        return lines;
    }

    // Every source gets the row count the builder expects. The campaign files have kLevels + 1
    // rows because row 0 is the campaign panel text and is not a level.
    FixtureLanguage()
    {
        folder.Write("comic_pictures.txt", Pictures());
        Write("gui_vocabular.txt", Numbered(texts::kVocabularyEntries, "Text"));
        Write("carrier.txt", Numbered(texts::kLevels + 1, "A level text"));
        Write("mission.txt", Numbered(texts::kLevels + 1, "A level text"));
        Write("carrier_comic.txt", Comics());
        Write("mission_comic.txt", Comics());
        Write("places_description.txt", Numbered(texts::kPlaceKinds, "A place"));
        // The '|' splits a credits line into a left part and a right part. "| B. Person" has an
        // empty left part, so it is a second name for the same role.
        Write("credits.txt", "Velmora\n\nCode| A. Person\n| B. Person\n");
    }

    // Write only touches "eng/". Tests for other languages write through folder directly with
    // their own code prefix.
    void Write(const std::string& name, const std::string& text) { folder.Write("eng/" + name, text); }

    // The code picks the subfolder that is read; comic_pictures.txt is read from the root whatever
    // the code.
    texts::LanguageTables Build(const std::string& code = "eng") { return texts::BuildLanguage(folder.Path(), code); }
};

// One error per line, so a failed assertion prints every error and a single find() can search all
// of them.
std::string Joined(const std::vector<std::string>& errors)
{
    std::string all;
    for (const std::string& error : errors)
        all += error + "\n";
    return all;
}

TEST_F(LanguageSourcesTest, AValidLanguageBuildsEveryTableInItsPlace)
{
    FixtureLanguage language;
    const texts::LanguageTables tables = language.Build();
    ASSERT_TRUE(tables.errors.empty()) << Joined(tables.errors);

    std::vector<std::wstring> members;
    for (const texts::TextFile& file : tables.languagePackage)
        members.push_back(file.member);
    // Sources ending in .txt become .csv members, except credits.txt. The comic sources become
    // *_comic_coordinaten.csv. The places table is not in this list, because it goes to its own
    // member path.
    EXPECT_EQ(members,
        (std::vector<std::wstring> {L"eng/gui_vocabular.csv", L"eng/carrier.csv", L"eng/mission.csv",
            L"eng/carrier_comic_coordinaten.csv", L"eng/mission_comic_coordinaten.csv", L"eng/credits.txt"}));
    EXPECT_EQ(tables.places.member, L"data/language/eng/places_description.csv");

    // The vocabulary has a header that is not an entry; the campaign tables start with row 0.
    EXPECT_EQ(tables.languagePackage[0].text.substr(0, 15), L"nr;text\n0;Text\n");
    EXPECT_EQ(tables.languagePackage[1].text.substr(0, 15), L"0;A level text\n");
    // Each comic level: story page, then the task page with its picture and the level text in capitals,
    // each opened by its frame.
    const std::wstring& comics = tables.languagePackage[3].text;
    // Page 2 of level 1 joins three sources: carrier.txt row 1 ("A level text", raised to
    // capitals), the picture from comic_pictures.txt, and the fixed frame, figure and bubble
    // lines.
    EXPECT_NE(comics.find(L"1;1;0;62;100;0;f;comic_frame.png\n1;1;0;60;300;0;p;mechanik_talk.png\n"
                          L"1;1;0;200;110;0;p;comic_bubble_left.png\n1;1;0;220;135;340;t;HELLO THERE, BOSS!\n"
                          L"1;2;0;62;100;0;f;comic_frame.png\n1;2;0;60;300;0;p;mechanik_point.png\n"
                          L"1;2;0;200;110;0;p;comic_bubble_left.png\n1;2;0;650;150;0;p;comic_pump.png\n"
                          L"1;2;0;220;135;340;t;A LEVEL TEXT\n"),
        std::wstring::npos);
    // The figure picture on a task page is not the same for every level: level 24 uses a different
    // one than level 1.
    EXPECT_NE(comics.find(L"24;2;0;60;300;0;p;mechanik_thumb.png\n"), std::wstring::npos);
    // Credits: the key, an empty first line, a right-hand part on its own line after a blank; a
    // second name has an empty row of its own.
    EXPECT_EQ(tables.languagePackage[5].text, L"[CREDITS]\nVelmora\n\nCode\n A. Person\n\n B. Person\n#\n");
    // The credits member is encoded with a byte order mark. The committed-package test compares
    // the bytes with this flag taken into account.
    EXPECT_TRUE(tables.languagePackage[5].withBom);
}

// One faulty source: the file to overwrite, its text, and a fragment the joined errors must
// contain.
struct Fault {
    const char* file;
    const char* text;
    const char* message;
};

// Inherits the locale setup, so the parameterised cases run under the same UTF-8 LC_CTYPE.
class SourceFaultTest : public LanguageSourcesTest, public testing::WithParamInterface<Fault> { };

TEST_P(SourceFaultTest, IsReportedWithItsFile)
{
    FixtureLanguage language;
    language.Write(GetParam().file, GetParam().text);
    const std::string errors = Joined(language.Build().errors);
    // Checking for the file name as well shows that the error is attributed to the faulty source,
    // not just raised somewhere.
    EXPECT_NE(errors.find(GetParam().file), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
}

// These strings are namespace-scope objects because Fault keeps raw c_str() pointers. Temporaries
// would be destroyed before the suite runs.
const std::string kShortVocabulary = FixtureLanguage::Numbered(314, "Text");
const std::string kSemicolon = FixtureLanguage::Numbered(25, "one;two");
const std::string kStar = FixtureLanguage::Numbered(36, "*starred");
const std::string kQuoted = FixtureLanguage::Numbered(36, "\"quoted\"");
const std::string kTooLong = FixtureLanguage::Numbered(315, std::string(400, 'x'));
const std::string kEmptyLevel = FixtureLanguage::Numbered(25, "");
const std::string kTilde = FixtureLanguage::Numbered(25, "a~b");
const std::string kBackslash = FixtureLanguage::Numbered(25, "a\\b");

// A key gap is reported at the first missing entry ("0;a\n2;b\n" wants 1). A too-long entry has
// 400 characters against the 399 limit. A comic key beyond the last level is rejected as a
// malformed key, not as a missing page.
INSTANTIATE_TEST_SUITE_P(Faults, SourceFaultTest,
    testing::Values(Fault {"gui_vocabular.txt", kShortVocabulary.c_str(), "315 entries expected, 314"},
        Fault {"gui_vocabular.txt", "0;a\n2;b\n", "entry 1 expected, not 2"},
        Fault {"gui_vocabular.txt", "no separator\n", "expected \"key;text\""},
        Fault {"gui_vocabular.txt", kTooLong.c_str(), "longer than 399"},
        Fault {"carrier.txt", kSemicolon.c_str(), "';' would split the cell"},
        Fault {"carrier.txt", kEmptyLevel.c_str(), "empty text"}, Fault {"carrier.txt", kTilde.c_str(), "'~'"},
        // '\' breaks the campaign panel text (row 0) only.
        Fault {"mission.txt", kBackslash.c_str(), "line break mark where none belongs"},
        Fault {"places_description.txt", kStar.c_str(), "'*' at the start ends the table"},
        Fault {"places_description.txt", kQuoted.c_str(), "a quote at either end is dropped"},
        // The briefing turns a-z and most of the Cyrillic small letters into capitals, nothing else:
        // accented letters and sharp s stay small, the small yo becomes another letter.
        Fault {"carrier_comic.txt", "1.1;CAF\xC3\xA9\n", "write comic texts in capitals"},
        Fault {"carrier_comic.txt", "1.1;GR\xC3\x9c\xC3\x9f GOTT\n", "write comic texts in capitals"},
        Fault {"carrier_comic.txt", "1.1;\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0\n", "write comic texts in capitals"},
        Fault {"carrier_comic.txt", "1.1;{ODD}\n", "write comic texts in capitals"},
        Fault {"mission_comic.txt", "1.2;PAGE TWO FIRST\n", "pages of a level follow one another from 1"},
        Fault {"mission_comic.txt", "1.1;ONLY ONE LEVEL\n", "level 24 has no story page"},
        Fault {"mission_comic.txt", "25.1;NO SUCH LEVEL\n", "key \"level.page\" expected"}));

TEST_F(LanguageSourcesTest, EveryLevelNeedsATaskPicture)
{
    FixtureLanguage language;
    std::string pictures = FixtureLanguage::Pictures();
    pictures.replace(pictures.find("carrier.3;comic_pump.png"), 24, "carrier.3;comic pump");
    // Erases from "mission.24;" to the end of the text, which is only the file's last line.
    pictures.erase(pictures.find("mission.24;"));
    language.folder.Write("comic_pictures.txt", pictures);
    const std::string errors = Joined(language.Build().errors);
    EXPECT_NE(errors.find("comic_pictures.txt:3: \"<campaign>.<level>;<name>.png\" expected"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("no picture for carrier level 3"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no picture for mission level 24"), std::string::npos) << errors;
}

TEST_F(LanguageSourcesTest, BreakMarksFollowTheLanguage)
{
    FixtureLanguage language;
    // Chinese wraps by characters and shows '#' as it is.
    language.folder.Write("chi/gui_vocabular.txt", FixtureLanguage::Numbered(315, "\xE4\xBD\xA0\xE5\xA5\xBD#x"));
    for (const char* name : {"carrier.txt", "mission.txt", "carrier_comic.txt", "mission_comic.txt",
             "places_description.txt", "credits.txt"})
        language.folder.Write(std::string("chi/") + name, plat::WideToUtf8(L""));
    // The other "chi" sources are written empty. The test only looks for the vocabulary error, so
    // any other errors they cause do not matter.
    const std::string chinese = Joined(language.Build("chi").errors);
    EXPECT_NE(chinese.find("chi/gui_vocabular.txt:3: line break mark"), std::string::npos) << chinese;

    // Hebrew breaks its own lines with '#', but only texts of ten characters or more.
    FixtureLanguage hebrew;
    hebrew.folder.Write("heb/gui_vocabular.txt", FixtureLanguage::Numbered(315, "\xD7\x90#\xD7\x91"));
    const std::string errors = Joined(hebrew.Build("heb").errors);
    EXPECT_NE(errors.find("heb/gui_vocabular.txt:3: '#' breaks only texts of 10 characters or more"), std::string::npos)
        << errors;
}

TEST_F(LanguageSourcesTest, HebrewIsStoredInVisualOrderLineByLine)
{
    FixtureLanguage language;
    // Starts from a copy of every eng source, so any result that differs from English comes only
    // from the Hebrew files written below.
    for (const char* name : {"gui_vocabular.txt", "carrier.txt", "mission.txt", "carrier_comic.txt",
             "mission_comic.txt", "places_description.txt", "credits.txt"})
        language.folder.Write(std::string("heb/") + name, language.folder.Read("eng/" + std::string(name)));
    // Row 0 of the campaign: two lines, each turned on its own.
    std::string carrier = FixtureLanguage::Numbered(25, "x");
    // Row 0 becomes "אבג 1#דה Velmora". Each part is turned separately: "אבג 1" becomes "1 גבא"
    // and "דה Velmora" becomes "Velmora הד", and the '#' stays between them.
    carrier.replace(carrier.find("0;x"), 3, "0;\xD7\x90\xD7\x91\xD7\x92 1#\xD7\x93\xD7\x94 Velmora");
    language.folder.Write("heb/carrier.txt", carrier);
    language.folder.Write("heb/credits.txt", "\xD7\x90\xD7\x91| Ann Lee\n| Bo Wu\n");
    const texts::LanguageTables tables = language.Build("heb");
    ASSERT_TRUE(tables.errors.empty()) << Joined(tables.errors);
    const std::wstring row0 = L"0;1 \u05D2\u05D1\u05D0#Velmora \u05D4\u05D3\n";
    EXPECT_EQ(tables.languagePackage[1].text.substr(0, row0.size()), row0);
    // The name stands left of the centre, the role right of it; a second name needs no right part.
    EXPECT_EQ(tables.languagePackage[5].text, L"[CREDITS]\nAnn Lee\n \u05D1\u05D0\nBo Wu\n#\n");
}

// The task page's capitals: every small letter with a capital is raised, the Kazakh and accented ones
// too, and Turkish keeps the dot of its i.
TEST_F(LanguageSourcesTest, TaskPagesRaiseEveryLetterToItsCapital)
{
    // The Turkish flag switches the dotted and dotless i rules; every other case runs with it off.
    struct Case {
        const wchar_t* text;
        bool turkish;
        const wchar_t* capitals;
    };
    for (const Case& c : {Case {L"қош келдің! үшін, әң ғұ һө і", false, L"ҚОШ КЕЛДІҢ! ҮШІН, ӘҢ ҒҰ ҺӨ І"},
             Case {L"ёлка, щи", false, L"ЁЛКА, ЩИ"}, Case {L"grüße, año", false, L"GRÜSSE, AÑO"},
             Case {L"žluťoučký kůň, źdźbło łąka", false, L"ŽLUŤOUČKÝ KŮŇ, ŹDŹBŁO ŁĄKA"},
             Case {L"istasyon ılık şüphe 12", true, L"İSTASYON ILIK ŞÜPHE 12"}}) {
        // Unlike the comic capitals check, this conversion may lengthen text: "ß" becomes "SS".
        EXPECT_EQ(texts::FullCapitals(c.text, c.turkish), c.capitals) << plat::WideToUtf8(c.text);
    }
}

TEST_F(LanguageSourcesTest, TheCommittedPackagesHoldExactlyWhatTheSourcesGive)
{
    // VELMORA_SOURCE_DIR is a string literal macro, so it concatenates with the literal path at
    // compile time.
    const std::string sources = VELMORA_SOURCE_DIR "/tools/text";
    const std::wstring data = plat::Utf8ToWide(VELMORA_SOURCE_DIR "/data/");
    cPackage package;
    ASSERT_TRUE(package.Open(data + L"language.pkg"));

    // The ASSERT inside the lambda only returns from the lambda. The loop goes on to the next
    // member after a missing one.
    auto expectMember = [](cPackage& archive, const texts::TextFile& file) {
        iFile* member = archive.OpenEntry(file.member);
        ASSERT_NE(member, nullptr) << plat::WideToUtf8(file.member);
        const std::vector<std::uint8_t> expected = tools::EncodeUtf16Lines(file.text, file.withBom);
        const auto* bytes = static_cast<const std::uint8_t*>(member->GetData());
        EXPECT_TRUE(std::vector<std::uint8_t>(bytes, bytes + member->GetSize()) == expected)
            << plat::WideToUtf8(file.member) << " differs from its source: run make data";
        archive.ReleaseFile(member);
    };

    // Starts at 1 for the shared table added by BuildCssTable after the loop.
    std::size_t members = 1;
    for (const char* code : texts::kLanguageCodes) {
        const texts::LanguageTables tables = texts::BuildLanguage(sources, code);
        ASSERT_TRUE(tables.errors.empty()) << Joined(tables.errors);
        for (const texts::TextFile& file : tables.languagePackage)
            expectMember(package, file);
        members += tables.languagePackage.size();

        cPackage places;
        ASSERT_TRUE(places.Open(data + L"language/" + plat::Utf8ToWide(code) + L".pkg"));
        // Each language has its own package holding only its places table.
        EXPECT_EQ(places.EntryNames().size(), 1u);
        expectMember(places, tables.places);
    }
    std::vector<std::string> errors;
    expectMember(package, texts::BuildCssTable(sources, errors));
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    // Comparing the entry count catches a member that is in the committed package but that no
    // source produces any more.
    EXPECT_EQ(package.EntryNames().size(), members);
}

}  // namespace
