// The main of every test program. A folder's tests share one program; each CTest test runs its part,
// named by `--test_files=<file>,<file>...` (the sources whose tests it runs), together with any
// `--gtest_filter` given. Without `--test_files` the program runs everything the filter selects, as
// GoogleTest's own main does. A run that selects no test at all fails.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kFilesFlag = "--test_files=";

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// GoogleTest's wildcards: '?' any one character, '*' any run of characters.
bool Matches(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// A GoogleTest filter: positive patterns, then after a '-' the negative ones.
class Filter {
public:
    explicit Filter(std::string_view text)
    {
        const std::size_t dash = text.find('-');
        m_positive = Split(text.substr(0, dash), ':');
        if (m_positive.empty())
            m_positive.push_back("*");
        if (dash != std::string_view::npos)
            m_negative = Split(text.substr(dash + 1), ':');
    }

    bool Selects(const std::string& name) const { return Any(m_positive, name) && !Any(m_negative, name); }

private:
    static bool Any(const std::vector<std::string>& patterns, const std::string& name)
    {
        for (const auto& pattern : patterns)
            if (Matches(pattern, name))
                return true;
        return false;
    }

    std::vector<std::string> m_positive, m_negative;
};

// Whether a test defined in `path` (as the compiler saw it) is in one of the files.
bool InFiles(std::string_view path, const std::vector<std::string>& files)
{
    for (const auto& file : files)
        if (path == file
            || (path.size() > file.size() && path.ends_with(file) && path[path.size() - file.size() - 1] == '/'))
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    bool byFile = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(kFilesFlag)) {
            byFile = true;
            for (auto& file : Split(argument.substr(kFilesFlag.size()), ','))
                files.push_back(std::move(file));
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    // The selection as a filter: a whole suite as "Suite.*", else its tests by name.
    const Filter filter(GTEST_FLAG_GET(filter));
    std::string selected;
    int count = 0;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        std::vector<std::string> names;
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            const std::string name = std::string(suite.name()) + "." + test.name();
            if ((!byFile || InFiles(test.file(), files)) && filter.Selects(name))
                names.push_back(name);
        }
        if (names.size() == static_cast<std::size_t>(suite.total_test_count()) && !names.empty())
            names = {std::string(suite.name()) + ".*"};
        for (const auto& name : names)
            selected += (selected.empty() ? "" : ":") + name;
        count += static_cast<int>(names.size());
    }
    if (count == 0 && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "no test selected\n");
        return 1;
    }
    if (count == 0)
        selected = "-*";
    GTEST_FLAG_SET(filter, selected);
    return RUN_ALL_TESTS();
}
