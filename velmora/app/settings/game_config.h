// The settings object: the screen, language, calendar, font and debug settings of "config.cfg", as the
// model's settings reader fills them while GameData is built.
#pragma once

#include <array>
#include <string>

#include "app/script/script_settings.h"

class iAudioVolumes;

class GameConfig : public iScriptSettings {
public:
    static constexpr int kFontSlots = 7;

    // The program's settings, created on first use and destroyed at exit.
    static GameConfig& Instance();

    GameConfig() = default;
    GameConfig(const GameConfig&) = delete;
    GameConfig& operator=(const GameConfig&) = delete;

    bool Mute() const { return mute; }
    // What level scripts read: the language code and the difficulty, as they are now.
    std::wstring Language() const override { return language; }
    int Complexity() const override { return complexity; }

    // Receives the music and effect volumes when they are read; null sends them nowhere.
    void SetAudioVolumes(iAudioVolumes* volumes) { m_volumes = volumes; }
    iAudioVolumes* AudioVolumes() const { return m_volumes; }

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    void SetResolution(int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
    }

    std::wstring language;        // "LANGUAGE" of the per-user settings: one of the language codes
    std::wstring folderLanguage;  // "LANGUAGE" of the program folder's settings: names the per-user folder
    std::wstring font;            // "font": face of the default fonts
    int fontSize1 = 0;            // "fontsize1".."fontsize3"
    int fontSize2 = 0;
    int fontSize3 = 0;
    int fontType = 0;  // "fonttype": weight of the default fonts
    int minute = 0;    // "min", "hour", "day", "month": start of the game calendar
    int hour = 0;
    int day = 0;
    int month = 0;
    int year = 2007;
    bool intro = false;     // "intro": the device is made at the configured resolution
    int complexity = 1;     // "complexity": difficulty
    int characterCode = 0;  // "character_code": character set of the fonts (the language's code page once started)
    std::array<std::wstring, kFontSlots> fontFace {};  // font slots 0..6, filled by the font loader
    std::array<int, kFontSlots> fontSize {};
    std::array<int, kFontSlots> fontWeight {};
    bool mute = false;          // "mute"; also set when no audio device opens
    bool localisation = false;  // "localisation": the language test keys are on
    bool debug = false;         // run-time debug mode; "debug" is read and then switched off
    int screenMode = 0;         // "screen mode": 1 full screen, 0 window
    int width = 1024;           // "X RESOLUTION"
    int height = 768;           // "Y RESOLUTION"

private:
    iAudioVolumes* m_volumes = nullptr;
};
