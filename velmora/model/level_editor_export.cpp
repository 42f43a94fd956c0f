/*
 * Writes the station held in GameData as Lua calls on "Story" into three files under "editor".
 * Each text function builds its lines with Lines and Call, in sections each closed by kEndScript.
 * LevelEditorExport writes the three texts only while EditorExportRequested is set, and then
 * clears it, so each request exports once.
 */
#include "model/level_editor_export.h"

#include "app/log.h"
#include "model/game_data.h"
#include "plat/folders.h"
#include "plat/format.h"
#include "plat/paths.h"
#include "plat/text.h"

namespace {

constexpr int kFirstEffectPlaceType = 180;
constexpr int kLastEffectPlaceType = 184;
// Place type t becomes effect 22 + t − 180; for example, type 182 gives effect 24 and type 184
// gives 26.
constexpr int kFirstPlaceEffect = 22;  // the effect of place type 180; the next types take the next effects
constexpr const char* kEndScript = "---- END SCRIPT -------";

// Text lines ending CR LF; a blank line is a second line end.
class Lines {
public:
    Lines& Add(const std::string& line)
    {
        m_text += line;
        m_text += "\r\n";
        return *this;
    }
    Lines& Blank() { return Add(""); }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// For example, Call("AddMyBody", {3, 100, 200}) gives "Story:AddMyBody(3,100,200)"; an empty list
// gives "Story:AddMyBody()".
std::string Call(const char* method, std::initializer_list<int> arguments)
{
    std::string line = std::string("Story:") + method + "(";
    bool first = true;
    for (int value : arguments) {
        if (!first)
            line += ",";
        line += std::to_string(value);
        first = false;
    }
    return line + ")";
}

void Write(const std::string& name, const std::string& text)
{
    const std::string path = plat::ResolveForWrite(name);
    // The whole file is replaced; the warning names the relative name, not the resolved path.
    if (!plat::ReplaceFile(path, text.data(), text.size()))
        Log().Warning(L"level editor: cannot write %ls", plat::Utf8ToWide(name).c_str());
}

}  // namespace

std::string EditorAddToScriptText(const GameData& data)
{
    Lines out;
    out.Add("function AddFromEditor()");
    out.Add("---- LEVEL  " + std::to_string(data.Level)).Blank();
    out.Add("---- OVER SCRIPT -------");
    // Places are split by IsStationPlace: the others go here, the station places go into the place
    // section, so each place is written once.
    for (const PlaceRecord& place : data.Places)
        if (!place.IsStationPlace())
            out.Add(Call("AddMyOver", {place.Type, place.X, place.Y}));
    out.Add(kEndScript).Blank();
    out.Add("---- BODY SCRIPT -------");
    for (const TileRecord& tile : data.Boden)
        out.Add(Call("AddMyBody", {tile.Id, tile.X, tile.Y}));
    out.Add(kEndScript).Blank();
    out.Add("---- SUPER OVER SCRIPT -------");
    for (const TileRecord& over : data.SuperOvers)
        out.Add(Call("AddSuperOver", {over.Id, over.X, over.Y}));
    out.Add(kEndScript).Blank();
    out.Add("---- FUNDAMENT SCRIPT -------");
    for (const FundamentRecord& f : data.Fundaments)
        out.Add(Call("CreateFundament", {f.Id, f.X, f.Y, f.Direction, f.Value}));
    out.Add(kEndScript);
    out.Add("---- PLACE SCRIPT -------");
    for (const PlaceRecord& place : data.Places)
        if (place.IsStationPlace())
            out.Add(Call("CreatePlace", {place.Type, place.X, place.Y, place.Direction, place.Value}));
    out.Add(kEndScript);
    out.Add("end");
    return out.Text();
}

std::string EditorObjectOffsetsText(const GameData& data)
{
    Lines out;
    out.Add("---- PLACE OFFSETS -------");
    for (const PlaceRecord& place : data.Places)
        if (place.IsStationPlace() && place.EditorMark)
            out.Add(Call("SetObjectOffsets", {place.Type, place.Direction, place.ObjectOffsetX, place.ObjectOffsetY}));
    out.Add(kEndScript);
    return out.Text();
}

std::string EditorEffectsText(const GameData& data)
{
    Lines out;
    out.Add("---- EFFECTS -------");
    // Types from 185 on have no effect of their own and are left out.
    for (const PlaceRecord& place : data.Places)
        if (place.Type >= kFirstEffectPlaceType && place.Type <= kLastEffectPlaceType)
            out.Add(plat::Format("Story:CreateMyEffects(-1,%d,1,0.075,%d,%d)",
                kFirstPlaceEffect + place.Type - kFirstEffectPlaceType, place.X, place.Y));
    out.Add(kEndScript);
    return out.Text();
}

void LevelEditorExport(GameData& data)
{
    if (!data.EditorExportRequested)
        return;
    Write(plat::Format("editor/add_to_script_%02d.src", data.Level), EditorAddToScriptText(data));
    Write(plat::Format("editor/change_it_in_global_script_for_level_%02d.src", data.Level),
        EditorObjectOffsetsText(data));
    Write(plat::Format("editor/00_effects_for_level_%02d.src", data.Level), EditorEffectsText(data));
    // The flag is cleared even when a file failed, so a failed export is not repeated until it is
    // requested again.
    data.EditorExportRequested = false;
}
