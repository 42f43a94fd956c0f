// The GUI vocabulary: the 315 texts of the chosen language that screens and scripts take by entry
// number, read from "gui_vocabular.csv". An entry past the last row read keeps its previous text;
// an entry number outside 0..314 reads as empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/ui/vocabulary_source.h"

class GuiVocabulary : public iVocabularySource {
public:
    static constexpr int kEntryCount = 315;
    // Longest text an entry keeps; longer texts are cut.
    static constexpr std::size_t kMaxEntryLength = 399;

    // The program's vocabulary, created on first use.
    static GuiVocabulary& Instance();

    std::wstring Entry(int index) const override;
    // Stores the text cut to kMaxEntryLength; an index outside the table changes nothing.
    void Set(int index, std::wstring_view text);
    void Clear();

private:
    std::array<std::wstring, kEntryCount> m_entries {};
};

// Reads the vocabulary of the settings' language into the program's vocabulary.
void LoadGuiVocabulary();
// Reads the vocabulary of a language code into vocabulary; false when the table is missing.
bool LoadGuiVocabulary(GuiVocabulary& vocabulary, std::wstring_view code);
