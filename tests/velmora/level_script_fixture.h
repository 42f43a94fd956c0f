// A shipped level script started against the real Story and GameData from the repository's program
// folder, for the tests of the 48 level scripts.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "recording_sound_effects.h"
#include "shipped_levels.h"
#include "story_api_fixture.h"

namespace levelscripts {

inline const std::string kRoot = VELMORA_SOURCE_ROOT;

using testsupport::AllLevels;
using testsupport::Level;
using testsupport::Name;

inline bool BuildsStation(const Level& l)
{
    return l.modus == 2 || l.level == 1 || l.level == 7 || l.level == 13 || l.level >= 19;
}

class LevelScriptTest : public StoryApiTest, public ::testing::WithParamInterface<Level> {
protected:
    LevelScriptTest()
    {
        plat::ChangeFolder(kRoot);
        m_data.Modus = GetParam().modus;
        m_data.Level = GetParam().level;
        m_data.Workplace = 2;
        m_data.WindowsBuild = 2600;
        GameRandom().Seed(31);
    }

    bool Race() const { return GetParam().level >= 19; }

    // The level start: the script, on_init, on_load where the level builds its station, and the
    // first minute, which rebuilds the station of a carried-over level that finds none.
    void Start()
    {
        m_story.StartLevelScript();
        if (BuildsStation(GetParam()))
            m_story.CallOnLoad();
        ASSERT_TRUE(m_story.CallScriptFunction("on_timer"));
        ExpectNoScriptErrors();
    }

    // A script error is logged with the script's own message.
    void ExpectNoScriptErrors()
    {
        for (const auto& level : {cLog::Level::Message, cLog::Level::Error, cLog::Level::Warning}) {
            for (const std::wstring& line : Logged(level)) {
                const bool script = line.find(L"###error###") != std::wstring::npos
                    || line.find(L"level script") != std::wstring::npos || line.find(L"Map: ") != std::wstring::npos
                    || line.find(L"[Story") != std::wstring::npos || line.find(L".lua") != std::wstring::npos;
                if (script) {
                    ADD_FAILURE() << plat::WideToUtf8(line);
                }
            }
        }
        m_log.clear();
    }

    const PlaceRecord* PlaceOfType(int type) const
    {
        auto it = std::find_if(
            m_data.Places.begin(), m_data.Places.end(), [type](const PlaceRecord& p) { return p.Type == type; });
        return it == m_data.Places.end() ? nullptr : &*it;
    }

    ScopedRecordingSoundEffects m_sounds;
};

}  // namespace levelscripts
