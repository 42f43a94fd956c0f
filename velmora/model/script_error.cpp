/*
 * Checks script arguments before a Story method uses them. Each check returns quietly when the
 * argument fits and otherwise throws ScriptArgumentError with a message naming the method and the
 * bad value.
 */
#include "model/script_error.h"

#include <climits>
#include <string>

#include "plat/format.h"

void RequireScriptIndex(const char* method, const char* argument, int index, std::size_t count)
{
    if (index >= 0 && static_cast<std::size_t>(index) < count)
        return;
    std::string message = std::string(method) + ": " + argument + " " + std::to_string(index);
    // An empty list has no range to name, and count - 1 would wrap around.
    if (count == 0)
        message += " given, but there is none";
    else
        message += " is outside 0.." + std::to_string(count - 1);
    throw ScriptArgumentError(message);
}

void RequireScriptCount(const char* method, int count, std::size_t limit)
{
    // A count of zero or below passes, since it adds nothing.
    if (count <= 0 || static_cast<std::size_t>(count) <= limit)
        return;
    throw ScriptArgumentError(
        std::string(method) + ": count " + std::to_string(count) + " is above the limit of " + std::to_string(limit));
}

void RequireScriptRoom(const char* method, const char* what, std::size_t used, std::size_t limit)
{
    // With limit 8 and used 8, a ninth entry is refused.
    if (used < limit)
        return;
    throw ScriptArgumentError(std::string(method) + ": no room for more than " + std::to_string(limit) + " " + what);
}

int CheckedScriptInt(double value)
{
    // Both bounds are exact doubles; NaN fails every comparison.
    if (value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0)
        return static_cast<int>(value);
    // Seventeen significant digits show the failing value in full, so 3e9 prints as 3000000000.
    throw ScriptArgumentError("number " + plat::Format("%.17g", value) + " is outside the int range");
}

std::string CheckedScriptText(const char* text, std::size_t length, std::size_t limit)
{
    if (length > limit)
        throw ScriptArgumentError(
            "a string of " + std::to_string(length) + " bytes is longer than " + std::to_string(limit));
    return std::string(text, length);
}
