#include "model/script_error.h"

#include <string>

void RequireScriptIndex(const char* method, const char* argument, int index, std::size_t count)
{
    if (index >= 0 && static_cast<std::size_t>(index) < count)
        return;
    std::string message = std::string(method) + ": " + argument + " " + std::to_string(index);
    if (count == 0)
        message += " given, but there is none";
    else
        message += " is outside 0.." + std::to_string(count - 1);
    throw ScriptArgumentError(message);
}
