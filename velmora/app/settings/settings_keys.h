// The keys of the settings file "config.cfg" and of the profile file "us.txt", shared by the reader
// and the writer so that both always agree. Property files match keys without regard to case.
#pragma once

#include <string>

namespace ConfigKeys {
inline constexpr const wchar_t* kLanguage = L"LANGUAGE";
inline constexpr const wchar_t* kWidth = L"X RESOLUTION";
inline constexpr const wchar_t* kHeight = L"Y RESOLUTION";
inline constexpr const wchar_t* kScreenMode = L"screen mode";
inline constexpr const wchar_t* kIntro = L"intro";
inline constexpr const wchar_t* kStartLevel = L"StartLevel";
inline constexpr const wchar_t* kMusicVolume = L"music volume";
inline constexpr const wchar_t* kSoundVolume = L"sound volume";
inline constexpr const wchar_t* kSpeechVolume = L"speech volume";
inline constexpr const wchar_t* kMinute = L"min";
inline constexpr const wchar_t* kHour = L"hour";
inline constexpr const wchar_t* kDay = L"day";
inline constexpr const wchar_t* kMonth = L"month";
inline constexpr const wchar_t* kWorkplace = L"workplace";
inline constexpr const wchar_t* kComplexity = L"complexity";
inline constexpr const wchar_t* kCharacterCode = L"character_code";
inline constexpr const wchar_t* kTimeNormal = L"time normal";
inline constexpr const wchar_t* kTimeSpeed = L"time speed";
inline constexpr const wchar_t* kLocalisation = L"localisation";
inline constexpr const wchar_t* kDebug = L"debug";
inline constexpr const wchar_t* kFont = L"font";
inline constexpr const wchar_t* kFontSize1 = L"fontsize1";
inline constexpr const wchar_t* kFontSize2 = L"fontsize2";
inline constexpr const wchar_t* kFontSize3 = L"fontsize3";
inline constexpr const wchar_t* kFontType = L"fonttype";
inline constexpr const wchar_t* kMute = L"mute";
}  // namespace ConfigKeys

namespace ProfileKeys {
inline constexpr const wchar_t* kName = L"name";
inline constexpr const wchar_t* kCarrier = L"carrier";
inline constexpr const wchar_t* kMission = L"mission";
inline constexpr const wchar_t* kDifficult = L"difficult";
inline constexpr const wchar_t* kTime = L"time";
inline constexpr const wchar_t* kCarrierAwards = L"c_awards";
inline constexpr const wchar_t* kMissionAwards = L"m_awards";

// The key of one profile: the name, a blank and the profile number ("name 3").
inline std::wstring For(const wchar_t* key, int profile) { return key + (L' ' + std::to_wstring(profile)); }
}  // namespace ProfileKeys
