// The 48 shipped level scripts (data/script/scene/{carrier,mission}/level_setup_NN.lua) run against
// the real Story and GameData from the repository's program folder, and what they set is checked
// against the shipped art and sound tables: every image name a level gives is in the atlas that
// draws it, times, prices and stock are set, queue slots, exits and lanes can be driven, goal bars
// and awards are in the vocabulary's range, and places stand on their plots. The handlers run once
// each so that a Lua error or an unknown sound id in them shows here rather than in play.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings/game_config.h"
#include "app/settings/language_codes.h"
#include "app/ui/page_descriptor.h"
#include "images/image_reader.h"
#include "level_script_fixture.h"

namespace {

using namespace levelscripts;
using LevelScriptsTest = LevelScriptTest;

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string AtlasFolder(const std::string& atlas) { return kRoot + "/data/gui/interface/menu/" + atlas + "/"; }

// The descriptor of a shipped atlas, read once.
const cPageDescriptor& Descriptor(const std::string& atlas)
{
    static std::map<std::string, cPageDescriptor> cache;
    auto [it, added] = cache.try_emplace(atlas);
    if (added) {
        const std::string bytes = ReadBytes(AtlasFolder(atlas) + "descriptor.xml");
        const std::wstring text = plat::Utf16LeToWide(bytes.data(), bytes.size());
        EXPECT_TRUE(it->second.LoadFromText(text.c_str(), static_cast<int>(text.size()))) << atlas;
    }
    return it->second;
}

// The index of a picture of a shipped atlas; -1 when it has none.
int ImageIndex(const std::string& atlas, const std::string& name)
{
    const cPageDescriptor& descriptor = Descriptor(atlas);
    const std::wstring wide = plat::Utf8ToWide(name);
    for (int i = 0; i < descriptor.GetImageCount(); ++i)
        if (wide == descriptor.GetImageName(i))
            return i;
    return -1;
}

// Image names and aliases of a shipped atlas.
const std::set<std::string>& Atlas(const std::string& atlas)
{
    static std::map<std::string, std::set<std::string>> cache;
    auto found = cache.find(atlas);
    if (found != cache.end())
        return found->second;
    const cPageDescriptor& descriptor = Descriptor(atlas);
    std::set<std::string> names;
    for (int i = 0; i < descriptor.GetImageCount(); ++i) {
        names.insert(plat::WideToUtf8(descriptor.GetImageName(i)));
        if (const wchar_t* alias = descriptor.GetImageAlias(i); alias && *alias)
            names.insert(plat::WideToUtf8(alias));
    }
    EXPECT_FALSE(names.empty()) << atlas;
    return cache[atlas] = names;
}

// Size of a picture of a shipped atlas; 0 x 0 when it has none.
std::pair<int, int> ImageSize(const std::string& atlas, const std::string& name)
{
    int width = 0, height = 0;
    if (!Descriptor(atlas).GetImageSize(ImageIndex(atlas, name), width, height))
        return {0, 0};
    return {width, height};
}

// Where a picture of a shipped atlas is opaque, in the picture's own frame (its part placed at its
// offset); empty when the atlas lacks the picture or its page does not decode.
struct Coverage {
    int width = 0, height = 0;
    std::vector<bool> opaque;

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && opaque[static_cast<size_t>(y * width + x)];
    }
};

const Coverage& CoverageOf(const std::string& atlas, const std::string& name)
{
    static std::map<std::pair<std::string, std::string>, Coverage> cache;
    static std::map<std::pair<std::string, int>, images::DecodedImage> pages;
    auto found = cache.find({atlas, name});
    if (found != cache.end())
        return found->second;
    Coverage& coverage = cache[{atlas, name}];
    const cPageDescriptor& descriptor = Descriptor(atlas);
    const int image = ImageIndex(atlas, name);
    int width = 0, height = 0, partX = 0, partY = 0, partWidth = 0, partHeight = 0, offsetX = 0, offsetY = 0;
    if (!descriptor.GetImageSize(image, width, height)
        || !descriptor.GetPartRect(image, 0, partX, partY, partWidth, partHeight)
        || !descriptor.GetPartOffset(image, 0, offsetX, offsetY))
        return coverage;
    const int pageIndex = descriptor.GetPartPage(image, 0);
    images::DecodedImage& page = pages[{atlas, pageIndex}];
    if (page.argb.empty()) {
        wchar_t pageName[64];
        if (!descriptor.GetPageFileName(pageIndex, pageName, 64))
            return coverage;
        const std::string bytes = ReadBytes(AtlasFolder(atlas) + plat::WideToUtf8(pageName));
        if (!images::DecodeImage(bytes.data(), bytes.size(), &page) || page.Compressed())
            return coverage;
    }
    const int pageWidth = static_cast<int>(page.info.Width), pageHeight = static_cast<int>(page.info.Height);
    if (partX + partWidth > pageWidth || partY + partHeight > pageHeight)
        return coverage;
    coverage.width = width;
    coverage.height = height;
    coverage.opaque.assign(static_cast<size_t>(width * height), false);
    for (int y = 0; y < partHeight; ++y)
        for (int x = 0; x < partWidth; ++x) {
            const std::uint32_t argb = page.argb[static_cast<size_t>((partY + y) * pageWidth + partX + x)];
            if ((argb >> 24) > 32 && x + offsetX < width && y + offsetY < height)
                coverage.opaque[static_cast<size_t>((y + offsetY) * width + x + offsetX)] = true;
        }
    return coverage;
}

// Pixels where both pictures are opaque, a drawn at (ax, ay) and b at (bx, by).
int OpaqueOverlap(const Coverage& a, int ax, int ay, const Coverage& b, int bx, int by)
{
    int count = 0;
    for (int y = std::max(ay, by); y < std::min(ay + a.height, by + b.height); ++y)
        for (int x = std::max(ax, bx); x < std::min(ax + a.width, bx + b.width); ++x)
            count += a.At(x - ax, y - ay) && b.At(x - bx, y - by);
    return count;
}

// The car offsets per direction that tools/art/world/PLACES.md gives the level scripts.
std::map<int, std::pair<int, int>> DocumentedCarOffsets()
{
    std::ifstream file(kRoot + "/tools/art/world/PLACES.md");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t from = text.find("Car offsets for");
    const size_t to = text.find("(dx is never 0)", from);
    std::map<int, std::pair<int, int>> offsets;
    if (from == std::string::npos || to == std::string::npos)
        return offsets;
    const std::string paragraph = text.substr(from, to - from);
    const size_t list = paragraph.rfind("plot: ");
    const std::string values = paragraph.substr(list == std::string::npos ? 0 : list);
    static const std::regex entry("([1379]): (-?\\d+), (-?\\d+)");
    for (auto it = std::sregex_iterator(values.begin(), values.end(), entry); it != std::sregex_iterator(); ++it)
        offsets[std::stoi((*it)[1])] = {std::stoi((*it)[2]), std::stoi((*it)[3])};
    return offsets;
}

std::set<int> SoundIds()
{
    std::ifstream file(kRoot + "/tools/sound/sound.csv");
    std::set<int> ids;
    std::string line;
    std::getline(file, line);  // header
    while (std::getline(file, line))
        if (!line.empty())
            ids.insert(std::stoi(line));
    return ids;
}

struct Theme {
    std::string station, trees, floor, floorVariant;
};

Theme ThemeOf(int level)
{
    if (level <= 6)
        return {"menu_over_snow", "menu_trees_winter", "menu_level_snow", "menu_level_snow_asfalt"};
    if (level <= 12)
        return {"menu_over_desert", "menu_trees_desert", "menu_level_desert", "menu_level_desert"};
    if (level <= 18)
        return {"menu_over_village", "menu_trees_sommer", "menu_level_village", "menu_level_village"};
    if (level <= 20)
        return {"menu_over_formula1922", "menu_trees_formula1920", "menu_level_formula1920", "menu_level_formula1920"};
    if (level <= 22)
        return {"menu_over_formula1922", "menu_trees_formula2122", "menu_level_formula2122", "menu_level_formula2122"};
    return {"menu_over_formula2324", "menu_trees_formula2324", "menu_level_formula2324", "menu_level_formula2324"};
}

// Build-panel pictures of the upgrade ids that have one.
const std::map<int, std::string> kUpgradePictures {{0, "0Pump.png"}, {1, "0Personal.png"}, {7, "0control.png"},
    {8, "0wischer.png"}, {9, "0tort.png"}, {10, "0schlauch.png"}, {11, "0tires_spikes.png"}, {12, "0carbon.png"},
    {13, "0lux.png.png"}, {14, "0tires_spikes.png"}, {15, "0tires_sport.png"}, {16, "0repair.png"}, {17, "0asfalt.png"},
    {18, "0reservoar.png"}, {19, "0demolish.png"}};

bool Serving(int type) { return (type >= 2 && type <= 14) || (type >= 25 && type <= 27); }

TEST_P(LevelScriptsTest, DeclaresTimesCarsCatalogueAndStock)
{
    Start();
    const Theme theme = ThemeOf(GetParam().level);
    EXPECT_GT(m_data.ProcessTimeInStation, 0.0);
    EXPECT_GT(m_data.ProcessTimeInStack, 0.0);
    EXPECT_GT(m_data.SpeedIcon, 0.0f);
    EXPECT_GT(m_data.SpeedAnimationProcess, 0.0);
    EXPECT_GT(m_data.SpeedToFromStation, 0.0);
    EXPECT_GT(m_data.TimeForLevel, 0);
    EXPECT_GE(m_data.AutobahnDelay, 1.0);
    EXPECT_GT(m_data.Money, 0);

    int ordinary = 0;
    for (const AutoType& car : m_data.AutoTypes) {
        for (const std::string& sprite : car.Sprites) {
            EXPECT_TRUE(Atlas("menu_transport").count(sprite + ".png")) << sprite;
            EXPECT_TRUE(Atlas("menu_transport_over").count(sprite + "_over.png")) << sprite;
        }
        if (car.SpecialPlaceType == 0) {
            ++ordinary;
            EXPECT_EQ(car.CarClass == 4, Race()) << car.Id;
        }
        if (car.SpecialPlaceType == 1) {
            EXPECT_EQ(car.Id, 24);
        }
    }
    EXPECT_GT(ordinary, 0);

    std::set<int> types;
    for (const PlaceType& entry : m_data.PlaceTypes) {
        types.insert(entry.Id);
        EXPECT_GT(entry.Price, 0) << entry.Texture;
        EXPECT_TRUE(Atlas(theme.station).count(entry.Texture + "_on.png")) << entry.Texture;
        EXPECT_TRUE(Atlas(theme.station).count(entry.Texture + "_over.png")) << entry.Texture;
        EXPECT_TRUE(Atlas("menu_build").count(entry.Texture + ".png")) << entry.Texture;
        EXPECT_TRUE(Atlas("menu_build").count(entry.BaseName + "_99.png")) << entry.BaseName;
        EXPECT_TRUE(Atlas("menu_build").count(entry.BaseName + "_99_bw.png")) << entry.BaseName;
        if (Serving(entry.Id)) {
            EXPECT_NE(entry.ServiceDX, 0) << entry.Texture;
        }
    }
    EXPECT_LE(m_data.NumberForBuildCount, 10);
    for (int i = 0; i < m_data.NumberForBuildCount; ++i) {
        EXPECT_TRUE(types.count(m_data.NumbersForBuild[i])) << m_data.NumbersForBuild[i];
    }

    std::map<int, int> perKind;
    for (const UpgradeRecord& upgrade : m_data.Upgrades) {
        EXPECT_TRUE(upgrade.UpgradeId >= 0 && upgrade.UpgradeId <= 20) << upgrade.UpgradeId;
        EXPECT_LE(++perKind[upgrade.PlaceType], 10) << upgrade.PlaceType;
        EXPECT_TRUE(types.count(upgrade.PlaceType)) << upgrade.PlaceType;
        if (upgrade.UpgradeId != 16) {  // the repair call is free
            EXPECT_GT(upgrade.Price + upgrade.BonusPrice1, 0) << upgrade.PlaceType << "/" << upgrade.UpgradeId;
        }
        if (kUpgradePictures.count(upgrade.UpgradeId)) {
            EXPECT_TRUE(Atlas("menu_build").count(kUpgradePictures.at(upgrade.UpgradeId))) << upgrade.UpgradeId;
        }
    }

    for (int type : types)
        if (type >= 2 && type <= 14) {
            EXPECT_GT(m_data.Reservoar[type], 0) << type;
            EXPECT_GT(m_data.Resource[type], 0) << type;
        }

    for (const BonusRecord& bonus : m_data.Bonuses) {
        EXPECT_TRUE(Atlas("menu_submenu").count(bonus.Texture + ".png")) << bonus.Texture;
    }
    std::set<int> effectKinds;
    for (const EffectType& effect : m_data.EffectTypes) {
        effectKinds.insert(effect.Kind);
        for (int frame = 0; frame <= effect.Frames; ++frame) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%02d.%s", effect.Texture.c_str(), frame, effect.Extension.c_str());
            EXPECT_TRUE(Atlas("menu_effects").count(name)) << name;
        }
    }
    EXPECT_TRUE(effectKinds.count(20));
    EXPECT_TRUE(effectKinds.count(9));
    EXPECT_TRUE(effectKinds.count(1));
}

TEST_P(LevelScriptsTest, DeclaresADrivableRoadQueueAndExits)
{
    Start();
    std::set<int> ids;
    for (const StackRecord& slot : m_data.Stacks) {
        EXPECT_TRUE(ids.insert(slot.Id).second) << "slot " << slot.Id << " twice";
        EXPECT_TRUE(slot.PathX1 != slot.X && slot.PathY1 != slot.Y) << "arrival of slot " << slot.Id;
        EXPECT_TRUE(slot.PathX1 != slot.PathX2 && slot.PathY1 != slot.PathY2) << "leaving of slot " << slot.Id;
    }
    EXPECT_TRUE(ids.count(1));

    ASSERT_LE(m_data.AutoBahn.size(), 10u);
    for (size_t i = 0; i < m_data.AutoBahn.size(); ++i) {
        const AutoBahnPoint& lane = m_data.AutoBahn[i];
        EXPECT_EQ(lane.Lane, static_cast<int>(i) + 1);
        EXPECT_TRUE(lane.X1 != lane.X2 && lane.Y1 != lane.Y2) << "lane " << lane.Lane;
        EXPECT_GT(lane.Speed, 0.0);
    }

    if (!Race()) {
        for (int exit : {0, 1}) {
            EXPECT_NE(m_data.OutPathX[exit][0], 0) << exit;
            EXPECT_TRUE(m_data.OutPathDirection[exit] == 1 || m_data.OutPathDirection[exit] == 9) << exit;
            const auto& xs = m_data.OutPathX[exit];
            const auto& ys = m_data.OutPathY[exit];
            EXPECT_LT(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end())) << exit;
            EXPECT_LT(*std::min_element(ys.begin(), ys.end()), *std::max_element(ys.begin(), ys.end())) << exit;
        }
    }

    int goals = 0;
    for (int slot = 0; slot < static_cast<int>(m_data.MessageStatus.size()); ++slot)
        if (m_data.MessageStatus[slot]) {
            ++goals;
            EXPECT_LE(slot, 60);
            EXPECT_GE(m_data.MessageTarget[slot], 1) << slot;
        }
    EXPECT_GT(goals, 0);
}

TEST_P(LevelScriptsTest, BuildsItsStationOnItsPlots)
{
    Start();
    const Theme theme = ThemeOf(GetParam().level);
    for (const FundamentType& plot : m_data.FundamentTypes)
        for (const char* prefix : {"", "2"})
            for (const char* suffix : {"_on.png", "_over.png"}) {
                EXPECT_TRUE(Atlas(theme.station).count(prefix + plot.Texture + suffix)) << prefix << plot.Texture;
            }
    for (const TextureEntry& tile : m_data.BodyTextures) {
        EXPECT_TRUE(Atlas(theme.floor).count(tile.Name + ".png")) << tile.Name;
        EXPECT_TRUE(Atlas(theme.floorVariant).count("2" + tile.Name + ".png")) << tile.Name;
    }
    for (const TextureEntry& object : m_data.OverTextures) {
        EXPECT_TRUE(Atlas(theme.trees).count(object.Name)) << object.Name;
        EXPECT_TRUE(Atlas(theme.trees).count(object.Name + ".png")) << object.Name;
    }

    ASSERT_FALSE(m_data.Places.empty());
    ASSERT_TRUE(PlaceOfType(1)) << "no office";
    for (const PlaceRecord& place : m_data.Places) {
        if (place.Type >= 100)
            continue;
        EXPECT_GT(place.Value, 0) << place.Type;
        EXPECT_LT(place.Y, 560) << place.Type;
        EXPECT_TRUE(std::any_of(m_data.Fundaments.begin(), m_data.Fundaments.end(),
            [&](const FundamentRecord& plot) {
                return plot.X == place.X && plot.Y == place.Y && plot.Direction == place.Direction
                    && plot.Value == place.Type;
            }))
            << "type " << place.Type << " at " << place.X << "," << place.Y << " is off its plot";
        if (Serving(place.Type)) {
            EXPECT_NE(place.ServiceDX, 0) << place.Type;
            EXPECT_GE(PlaceOfType(place.Type)->Personal, 1) << place.Type;
        }
    }
    for (const FundamentRecord& plot : m_data.Fundaments)
        if (plot.Value != -1) {
            EXPECT_TRUE(PlaceOfType(plot.Value)) << "plot taken by a missing " << plot.Value;
        }
    if (Race()) {
        EXPECT_TRUE(PlaceOfType(25)) << "no fuel pit";
    }
}

// The cars screen draws station cars over every place. A served car therefore stands on the near half
// of its own plot (a car on a neighbouring plot or behind its place is drawn over what stands in front
// of it), with the offsets the station art documents, and no starting station puts the office, the
// tallest building, in front of a served car.
TEST_P(LevelScriptsTest, ServedCarsStandOnTheNearHalfOfTheirPlotAndClearOfTheOffice)
{
    Start();
    constexpr int kCarSize = 140, kGroundX = 70, kGroundY = 88;  // car sprites, tools/art/world/CARS.md
    const std::map<int, std::pair<int, int>> documented = DocumentedCarOffsets();
    ASSERT_EQ(documented.size(), 4u) << "no car offsets in PLACES.md";
    for (const PlaceType& entry : m_data.PlaceTypes) {
        if (!Serving(entry.Id))
            continue;
        const std::string what = entry.Texture + " facing " + std::to_string(entry.Direction);
        ASSERT_TRUE(documented.count(entry.Direction)) << what;
        EXPECT_EQ(entry.ServiceDX, documented.at(entry.Direction).first) << what;
        EXPECT_EQ(entry.ServiceDY, documented.at(entry.Direction).second) << what;
        // The ground point relative to the 200x100 plot diamond: inside it and not above its centre.
        const double gx = entry.ServiceDX + kGroundX - 100.0;
        const double gy = entry.ServiceDY + kGroundY - 50.0;
        EXPECT_LE(std::abs(gx) / 100.0 + std::abs(gy) / 50.0, 1.0) << what << " leaves its plot";
        EXPECT_GE(gy, 0.0) << what << " stands behind its place";
    }

    const PlaceRecord* office = PlaceOfType(1);
    ASSERT_TRUE(office);
    const auto [width, height] = ImageSize(ThemeOf(GetParam().level).station, office->Texture + "_on.png");
    ASSERT_GT(width * height, 0) << office->Texture;
    const int left = office->X - office->ObjectOffsetX, top = office->Y - office->ObjectOffsetY;
    for (const PlaceRecord& place : m_data.Places) {
        if (!Serving(place.Type) || place.Y >= office->Y)
            continue;
        const int carX = place.X + place.ServiceDX, carY = place.Y + place.ServiceDY;
        const bool covers
            = carX < left + width && left < carX + kCarSize && carY < top + height && top < carY + kCarSize;
        EXPECT_FALSE(covers) << "a car at " << place.Texture << " (" << place.X << "," << place.Y
                             << ") is drawn over the office in front of it";
    }
}

// Waiting cars are drawn after the places too, so no car in any queue slot may cover any place the
// level can build on any plot: the opaque pixels of every ordinary car's sprite against those of
// every place kind in the plot's direction. Race queue cars are drawn 70 px up and left of their slot.
TEST_P(LevelScriptsTest, WaitingCarsCoverNoPlaceOnAnyPlot)
{
    Start();
    const std::string station = ThemeOf(GetParam().level).station;
    const int drawOffset = Race() ? 70 : 0;
    ASSERT_FALSE(m_data.Stacks.empty());
    int total = 0;
    for (const AutoType& car : m_data.AutoTypes) {
        if (car.SpecialPlaceType != 0)
            continue;
        for (const StackRecord& slot : m_data.Stacks) {
            const std::string sprite = m_data.GetAutoSprite(car.Id, slot.Direction) + ".png";
            const Coverage& carCoverage = CoverageOf("menu_transport", sprite);
            ASSERT_FALSE(carCoverage.opaque.empty()) << sprite;
            for (const FundamentRecord& plot : m_data.Fundaments)
                for (const PlaceType& kind : m_data.PlaceTypes) {
                    if (kind.Direction != plot.Direction)
                        continue;
                    const Coverage& placeCoverage = CoverageOf(station, kind.Texture + "_on.png");
                    ASSERT_FALSE(placeCoverage.opaque.empty()) << kind.Texture;
                    const int covered = OpaqueOverlap(carCoverage, slot.X - drawOffset, slot.Y - drawOffset,
                        placeCoverage, plot.X - kind.ObjectOffsetX, plot.Y - kind.ObjectOffsetY);
                    total += covered;
                    EXPECT_EQ(covered, 0) << sprite << " in slot " << slot.Id << " covers " << kind.Texture
                                          << " on the plot at " << plot.X << "," << plot.Y;
                }
        }
    }
    EXPECT_EQ(total, 0) << "pixels of places under waiting cars";
}

// Cars arrive with a first task a place serves; a service, a failure, a lost car, a build, a
// demolition, a stock hint, a race stop and the level end all run without error and play only
// sounds of the table.
TEST_P(LevelScriptsTest, HandlersRunAndPlayKnownSounds)
{
    Start();
    int arrived = 0;
    for (const StackRecord& slot : m_data.Stacks) {
        if (slot.AutoType < 0)
            continue;
        ++arrived;
        const int task = slot.Tasks[0];
        if (Race()) {
            EXPECT_TRUE(task == 6 || task == 11 || task == 5) << task;
        } else {
            EXPECT_TRUE(PlaceOfType(task) || task >= 58) << "no place for task " << task;
        }
    }
    EXPECT_GT(arrived, 0);

    for (const StackRecord& slot : m_data.Stacks) {
        if (slot.AutoType < 0 || Race())
            continue;
        const PlaceRecord* place = PlaceOfType(slot.Tasks[0]);
        if (!place)
            continue;
        m_data.WorkingAuto = slot.AutoType;
        m_data.WorkingPlace = place->Type;
        m_data.CurrentTask = slot.Tasks[0];
        m_data.EventX = place->X + place->ServiceDX + 20;
        m_data.EventY = place->Y + place->ServiceDY - 40;
        EXPECT_TRUE(m_story.CallScriptFunction("ok_work"));
    }
    // A result effect over a car must run once (count 0), or the car waits for it forever.
    for (const MyEffectRecord& effect : m_data.MyEffects) {
        if (effect.Id == 1) {
            EXPECT_EQ(effect.Count, 0) << effect.Texture;
        }
    }
    if (!Race()) {
        EXPECT_FALSE(m_data.MyEffects.empty()) << "no result effect";
    }
    if (Race()) {
        m_data.CurrentTask = 6;
        m_data.CurrentPoints = 10;
        EXPECT_TRUE(m_story.CallScriptFunction("ok_formula"));
        EXPECT_TRUE(m_story.CallScriptFunction("formula_points"));
    }
    m_data.WorkingPlace = 0;
    for (const char* handler : {"bad_work", "on_skip_auto", "ok_build", "ok_demolish", "on_leave"}) {
        EXPECT_TRUE(m_story.CallScriptFunction(handler)) << handler;
    }
    m_story.SetFlag("need benzin");
    EXPECT_TRUE(m_story.CallScriptFunction("on_story_flag"));
    m_data.Brutal = true;
    EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_TRUE(m_data.LevelState);
    ExpectNoScriptErrors();

    const std::set<int> known = SoundIds();
    EXPECT_FALSE(m_sounds.played.empty());
    for (int id : m_sounds.played) {
        EXPECT_TRUE(known.count(id)) << "sound " << id;
    }
}

// A task bar whose goal is met stops counting: its count stays at the target, so the bar never reads
// "11 / 10" after the goal.
TEST_P(LevelScriptsTest, AMetGoalStopsCounting)
{
    Start();
    std::vector<int> goals;
    for (int slot = 0; slot < m_data.MessageCount; ++slot)
        if (m_data.MessageStatus[slot] && m_data.MessageTarget[slot] > 0) {
            goals.push_back(slot);
            m_data.MessageReal[slot] = m_data.MessageTarget[slot];
        }
    ASSERT_FALSE(goals.empty());
    for (const StackRecord& slot : m_data.Stacks) {
        const PlaceRecord* place = slot.AutoType < 0 || Race() ? nullptr : PlaceOfType(slot.Tasks[0]);
        if (!place)
            continue;
        m_data.WorkingAuto = slot.AutoType;
        m_data.WorkingPlace = place->Type;
        m_data.CurrentTask = slot.Tasks[0];
        EXPECT_TRUE(m_story.CallScriptFunction("ok_work"));
    }
    if (Race()) {
        m_data.CurrentTask = 6;
        m_data.CurrentPoints = 10;
        for (int stop = 0; stop < 5; ++stop)
            EXPECT_TRUE(m_story.CallScriptFunction("formula_points"));
    }
    EXPECT_TRUE(m_story.CallScriptFunction("ok_build"));
    for (int slot : goals)
        EXPECT_EQ(m_data.MessageReal[slot], m_data.MessageTarget[slot]) << "task bar " << slot;
    ExpectNoScriptErrors();
}

// Cars that drive away lose a level only where a bar counts them (slot 26) up to its target, the limit:
// one car short of it the level goes on, at it the level is lost and the script names the cause for the
// failure panel. The level's text says the limit in every language.
TEST_P(LevelScriptsTest, LostCarsCountOnTheirBarUpToTheLimitThatLosesTheLevel)
{
    constexpr int kLostBar = 26;
    Start();
    const bool shown = m_data.MessageStatus[kLostBar];
    // A level without the bar must survive any number of cars driving away.
    const int limit = shown ? m_data.MessageTarget[kLostBar] : 40;
    ASSERT_GT(limit, 1);
    for (int car = 1; car < limit; ++car)
        ASSERT_TRUE(m_story.CallScriptFunction("on_skip_auto"));
    ASSERT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_FALSE(m_data.LevelState) << "lost with " << limit - 1 << " cars gone";
    ASSERT_TRUE(m_story.CallScriptFunction("on_skip_auto"));
    ASSERT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_EQ(m_data.LevelState, shown) << limit << " cars gone";
    EXPECT_EQ(m_story.FlagPresent("bad condition"), shown);
    EXPECT_EQ(m_story.FlagPresent("cars lost"), shown);
    ExpectNoScriptErrors();
    if (!shown)
        return;
    EXPECT_EQ(m_data.MessageReal[kLostBar], limit);
    const std::wstring language = GameConfig::Instance().language;
    for (std::wstring_view code : kLanguageCodes) {
        GameConfig::Instance().language = code;
        m_data.LoadLevelText();
        EXPECT_NE(m_data.LevelText.find(std::to_wstring(limit)), std::wstring::npos)
            << plat::WideToUtf8(std::wstring(code)) << ": " << plat::WideToUtf8(m_data.LevelText);
    }
    GameConfig::Instance().language = language;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelScriptsTest, ::testing::ValuesIn(AllLevels()),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

// A carrier level that continues the last level's station knows every kind that level could build,
// so the places of the saved station find their pictures and car spots in the catalogue.
class CarriedLevelTest : public LevelScriptsTest { };

TEST_P(CarriedLevelTest, ContinuesTheLastLevelsKinds)
{
    const Level level = GetParam();
    std::set<int> previous;
    m_data.Level = level.level - 1;
    m_story.StartLevelScript();
    for (const PlaceType& entry : m_data.PlaceTypes)
        previous.insert(entry.Id);
    // What a level start empties.
    m_data.PlaceTypes.clear();
    m_data.Upgrades.clear();
    m_data.NumberForBuildCount = 0;
    m_data.AutoTypes.clear();
    m_data.Stacks.clear();
    m_data.AutoBahn.clear();
    m_data.Transport.clear();
    m_data.Level = level.level;
    m_story.StartLevelScript();
    std::set<int> current;
    for (const PlaceType& entry : m_data.PlaceTypes)
        current.insert(entry.Id);
    for (int type : previous)
        EXPECT_TRUE(current.count(type)) << "kind " << type << " of level " << level.level - 1;
    ExpectNoScriptErrors();
}

std::vector<Level> CarriedLevels()
{
    std::vector<Level> levels;
    for (const Level& level : AllLevels())
        if (!BuildsStation(level))
            levels.push_back(level);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Shipped, CarriedLevelTest, ::testing::ValuesIn(CarriedLevels()),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

// Carrier level 1's tutorial runs through the station: a place on the tutorial plot whose first
// upgrade row demolishes it, a petrol pump near the pointer, and a bonus for building.
class TutorialScriptTest : public LevelScriptsTest { };

TEST_P(TutorialScriptTest, OffersWhatTheTutorialPointsAt)
{
    Start();
    const PlaceRecord* tutorial = nullptr;
    for (const PlaceRecord& place : m_data.Places)
        if (place.Type < 100 && (place.X == 268 || place.Y == 492))
            tutorial = &place;
    ASSERT_TRUE(tutorial);
    const auto firstRow = std::find_if(m_data.Upgrades.begin(), m_data.Upgrades.end(),
        [&](const UpgradeRecord& u) { return u.PlaceType == tutorial->Type; });
    ASSERT_NE(firstRow, m_data.Upgrades.end());
    EXPECT_EQ(firstRow->UpgradeId, 19);
    EXPECT_LT(firstRow->Price, m_data.Money);
    bool rebuildable = false;
    for (int i = 0; i < m_data.NumberForBuildCount; ++i)
        rebuildable = rebuildable || m_data.NumbersForBuild[i] == tutorial->Type;
    EXPECT_TRUE(rebuildable);

    const PlaceRecord* petrol = PlaceOfType(6);
    ASSERT_TRUE(petrol);
    EXPECT_LT(std::abs(petrol->X - 280) + std::abs(petrol->Y - 310), 60);

    // The goal reached in the middle of the tutorial: the level waits for its last steps.
    m_data.MessageReal[0] = m_data.MessageTarget[0];
    m_story.SetFlag("help5");
    EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_FALSE(m_data.LevelState);
    m_story.RemoveFlag("help5");
    EXPECT_TRUE(m_story.CallScriptFunction("on_level_finish"));
    EXPECT_TRUE(m_data.LevelState);

    const size_t before = m_data.MyBonuses.size();
    EXPECT_TRUE(m_story.CallScriptFunction("ok_build"));
    EXPECT_GT(m_data.MyBonuses.size(), before);
    ExpectNoScriptErrors();
}

INSTANTIATE_TEST_SUITE_P(Carrier1, TutorialScriptTest, ::testing::Values(Level {1, 1}),
    [](const ::testing::TestParamInfo<Level>& info) { return Name(info.param); });

}  // namespace
