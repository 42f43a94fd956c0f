/*
 * Creates a uniquely named folder under the system's temporary folder and removes the whole tree
 * in the destructor. Paths inside it are built with operator/, and the Write and Read methods take
 * paths relative to it.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "plat/text.h"

namespace testsupport {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX of the buffer in place, so the changed string is the
    // folder's path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(m_path, ec);
}

std::string TempFolder::operator/(std::string_view relative) const { return m_path + "/" + std::string(relative); }

std::string TempFolder::Write(std::string_view relative, const std::vector<std::uint8_t>& bytes) const
{
    std::string path = *this / relative;
    // The parent folders must exist before ofstream can create the file; trunc replaces any
    // earlier content.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string TempFolder::Write(std::string_view relative, std::string_view text) const
{
    return Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string TempFolder::WriteUtf16(std::string_view relative, std::wstring_view text, bool withBom) const
{
    return Write(relative, plat::WideToUtf16Le(text, withBom));
}

std::vector<std::uint8_t> TempFolder::Read(std::string_view relative) const
{
    std::ifstream in(*this / relative, std::ios::binary);
    // A missing file leaves the stream failed, so the result is empty.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
