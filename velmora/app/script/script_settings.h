// The settings the script API reads: the language code and the difficulty ("complexity"). The settings
// object provides them; Story answers "eng" and 1 while none is set.
#pragma once

#include <string>

class iScriptSettings {
public:
    virtual ~iScriptSettings() = default;
    // One of the language codes, such as "eng".
    virtual std::wstring Language() const = 0;
    // The "complexity" setting: 0, 1 or 2.
    virtual int Complexity() const = 0;
};
