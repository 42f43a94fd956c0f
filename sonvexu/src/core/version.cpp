// The library's version record and text.
#include <cstdio>
#include <string>

#include "core/no_memory_guard.h"
#include "sonvexu/functions.h"

namespace {

constexpr int kMajor = 1;
constexpr int kMinor = 0;
constexpr int kRevision = 0;
constexpr int kBuild = 542;
constexpr const char* kBuildDate = "Mar  8 2004";

// The 8-bit text widened character by character, built once.
const std::wstring& VersionText()
{
    // A function-local static is built once, on the first call, and its buffer stays valid for
    // every pointer handed out.
    static const std::wstring text = [] {
        char narrow[257];
        // %04i pads the build number to four digits, so 542 prints as 0542; the 257-byte buffer
        // truncates any longer text.
        std::snprintf(narrow, sizeof narrow, "%s%i.%i.%i build %04i %s", "Sonvex Library ", kMajor, kMinor, kRevision,
            kBuild, kBuildDate);
        std::wstring wide;
        for (const char* c = narrow; *c; ++c)
            wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
        return wide;
    }();
    return text;
}

}  // namespace

void svGetVersionInfo(Sonvex::VersionInfo* info)
{
    if (!info)
        return;
    // L"" is the fallback handed to FailOnNoMemory in place of the built text.
    const wchar_t* text = Sonvex::FailOnNoMemory<const wchar_t*>(L"", [] { return VersionText().c_str(); });
    *info = Sonvex::VersionInfo {text, kMajor, kMinor, kRevision, kBuild};
}
