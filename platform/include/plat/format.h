// printf-style formatting of wide strings ("%ls" for a wide string argument, as glibc wants),
// and numbers parsed and written without the locale.
#pragma once

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::wstring WFormat(const wchar_t* format, ...);
std::wstring WFormatV(const wchar_t* format, std::va_list args);
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whole text must be a number apart from surrounding blanks; otherwise nullopt.
std::optional<long long> ParseInt(std::string_view text);
std::optional<long long> ParseInt(std::wstring_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<double> ParseDouble(std::wstring_view text);

// Reads the leading number the way atoi/atof do: blanks skipped, stops at the first stray character, 0 when none.
long long LeadingInt(std::string_view text);
long long LeadingInt(std::wstring_view text);
double LeadingDouble(std::string_view text);
double LeadingDouble(std::wstring_view text);

// Shortest text that reads back as the same double, always with '.' as the decimal point.
std::string FormatDouble(double value);

}  // namespace plat
