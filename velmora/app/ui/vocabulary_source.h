// The GUI vocabulary as the model reads it: the texts of the chosen language by entry number. The
// language tables implement it; with none set, every entry reads as empty.
#pragma once

#include <string>

class iVocabularySource {
public:
    virtual ~iVocabularySource() = default;
    // The text of an entry; empty for an entry the table does not hold.
    virtual std::wstring Entry(int index) const = 0;
};
