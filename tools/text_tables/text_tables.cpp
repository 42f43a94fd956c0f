// text_tables <source folder> <data folder>: writes the language tables of all eleven languages from
// their UTF-8 sources (tools/text) into the data set: "language.pkg" with every language's tables and
// "css.csv", and "language/<code>.pkg" with its place descriptions. Nothing is written when a source
// breaks a rule; every broken rule is printed.
#include <clocale>
#include <cstdio>
#include <string>

#include "language_tables.h"
#include "package_writer.h"
#include "utf16_lines.h"

namespace {

// A fixed time stamp, so that the same sources give the same packages.
constexpr std::uint32_t kTimeStamp = 1767225600;

bool Add(tools::PackageWriter& package, const texts::TextFile& file)
{
    return package.Add(file.member, tools::EncodeUtf16Lines(file.text, file.withBom));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: text_tables <source folder> <data folder>\n");
        return 2;
    }
    // Letter case of the comic texts is checked with the full Unicode tables.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const std::string sources = argv[1];
    const std::string data = argv[2];

    tools::PackageWriter::Options options;
    options.timeStamp = kTimeStamp;
    tools::PackageWriter languagePackage(options);
    std::vector<std::pair<std::string, tools::PackageWriter>> placePackages;
    std::vector<std::string> errors;

    for (const char* code : texts::kLanguageCodes) {
        texts::LanguageTables tables = texts::BuildLanguage(sources, code);
        errors.insert(errors.end(), tables.errors.begin(), tables.errors.end());
        for (const texts::TextFile& file : tables.languagePackage)
            if (!Add(languagePackage, file))
                errors.push_back("cannot add a member to language.pkg");
        tools::PackageWriter places(options);
        if (!Add(places, tables.places))
            errors.push_back(std::string("cannot add a member to language/") + code + ".pkg");
        placePackages.emplace_back(std::string(code), std::move(places));
    }
    if (!Add(languagePackage, texts::BuildCssTable(sources, errors)))
        errors.push_back("cannot add css.csv");

    for (const std::string& error : errors)
        std::fprintf(stderr, "%s\n", error.c_str());
    if (!errors.empty())
        return 1;

    bool written = languagePackage.Save(data + "/language.pkg");
    for (const auto& [code, package] : placePackages)
        written = package.Save(data + "/language/" + code + ".pkg") && written;
    if (!written) {
        std::fprintf(stderr, "text_tables: cannot write the packages under %s\n", data.c_str());
        return 1;
    }
    return 0;
}
