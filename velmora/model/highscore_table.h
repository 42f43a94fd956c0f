// The top ten of one level and difficulty: names, times and money, ranked shorter time first and,
// on equal time, more money first; kept as a property file with the keys name0..9, time0..9, money0..9.
#pragma once

#include <array>
#include <string>

class PropertyFile;

class HighscoreTable {
public:
    static constexpr int kPlaces = 10;
    // Written for an empty name, so that the file never holds an empty value.
    static constexpr const wchar_t* kEmptyName = L"...";

    // "result_<difficulty>_<level, two digits>.cfg" in highscore/carrier (campaign 1) or highscore/mission;
    // "" without a per-user folder, which WriteFile refuses.
    static std::wstring FilePath(const std::wstring& homeFolder, int modus, int difficulty, int level);

    void Clear();
    // Fills the places from the file's keys (missing keys: empty name, 0); false when it held no key.
    bool Read(PropertyFile& file);
    void Write(PropertyFile& file) const;
    // Loads the file; when that fails the places are cleared, written and loaded again.
    void ReadFile(const std::wstring& path);
    // Writes the places; false when that failed (logged, errno through error) or there is no path.
    bool WriteFile(const std::wstring& path, int* error = nullptr) const;

    // Enters a result where it ranks (the places below move down, the tenth drops out); returns its place
    // 0..9, or -1 when all ten filled places rank ahead of it.
    int Insert(int time, int money, const std::wstring& name);

    std::array<std::wstring, kPlaces> Names {};
    std::array<int, kPlaces> Times {};  // 0: empty place
    std::array<int, kPlaces> Moneys {};
};
