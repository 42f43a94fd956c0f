// Script API: money, prices, resources, level parameters, counters, awards and the HUD's task messages.
#include <algorithm>

#include "model/first_match.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "model/saturating.h"
#include "model/script_error.h"
#include "model/story.h"
#include "plat/format.h"

namespace {
constexpr int kActivatedMessageParam = -300;  // start of the bar's slide-in
}  // namespace

int Story::GetMoney() const { return m_data.Money; }

void Story::SetMoney(int money) { m_data.Money = money; }

// The price table entry changes first. Then the single place record FirstMatch returns for this
// type takes the same price, and other places of the type keep theirs.
void Story::SetPrice(int type, int price)
{
    RequireScriptIndex("SetPrice", "place type", type, m_data.Price.size());
    m_data.Price[type] = price;
    if (PlaceRecord* place = FirstMatch(m_data.Places, [type](const PlaceRecord& p) { return p.Type == type; }))
        place->Price = price;
}

void Story::SetConcurentPrice(int type, int price)
{
    RequireScriptIndex("SetConcurentPrice", "place type", type, m_data.ConcurentPrice.size());
    m_data.ConcurentPrice[type] = price;
}

int Story::GetResource(int id) const
{
    RequireScriptIndex("GetResource", "resource id", id, m_data.Resource.size());
    return m_data.Resource[id];
}

// With a capacity of 50, an amount of 80 stores 50 and -5 stores 0; the capacity is read from
// Reservoar at the same id.
void Story::SetResource(int id, int amount)
{
    RequireScriptIndex("SetResource", "resource id", id, m_data.Resource.size());
    // Lowered to the capacity first, then raised to 0: a negative capacity leaves 0.
    m_data.Resource[id] = std::max(std::min(amount, m_data.Reservoar[id]), 0);
}

int Story::GetReservoar(int id) const
{
    RequireScriptIndex("GetReservoar", "resource id", id, m_data.Reservoar.size());
    return m_data.Reservoar[id];
}

void Story::SetReservoar(int id, int capacity)
{
    RequireScriptIndex("SetReservoar", "resource id", id, m_data.Reservoar.size());
    m_data.Reservoar[id] = capacity;
}

int Story::GetParameters(int index) const
{
    RequireScriptIndex("GetParameters", "parameter", index, m_data.Parameters.size());
    return m_data.Parameters[index];
}

// The delta is applied through SaturatingAdd rather than with a plain +.
void Story::AddToParameters(int index, int delta)
{
    RequireScriptIndex("AddToParameters", "parameter", index, m_data.Parameters.size());
    m_data.Parameters[index] = SaturatingAdd(m_data.Parameters[index], delta);
}

void Story::SaveCounter(int index, int value)
{
    RequireScriptIndex("SaveCounter", "counter", index, m_data.SaveCounter.size());
    m_data.SaveCounter[index] = value;
}

// The table is chosen by mode (carrier campaign or missions) and the row by the workplace profile
// after ClampProfile. AwardPending and NewAward are set only for a first grant.
void Story::AddAward(int award)
{
    RequireScriptIndex("AddAward", "award", award, GameData::kAwardCount);
    GameData::AwardTable& table = m_data.Modus == kCarrierCampaign ? m_data.CarrierAwards : m_data.MissionAwards;
    int& granted = table[GameData::ClampProfile(m_data.Workplace)][award];
    // Each award is granted once per profile and campaign.
    if (granted != 0)
        return;
    granted = 1;
    m_data.AwardPending = true;
    m_data.NewAward = award;
}

// A target of -1 keeps the stored target. The text is the slot's vocabulary entry, a colon and the
// value. MessageCount grows to cover the slot: a count of 2 with slot 4 becomes 5, while slot 1
// leaves it at 2.
void Story::SetMessage(int slot, int value, int target)
{
    RequireScriptIndex("SetMessage", "message slot", slot, GameData::kIdSlots);
    m_data.MessageReal[slot] = value;
    if (target != -1)
        m_data.MessageTarget[slot] = target;
    m_data.MessageText[slot] = plat::WFormat(L"%ls: %d", m_data.Vocabulary(slot).c_str(), value);
    if (m_data.MessageCount - 1 < slot)
        m_data.MessageCount = slot + 1;
}

// Activation restarts the slot's timer and resets its parameter to the slide-in start.
void Story::ActivateMessageStatus(int slot)
{
    RequireScriptIndex("ActivateMessageStatus", "message slot", slot, GameData::kIdSlots);
    m_data.MessageStatus[slot] = true;
    m_data.MessageParam[slot] = kActivatedMessageParam;
    m_data.MessageTimer[slot].Restart();
}

bool Story::GetMessageStatus(int slot) const
{
    RequireScriptIndex("GetMessageStatus", "message slot", slot, GameData::kIdSlots);
    return m_data.MessageStatus[slot];
}

int Story::GetMessageTarget(int slot) const
{
    RequireScriptIndex("GetMessageTarget", "message slot", slot, GameData::kIdSlots);
    return m_data.MessageTarget[slot];
}

int Story::GetMessageReal(int slot) const
{
    RequireScriptIndex("GetMessageReal", "message slot", slot, GameData::kIdSlots);
    return m_data.MessageReal[slot];
}

// Counts the active slots over the whole MessageStatus array.
int Story::GetActive() const
{
    return static_cast<int>(std::count(m_data.MessageStatus.begin(), m_data.MessageStatus.end(), true));
}

// Scans from the highest slot down and returns the first active one. 0 comes back both when no
// slot is active and when only slot 0 is.
int Story::GetActiveParam() const
{
    for (int slot = static_cast<int>(GameData::kIdSlots) - 1; slot >= 0; --slot) {
        if (m_data.MessageStatus[slot])
            return slot;
    }
    return 0;
}
