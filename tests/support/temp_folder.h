// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // path inside the folder
    std::string operator/(std::string_view relative) const;

    // Writes a file (creating its folders) and returns its full path.
    std::string Write(std::string_view relative, const std::vector<std::uint8_t>& bytes) const;
    std::string Write(std::string_view relative, std::string_view text) const;
    // UTF-16LE text, with or without the byte-order mark.
    std::string WriteUtf16(std::string_view relative, std::wstring_view text, bool withBom = true) const;
    std::vector<std::uint8_t> Read(std::string_view relative) const;

private:
    std::string m_path;
};

}  // namespace testsupport
