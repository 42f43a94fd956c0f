// The level editor's export: the station as built, written as three Lua fragments under "editor"
// that rebuild it when pasted into the level scripts.
#pragma once

#include <string>

class GameData;

// Writes the three files when GameData::EditorExportRequested is set, and clears it. A file that
// cannot be written is logged and skipped; the others are still written. Paths are relative to the
// current folder (the program folder).
void LevelEditorExport(GameData& data);

// The texts of the three files, lines ending CR LF.
std::string EditorAddToScriptText(const GameData& data);
std::string EditorObjectOffsetsText(const GameData& data);
std::string EditorEffectsText(const GameData& data);
