/*
 * Cuts a texture name down to the base name of its catalogue icon.
 */
#include "model/place_type.h"

namespace {
constexpr std::size_t kMaxBaseName = 255;

// A '9' does not cut: "lift9_2" gives "lift9".
bool CutsBaseName(char c) { return c == '_' || (c >= '0' && c <= '8'); }
}  // namespace

std::string PlaceType::BaseNameOf(std::string_view texture)
{
    std::string_view name = texture.substr(0, kMaxBaseName);
    std::size_t end = 0;
    while (end < name.size() && !CutsBaseName(name[end]))
        ++end;
    return std::string(name.substr(0, end));
}
