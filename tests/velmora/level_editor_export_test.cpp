// The level editor's export: the three files' lines, when they are written, and the round trip: an
// exported station, loaded as a level script through the script host, builds the same station.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/settings/game_config.h"
#include "model/level_editor_export.h"
#include "plat/folders.h"
#include "plat/text.h"
#include "story_api_fixture.h"

namespace {

// A catalogue as a level script's on_init sets it up, run on a GameData directly or through Lua.
const char* const kCatalogue = R"(
  Story:AddPlace(1, "pump", 1, 100, 0)
  Story:AddPlace(1, "pump", 3, 100, 0)
  Story:AddPlace(5, "wash", 9, 300, 2)
  Story:AddFundament(1, "plot", 1)
  Story:AddFundament(1, "plot", 3)
  Story:AddBody(1, "grass")
  Story:AddBody(2, "road")
  Story:AddOver(100, "tree")
  Story:AddOver(182, "fire")
  Story:AddOver(185, "lamp")
  Story:CreateEffects(24, "flame", 8, 0, 0)
)";

// Fixture whose base supplies m_data, m_dir, m_story and the Lua runner; BuildStation fills a
// level as the editor would, and File reads an exported file back.
class LevelEditorExportTest : public StoryApiTest {
protected:
    // A station with every kind of object, built as the editor and the build panel build it.
    void BuildStation()
    {
        // Wrapping the catalogue in a function and calling it lets the same text serve as
        // on_init's body later; an empty result means the chunk ran without error.
        EXPECT_EQ(Lua(std::string("function catalogue()") + kCatalogue + "end catalogue()"), "");
        // Level 7 gives the files their "07" suffix.
        m_data.Level = 7;
        m_data.CreateFundament(1, 300, 200, 1, 1);
        m_data.CreateFundament(1, 600, 300, 3, -1);
        m_data.CreatePlace(1, 300, 200, 1, 100);
        m_data.CreatePlace(5, 500, 260, 9, 300);
        // Types 100, 182 and 185 are the catalogue's overlay ids; the export lists them under OVER
        // SCRIPT, while types 1 and 5 go under PLACE SCRIPT.
        m_data.CreatePlace(100, 120, 80, 0, 0);
        m_data.CreatePlace(182, 700, 400, 0, 0);
        m_data.CreatePlace(185, 40, 30, 0, 0);
        PlaceRecord& wash = m_data.Places[static_cast<std::size_t>(FindType(5))];
        // These offsets come out as SetObjectOffsets(5,9,7,-3) in the offsets file.
        wash.ObjectOffsetX = 7;
        wash.ObjectOffsetY = -3;
        wash.EditorMark = true;
        m_data.AddBodyTile(1, 0, 0);
        m_data.AddBodyTile(2, 64, 32);
        // Added at y 500 then y 20; the export writes them sorted by y, (60,20) first.
        m_data.AddSuperOverTile(100, 50, 500);
        m_data.AddSuperOverTile(100, 60, 20);
    }
    // Index of the first place of the type, or -1 if there is none.
    int FindType(int type) const
    {
        for (std::size_t i = 0; i < m_data.Places.size(); ++i)
            if (m_data.Places[i].Type == type)
                return static_cast<int>(i);
        return -1;
    }
    std::string File(const std::string& name) const
    {
        const auto bytes = plat::ReadWholeFile(m_dir / name);
        // A missing file yields "<missing>", so the comparison fails with a readable diff.
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
    }
};

TEST_F(LevelEditorExportTest, TheThreeFilesHoldTheStationLineByLine)
{
    BuildStation();
    // The editor folder has to exist; without it nothing is written.
    plat::CreateFolderTree(m_dir / "editor");
    m_data.EditorExportRequested = true;
    LevelEditorExport(m_data);
    EXPECT_FALSE(m_data.EditorExportRequested);

    // Places are kept sorted by y: lamp 30, tree 80, pump 200, wash 260, fire 400.
    EXPECT_EQ(File("editor/add_to_script_07.src"),
        "function AddFromEditor()\r\n"
        "---- LEVEL  7\r\n\r\n"
        "---- OVER SCRIPT -------\r\n"
        "Story:AddMyOver(185,40,30)\r\n"
        "Story:AddMyOver(100,120,80)\r\n"
        "Story:AddMyOver(182,700,400)\r\n"
        "---- END SCRIPT -------\r\n\r\n"
        "---- BODY SCRIPT -------\r\n"
        "Story:AddMyBody(1,0,0)\r\n"
        "Story:AddMyBody(2,64,32)\r\n"
        "---- END SCRIPT -------\r\n\r\n"
        "---- SUPER OVER SCRIPT -------\r\n"
        "Story:AddSuperOver(100,60,20)\r\n"
        "Story:AddSuperOver(100,50,500)\r\n"
        "---- END SCRIPT -------\r\n\r\n"
        "---- FUNDAMENT SCRIPT -------\r\n"
        "Story:CreateFundament(1,300,200,1,1)\r\n"
        "Story:CreateFundament(1,600,300,3,-1)\r\n"
        "---- END SCRIPT -------\r\n"
        "---- PLACE SCRIPT -------\r\n"
        "Story:CreatePlace(1,300,200,1,100)\r\n"
        "Story:CreatePlace(5,500,260,9,300)\r\n"
        "---- END SCRIPT -------\r\n"
        "end\r\n");
    // Only the wash, the one place given offsets, appears here.
    EXPECT_EQ(File("editor/change_it_in_global_script_for_level_07.src"),
        "---- PLACE OFFSETS -------\r\n"
        "Story:SetObjectOffsets(5,9,7,-3)\r\n"
        "---- END SCRIPT -------\r\n");
    // Type 182 is effect 24; type 185 has no effect and is left out.
    EXPECT_EQ(File("editor/00_effects_for_level_07.src"),
        "---- EFFECTS -------\r\n"
        "Story:CreateMyEffects(-1,24,1,0.075,700,400)\r\n"
        "---- END SCRIPT -------\r\n");
}

// Even an empty level keeps every header and end line; the level number in the header is not
// padded, while the file names use two digits.
TEST_F(LevelEditorExportTest, AnEmptyStationStillWritesEveryHeaderAndEnd)
{
    m_data.Level = 12;
    EXPECT_EQ(EditorAddToScriptText(m_data),
        "function AddFromEditor()\r\n---- LEVEL  12\r\n\r\n"
        "---- OVER SCRIPT -------\r\n---- END SCRIPT -------\r\n\r\n"
        "---- BODY SCRIPT -------\r\n---- END SCRIPT -------\r\n\r\n"
        "---- SUPER OVER SCRIPT -------\r\n---- END SCRIPT -------\r\n\r\n"
        "---- FUNDAMENT SCRIPT -------\r\n---- END SCRIPT -------\r\n"
        "---- PLACE SCRIPT -------\r\n---- END SCRIPT -------\r\nend\r\n");
    EXPECT_EQ(EditorObjectOffsetsText(m_data), "---- PLACE OFFSETS -------\r\n---- END SCRIPT -------\r\n");
    EXPECT_EQ(EditorEffectsText(m_data), "---- EFFECTS -------\r\n---- END SCRIPT -------\r\n");
}

TEST_F(LevelEditorExportTest, TheSettingsSaveWritesItOnlyWhenAskedFor)
{
    plat::CreateFolderTree(m_dir / "editor");
    plat::CreateFolderTree(m_dir / "home");
    // Settings go to a home folder inside the test's directory.
    m_data.HomeFolder = plat::Utf8ToWide(m_dir / "home");
    m_data.Level = 3;
    GameConfig config;
    EXPECT_TRUE(m_data.SaveSettings(config));
    // Without the request, saving the settings writes no export.
    EXPECT_FALSE(plat::FileExists(m_dir / "editor/add_to_script_03.src"));

    m_data.EditorExportRequested = true;
    EXPECT_TRUE(m_data.SaveSettings(config));
    EXPECT_FALSE(m_data.EditorExportRequested);
    for (const char* name : {"editor/add_to_script_03.src", "editor/change_it_in_global_script_for_level_03.src",
             "editor/00_effects_for_level_03.src"})
        EXPECT_TRUE(plat::FileExists(m_dir / name)) << name;
}

TEST_F(LevelEditorExportTest, WithoutAnEditorFolderNothingIsWrittenAndTheRequestEnds)
{
    m_data.EditorExportRequested = true;
    LevelEditorExport(m_data);
    EXPECT_FALSE(m_data.EditorExportRequested);
    EXPECT_FALSE(plat::IsFolder(m_dir / "editor"));
    // Three warnings, the same count as the export's files, and the request is still cleared.
    EXPECT_EQ(Logged(cLog::Level::Warning).size(), 3u);
}

// Each station list as comparable tuples, in a fixed order (places of equal y may swap between the
// over and the place sections).
auto Station(const GameData& data)
{
    // Places are sorted because places of equal y may come back in another order; the other lists
    // are compared in their own order.
    std::vector<std::tuple<int, int, int, int, int, int, int, std::string>> places;
    for (const PlaceRecord& p : data.Places)
        places.emplace_back(p.Type, p.X, p.Y, p.Direction, p.Value, p.ObjectOffsetX, p.ObjectOffsetY, p.Texture);
    std::sort(places.begin(), places.end());
    std::vector<std::tuple<int, int, int, int, int, std::string>> fundaments;
    for (const FundamentRecord& f : data.Fundaments)
        fundaments.emplace_back(f.Id, f.X, f.Y, f.Direction, f.Value, f.Texture);
    std::vector<std::tuple<int, int, int, std::string>> boden, overs;
    for (const TileRecord& t : data.Boden)
        boden.emplace_back(t.Id, t.X, t.Y, t.Name);
    for (const TileRecord& t : data.SuperOvers)
        overs.emplace_back(t.Id, t.X, t.Y, t.Name);
    std::vector<std::tuple<int, int, int>> effects;
    for (const MyEffectRecord& e : data.MyEffects)
        effects.emplace_back(e.Kind, e.X, e.Y);
    return std::make_tuple(places, fundaments, boden, overs, effects);
}

TEST_F(LevelEditorExportTest, AnExportedStationLoadedAsALevelScriptBuildsTheSameStation)
{
    BuildStation();
    // Started with the same arguments as the effects file's CreateMyEffects line, so both stations
    // hold the effect.
    m_data.StartEffect(-1, 24, 1, 0.075f, 700, 400);  // what the effects file starts
    const auto built = Station(m_data);
    // AddFromEditor is defined at top level; on_init sets up the catalogue and then the offsets,
    // which refer to its type 5; on_load builds the station and starts the effects.
    const std::string script = EditorAddToScriptText(m_data) + "function on_init()" + kCatalogue
        + EditorObjectOffsetsText(m_data) + "end\r\nfunction on_load()\r\n  AddFromEditor()\r\n"
        + EditorEffectsText(m_data) + "end\r\n";

    // A fresh level in the same game: the level state is cleared and the script builds the station.
    m_data.ClearPlaces();
    // Every level list is emptied, so the comparison can only pass if the script rebuilt them.
    m_data.PlaceTypes.clear();
    m_data.Fundaments.clear();
    m_data.FundamentTypes.clear();
    m_data.Boden.clear();
    m_data.BodyTextures.clear();
    m_data.SuperOvers.clear();
    m_data.OverTextures.clear();
    m_data.EffectTypes.clear();
    m_data.MyEffects.clear();
    m_data.Modus = 1;
    // Written where LevelScriptPath puts campaign 1's level 7, matching Modus 1 and Level 7.
    m_dir.Write(plat::WideToUtf8(Story::LevelScriptPath(1, 7)), script);
    // Errors logged earlier in the test are not counted.
    const std::size_t errorsBefore = Logged(cLog::Level::Error).size();
    m_story.StartLevelScript();
    m_story.CallOnLoad();
    EXPECT_EQ(Logged(cLog::Level::Error).size(), errorsBefore);
    for (const std::wstring& line : Messages())
        EXPECT_EQ(line.find(L"###error###"), std::wstring::npos) << plat::WideToUtf8(line);
    EXPECT_EQ(Station(m_data), built);
    // Exactly five places, so none was built twice from both the over and the place sections.
    EXPECT_EQ(m_data.Places.size(), 5u);
}

}  // namespace
