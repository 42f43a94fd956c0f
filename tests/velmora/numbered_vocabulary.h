// A vocabulary whose entry n reads "entry<n>", so a test sees which entry a text came from.
#pragma once

#include <string>

#include "app/ui/vocabulary_source.h"

class NumberedVocabulary : public iVocabularySource {
public:
    std::wstring Entry(int index) const override { return L"entry" + std::to_wstring(index); }
};
