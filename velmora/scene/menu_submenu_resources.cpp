// The HUD's resource panel: a gauge per stocked place kind with its icon, bar and percentage, advice on a
// click, and the two background hints about low stock and missing upgrades.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/engine_pointers.h"
#include "app/ui/game_fonts.h"
#include "app/ui/gui_vocabulary.h"
#include "model/game_data.h"
#include "model/saturating.h"
#include "model/story.h"
#include "scene/hud_text.h"
#include "scene/menu_submenu.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
struct StockedKind {
    int kind;
    int label;
    int hoverLabel;
    const wchar_t* icon;
    const char* needFlag;
    int advice;
    const char* hereFlag;  // the script has told where to refill: no more low-stock hints
};

constexpr std::array<StockedKind, 8> kStockedKinds = {{
    {6, 181, 171, L"resource_benzin", "need benzin", 218, "benzin here"},
    {7, 183, 173, L"resource_gaz", "need gaz", 218, "gaz here"},
    {8, 182, 172, L"resource_disel", "need diesel", 218, "diesel here"},
    {9, 184, 174, L"resource_electro", "need accu", 218, "accu here"},
    {10, 185, 175, L"resource_bio", "need bio", 218, "bio here"},
    {11, 187, 170, L"resource_wheel", "need reifen", 220, "reifen here"},
    {13, 186, 176, L"resource_shop", "need eat", 219, "eat here"},
    {5, 188, 169, L"resource_motor", "need teile", 221, "teile here"},
}};
// The fuels come first on the panel, then food, tyres and parts.
constexpr std::array<int, 5> kFuelPass = {6, 7, 8, 10, 9};
constexpr std::array<int, 3> kServicePass = {13, 11, 5};
// The order the advice looks at the flags in: the last one present wins.
constexpr std::array<int, 8> kAdviceOrder = {6, 8, 7, 10, 9, 13, 5, 11};
// The order of the needs list, after the repair advice.
constexpr std::array<int, 8> kNeedsListOrder = {6, 8, 7, 10, 9, 13, 11, 5};
// The order the low-stock check looks at the kinds in.
constexpr std::array<int, 8> kSupplyOrder = {6, 8, 10, 9, 7, 13, 11, 5};

constexpr int kGaugeFirstX = 20;
constexpr int kGaugePitch = 106;
constexpr int kBarWidth = 62;
constexpr int kBarHeight = 12;
constexpr int kFullLookPercent = 75;  // in the tutorial the icon blinks below this
constexpr int kLowPercent = 26;       // otherwise below this
constexpr int kShortPercent = 25;     // the supply hint speaks below this
constexpr int kRedBar = 16;
constexpr int kYellowBar = 31;
constexpr double kBlinkSeconds = 0.2;
constexpr double kHintSeconds = 15.0;
constexpr int kSupplyHintText = 311;
constexpr int kUpgradeHintText = 313;
constexpr int kFirstUpgradeHintPercent = 31;
constexpr int kLastUpgradeHintPercent = 59;
constexpr int kUpgradeIdsCounted = 50;
constexpr ArgbColour kPercentColour = 0xFF373700u;
constexpr ArgbColour kYellow = 0xFFFFFF00u;
constexpr ArgbColour kWhite = 0xFFFFFFFFu;

const StockedKind* Find(int kind)
{
    auto entry = std::find_if(
        kStockedKinds.begin(), kStockedKinds.end(), [kind](const StockedKind& k) { return k.kind == kind; });
    return entry == kStockedKinds.end() ? nullptr : &*entry;
}

std::wstring Sprite(const StockedKind& kind, bool over)
{
    return std::wstring(kind.icon) + (over ? L"_over.png" : L".png");
}

// How full a stock is: the bar length in pixels and the percentage. A kind without capacity reads
// empty; values beyond the capacity keep the bar inside its picture.
struct Fill {
    int bar = 0;
    int percent = 0;
};

Fill FillOf(int stock, int capacity)
{
    if (capacity <= 0)
        return {};
    Fill fill;
    fill.bar = SaturateToInt(std::trunc(stock * static_cast<double>(kBarWidth) / capacity));
    if (fill.bar >= 1)
        --fill.bar;
    fill.bar = std::clamp(fill.bar, 0, kBarWidth - 1);
    fill.percent = SaturateToInt(static_cast<long long>(stock) * 100 / capacity);
    return fill;
}

Fill FillOf(const GameData& data, int kind)
{
    return FillOf(data.Resource[static_cast<std::size_t>(kind)], data.Reservoar[static_cast<std::size_t>(kind)]);
}

const wchar_t* BarSprite(int bar)
{
    if (bar < kRedBar)
        return L"resource_bar_red.png";
    if (bar < kYellowBar)
        return L"resource_bar_yellow.png";
    return L"resource_bar_green.png";
}

void DrawText(ArgbColour colour, const std::wstring& text, int x, int y, iFont* font)
{
    if (!g_render || !font)
        return;
    g_render->SetColour(colour);
    g_render->DrawTextShadow(font, x, y, text.c_str(), 1.0f, 0);
}

void QueueHint(const std::wstring& key, const std::wstring& text, double delay)
{
    SpeechRecord hint;
    hint.Key = key;
    hint.Text = text;
    hint.Delay = delay;
    hint.Panel = L"unten";
    GameData::Instance().QueueSpeech(std::move(hint));
}

// Advice for the need flags present; the last present in the advice order wins.
std::wstring Advice()
{
    const Story& story = Story::Instance();
    std::wstring text;
    for (int kind : kAdviceOrder) {
        const StockedKind* k = Find(kind);
        if (story.FlagPresent(k->needFlag))
            text = GuiVocabulary::Instance().Entry(k->advice);
    }
    return text;
}
}  // namespace

namespace {
// Whether the first count entries of the list hold the kind; a count outside the list is cut to it.
bool ListHoldsKind(const std::array<int, MenuSubmenu::kResourceKindSlots>& kinds, int count, int kind)
{
    const auto end = kinds.begin() + std::clamp(count, 0, MenuSubmenu::kResourceKindSlots);
    return std::find(kinds.begin(), end, kind) != end;
}
}  // namespace

bool MenuSubmenu::HasResourceKind(int kind) const { return ListHoldsKind(ResourceKinds, ResourceKindCount, kind); }

bool MenuSubmenu::HasSpareResourceKind(int kind) const
{
    return ListHoldsKind(SpareResourceKinds, SpareResourceKindCount, kind);
}

void MenuSubmenu::DrawNeedsList()
{
    constexpr int kRepairAdvice = 217;
    constexpr int kRowStep = 22;
    const Story& story = Story::Instance();
    std::vector<int> entries;
    if (story.FlagPresent("need remont"))
        entries.push_back(kRepairAdvice);
    for (int kind : kNeedsListOrder) {
        const StockedKind* k = Find(kind);
        if (story.FlagPresent(k->needFlag))
            entries.push_back(k->advice);
    }
    SetTextColour(kWhite);
    int y = Y - 40;
    for (int entry : entries) {
        DrawPlain(g_font3, Vocab(entry), 10, y);
        y -= kRowStep;
    }
}

void MenuSubmenu::DrawResourcePanel()
{
    GameData& data = GameData::Instance();
    ResourceKindCount = 0;
    auto collect = [&](const auto& pass) {
        for (const PlaceRecord& place : data.Places) {
            const bool stocked = std::find(pass.begin(), pass.end(), place.Type) != pass.end();
            if (stocked && !HasResourceKind(place.Type) && ResourceKindCount < kResourceKindSlots)
                ResourceKinds[static_cast<std::size_t>(ResourceKindCount++)] = place.Type;
        }
    };
    collect(kFuelPass);
    collect(kServicePass);

    if (ResourceBlinkTimer.Elapsed() > kBlinkSeconds) {
        ResourceBlinkTimer.Restart();
        ResourceBlink = 1 - ResourceBlink;
    }
    const Story& story = Story::Instance();
    bool tutorial = false;
    for (int step = 1; step <= 8 && !tutorial; ++step)
        tutorial = story.FlagPresent("help" + std::to_string(step));

    GuiVocabulary& vocabulary = GuiVocabulary::Instance();
    for (int i = 0; i < ResourceKindCount; ++i) {
        const StockedKind& kind = *Find(ResourceKinds[static_cast<std::size_t>(i)]);
        const int x = kGaugeFirstX + kGaugePitch * i;
        const Fill fill = FillOf(data, kind.kind);
        const std::wstring percent = std::to_wstring(fill.percent) + L"%";
        const bool hovered = !tutorial && MenuInRect(x - 5, Y + 45, x + 75, Y + 140);
        const int plainFrom = tutorial ? kFullLookPercent : kLowPercent;
        const bool over = hovered || (fill.percent < plainFrom && ResourceBlink == 0);
        DrawHudSprite(Sprite(kind, over), x + 10, Y + 52);
        const wchar_t* bar = tutorial ? L"resource_bar.png" : BarSprite(fill.bar);
        // A block of width 0 would draw the whole picture.
        if (fill.bar > 0)
            ImageSets[kMainSet].Draw(bar, x + 20, Y + 125, fill.bar, kBarHeight, 255, 255, 255, 255);
        DrawText(kPercentColour, percent, x + 30, Y + 123, g_font1);
        if (g_render)
            g_render->SetShadowColour(0, 0, 0, 255);
        const ArgbColour labelColour = tutorial || hovered ? kYellow : kWhite;
        DrawText(labelColour, vocabulary.Entry(hovered ? kind.hoverLabel : kind.label), x + 10, Y + 34, g_font2);
        data.ApplyDefaultTextShadow();
        if (hovered && TakeClick()) {
            Story::Instance().SetFlag(kind.needFlag);
            data.NeedHintActive = true;
            data.ShowStraf = true;
            QueueHint(L"", Advice(), 3.0);
            data.HintTimer.Restart();
        }
    }
}

void MenuSubmenu::QueueSupplyHint()
{
    GameData& data = GameData::Instance();
    const Story& story = Story::Instance();
    const bool shortOfSomething = std::any_of(kSupplyOrder.begin(), kSupplyOrder.end(), [&](int kind) {
        const StockedKind& k = *Find(kind);
        // A kind without capacity is never short.
        return story.ExistWorkPlace(kind) > 0 && data.Reservoar[static_cast<std::size_t>(kind)] > 0
            && FillOf(data, kind).percent < kShortPercent && !story.FlagPresent(k.hereFlag);
    });
    if (!shortOfSomething)
        return;
    data.Toplivo = SaturatingAdd(data.Toplivo, 1);
    if (SupplyHintTimer.Elapsed() > kHintSeconds) {
        SupplyHintTimer.Restart();
        QueueHint(L"need", GuiVocabulary::Instance().Entry(kSupplyHintText), 4.0);
    }
}

void MenuSubmenu::QueueUpgradeHint()
{
    GameData& data = GameData::Instance();
    if (data.TimeLimit == 0 || data.TimeForLevel == 0 || data.Level <= 1)
        return;
    const long long percent = static_cast<long long>(data.CurrTime) * 100 / data.TimeForLevel;
    if (percent < kFirstUpgradeHintPercent || percent > kLastUpgradeHintPercent
        || UpgradeHintTimer.Elapsed() <= kHintSeconds)
        return;
    for (int place = 0; place < static_cast<int>(data.Places.size()); ++place) {
        for (int id = 0; id < kUpgradeIdsCounted; ++id) {
            if (data.PlaceHasUpgrade(place, id))
                return;
        }
    }
    UpgradeHintTimer.Restart();
    data.HintTimer.Restart();
    QueueHint(L"need_modi", GuiVocabulary::Instance().Entry(kUpgradeHintText), 3.0);
}

void MenuSubmenu::DrawResourceIcon(int kind, int x, int y)
{
    const StockedKind* k = Find(kind);
    if (!k)
        return;
    if (kind == 5)
        DrawHudSprite(Sprite(*k, false), x + 8, y);
    else
        DrawHudSprite(Sprite(*k, false), x, y + 2);
}

}  // namespace Scene
