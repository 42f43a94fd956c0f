/*
 * Runs the description dialog each frame: Update pauses the game, centres the panel and handles
 * its buttons, and a button that takes the click ends the frame before the text is drawn.
 * LoadDescription builds a path from the configured language, the chosen variant and a language
 * code, then reads the file's "description" entry into GameData. A missing file is logged and sets
 * GameData::FatalError. LoadTextures measures the panel and button sprites, which Update and
 * UpdateButtons use for layout.
 */
#include "scene/menu_file_dialog.h"

#include "app/engine_pointers.h"
#include "app/files/file_manager.h"
#include "app/files/property_file.h"
#include "app/log.h"
#include "app/settings/game_config.h"
#include "app/ui/game_fonts.h"
#include "model/game_data.h"
#include "scene/draw_functions.h"
#include "scene/language_icon_row.h"
#include "vantoru/render.h"

namespace Scene {

namespace {
constexpr int kTop = 75;
constexpr ArgbColour kOpaqueWhite = 0xFFFFFFFFu;
constexpr ArgbColour kYellow = 0xFFFFFF00u;
}  // namespace

MenuFileDialog::MenuFileDialog()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuFileDialog::LoadTextures()
{
    LoadImageSet(kMainSet, L"menu_filedialog");
    // These sizes place the panel in the centre and the buttons along its bottom edge.
    ImageSets[kMainSet].GetImageSize(L"menue_filedialog.png", Width, DialogHeight);
    ImageSets[kMainSet].GetImageSize(L"menue_button_kurz_off.png", ButtonWidth, ButtonHeight);
    LoadDescription(GameConfig::Instance().language);
}

void MenuFileDialog::FreeTextures() { ImageSets[kMainSet].Clear(); }

std::wstring MenuFileDialog::DescriptionPath(int mode, const std::wstring& code)
{
    // The folder is always the configured language's; only the file name follows the code.
    // Language "en", code "de" and mode 1 give "data/language/en/kelt/despeed.txt"; any other mode
    // gives "de_.txt".
    return L"data/language/" + GameConfig::Instance().language + L"/kelt/" + code
        + (mode == 1 ? L"speed.txt" : L"_.txt");
}

void MenuFileDialog::LoadDescription(std::wstring code)
{
    GameData& data = GameData::Instance();
    const std::wstring path = DescriptionPath(data.DescriptionMode, code);
    cFileManager& files = cFileManager::Instance();
    PropertyFile description;
    iFile* file = files.Open(path);
    // Load gives the file back to the file manager.
    if (!file || !description.Load(file)) {
        Log().Message(L"NOT FOUND -------->%ls", path.c_str());
        // DescriptionText keeps its old text when the read fails.
        data.FatalError = true;
        return;
    }
    data.DescriptionText = description.GetString(L"description");
}

void MenuFileDialog::DrawDescription()
{
    GameData& data = GameData::Instance();
    // The text is wrapped again every frame to the panel's width.
    data.TextWrap(false, data.DescriptionText, Width, g_font2);
    if (!g_render)
        return;
    g_render->SetColour(kYellow);
    // Both the reported count and the vector size bound the loop; lines start 65 pixels below the
    // panel top, 20 pixels apart.
    for (int i = 0; i < data.WrappedLineCount && i < static_cast<int>(data.WrappedLines.size()); ++i)
        DrawTextCentered(true, data.WrappedLines[static_cast<std::size_t>(i)], X, Y + 65 + 20 * i, Width, g_font2);
}

bool MenuFileDialog::UpdateButtons()
{
    GameData& data = GameData::Instance();
    // The button row sits 20 pixels above the panel's bottom.
    const int y = Y + DialogHeight - ButtonHeight - 20;
    const auto button = [&](int entry, int x) {
        return TextButton(true, g_font3, L"menue_button_kurz_off.png", L"menue_button_kurz_over.png",
            data.Vocabulary(entry), x, y, 155, 35, 255, 255, 255, 255, 255, 0);
    };
    // The right-hand button closes the dialog, and it is the only path here that lifts the pause.
    if (button(210, X + Width - 180)) {
        data.ShowStartMenu = true;
        data.ShowFileDialog = false;
        data.SetPause(false);
        return true;
    }
    if (button(44, X + 50)) {
        data.DescriptionMode = 1;
        LoadDescription(GameConfig::Instance().language);
        return true;
    }
    if (button(45, X + ButtonWidth + 60)) {
        data.DescriptionMode = 2;
        LoadDescription(GameConfig::Instance().language);
        return true;
    }
    return false;
}

void MenuFileDialog::UpdateLanguageRow()
{
    if (auto code = UpdateLanguageIconRow(*this, X + 40, Y + 20))
        LoadDescription(*code);
}

void MenuFileDialog::Update()
{
    GameData& data = GameData::Instance();
    if (data.LanguageSwitched) {
        data.LanguageSwitched = false;
        LoadDescription(GameConfig::Instance().language);
    }
    UpdateFade();
    // The pause is set again on every frame the dialog shows, so the game stays stopped until the
    // close button.
    data.SetPause(true);
    X = (GameConfig::Instance().GetWidth() - Width) / 2;
    Y = kTop;
    DrawSprite(L"menue_filedialog.png", X, Y);
    // After a click, the description and language row wait until the next frame.
    if (UpdateButtons())
        return;
    DrawDescription();
    if (g_render)
        g_render->SetColour(kOpaqueWhite);
    UpdateLanguageRow();
}

}  // namespace Scene
