// Script API: bonuses, animated effects and the weather.
#include <algorithm>

#include "model/coordinate_range.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/script_error.h"
#include "model/story.h"

// Catalogue growth is limited by kMaxCatalogueEntries, while owned bonuses and running effects
// below are limited by kMaxStationItems.
void Story::AddBonus(int kind, const std::string& texture, int valueA, int valueB)
{
    RequireScriptRoom("AddBonus", "bonus types", m_data.Bonuses.size(), GameData::kMaxCatalogueEntries);
    m_data.AddBonus(kind, texture, valueA, valueB);
}

void Story::AddMyBonus(int kind, int value)
{
    RequireScriptRoom("AddMyBonus", "owned bonuses", m_data.MyBonuses.size(), GameData::kMaxStationItems);
    // The carrier tutorial's hint about bonuses closes once the first one is granted.
    if (m_data.Modus == kCarrierCampaign && FlagPresent("help6")) {
        RemoveFlag("help6");
        SetFlag("help7");
        m_data.SpeechFadeOut = true;
    }
    m_data.AddMyBonus(kind, value);
}

int Story::GetMyBonus(int kind) const { return m_data.MyBonusCount(kind); }

// Removes up to count owned bonuses of this kind, earliest first, and stops once none remain: with
// three of kind 2 and count 5, three are removed. A count of 0 or less removes nothing.
void Story::DeleteMyBonus(int kind, int count)
{
    std::vector<BonusRecord>& owned = m_data.MyBonuses;
    for (int i = 0; i < count; ++i) {
        auto item = std::find_if(owned.begin(), owned.end(), [kind](const BonusRecord& b) { return b.Kind == kind; });
        if (item == owned.end())
            return;
        owned.erase(item);
    }
}

void Story::CreateEffects(int kind, const std::string& texture, int frames, int offsetX, int offsetY)
{
    RequireScriptRoom("CreateEffects", "effect types", m_data.EffectTypes.size(), GameData::kMaxCatalogueEntries);
    m_data.AddEffectType(kind, texture, frames, ClampCoordinate(offsetX), ClampCoordinate(offsetY));
}

void Story::EffectTextureExt(int kind, const std::string& extension) { m_data.SetEffectTextureExt(kind, extension); }

// After the room check and coordinate clamping, the result is whatever StartEffect returns.
int Story::CreateMyEffects(int id, int kind, int count, float secondsPerFrame, int x, int y)
{
    RequireScriptRoom("CreateMyEffects", "running effects", m_data.MyEffects.size(), GameData::kMaxStationItems);
    return m_data.StartEffect(id, kind, count, secondsPerFrame, ClampCoordinate(x), ClampCoordinate(y));
}

int Story::ActiveEffects(int kind) const { return m_data.ActiveEffectCount(kind); }

// Only the first running effect with this id is removed; an unknown id does nothing.
void Story::DeleteMyEffects(int id)
{
    std::vector<MyEffectRecord>& running = m_data.MyEffects;
    auto effect = std::find_if(running.begin(), running.end(), [id](const MyEffectRecord& e) { return e.Id == id; });
    if (effect != running.end())
        running.erase(effect);
}

// The place index is validated before the room check, so a bad index is reported first.
void Story::StartSmoke(int place)
{
    RequireScriptIndex("StartSmoke", "place index", place, m_data.Places.size());
    RequireScriptRoom("StartSmoke", "running effects", m_data.MyEffects.size(), GameData::kMaxStationItems);
    m_data.StartSmoke(place);
}

void Story::StartRain(int count)
{
    RequireScriptCount("StartRain", count, GameData::kMaxRainDrops);
    m_data.StartRain(count);
}

// Clearing the drops and the flag together ends rain at once; StartRain must be called to resume
// it.
void Story::StopRain()
{
    m_data.RainDrops.clear();
    m_data.Raining = false;
}

void Story::SetSpeedRain(double seconds) { m_data.SpeedRain = seconds; }

void Story::StartSnow(int count)
{
    RequireScriptCount("StartSnow", count, GameData::kMaxSnowFlakes);
    m_data.StartSnow(count);
}

// The count is checked against the room left between the current flakes and kMaxSnowFlakes, not
// against the full maximum as in StartSnow.
void Story::AddSnow(int count)
{
    RequireScriptCount("AddSnow", count, GameData::RoomLeft(m_data.SnowFlakes.size(), GameData::kMaxSnowFlakes));
    m_data.AddSnow(count);
}

// Unlike the adding calls, no count check is made before RemoveSnow.
void Story::MinusSnow(int count) { m_data.RemoveSnow(count); }

void Story::StopSnow()
{
    m_data.SnowFlakes.clear();
    m_data.Snowing = false;
}

void Story::SetSpeedSnow(double seconds) { m_data.SpeedSnow = seconds; }
