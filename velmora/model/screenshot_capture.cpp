// The screenshot keys' capture: the back buffer at the configured size, saved as a JPEG under
// "data/screenshots" with the running number.
#include "app/engine_pointers.h"
#include "app/log.h"
#include "app/settings/game_config.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/folders.h"
#include "plat/format.h"
#include "plat/paths.h"
#include "plat/text.h"
#include "vantoru/graphics.h"

namespace {
constexpr const char* kScreenshotFolder = "data/screenshots";
}  // namespace

void GameData::CaptureScreenshot() { CaptureScreenshot(g_graphics, GameConfig::Instance()); }

bool GameData::CaptureScreenshot(iGraphics* graphics, const GameConfig& config)
{
    if (!GameScreenshotRequested && !ScreenshotRequested)
        return false;
    ScreenshotRequested = false;
    const bool level = GameScreenshotRequested;
    const bool saved = SaveScreenshotAs(graphics, config, [&](int number) {
        return level ? LevelScreenshotName(config, number)
                     : plat::WFormat(L"data/screenshots/%ls_xxx_%d.jpg", config.language.c_str(), number);
    });
    GameScreenshotRequested = false;
    return saved;
}

std::wstring GameData::LevelScreenshotName(const GameConfig& config, int number) const
{
    return plat::WFormat(
        L"data/screenshots/%ls_%ls_level%d_%d.jpg", config.language.c_str(), CampaignName(Modus), Level, number);
}

bool GameData::SaveScreenshotAs(
    iGraphics* graphics, const GameConfig& config, const std::function<std::wstring(int)>& nameFor)
{
    const RECT area {0, 0, config.GetWidth(), config.GetHeight()};
    // The running number starts at 0 in every run: it moves past the files earlier runs left, so a
    // new screenshot never replaces one of them.
    ScreenshotNumber
        = plat::FirstFreeNumber(ScreenshotNumber, [&](int number) { return plat::WideToUtf8(nameFor(number)); });
    const std::wstring name = nameFor(ScreenshotNumber);

    // The folder is made when it is missing; a folder that cannot be made fails like any other write.
    plat::CreateFolderTree(kScreenshotFolder);
    const HRESULT hr
        = graphics ? graphics->SaveScreenshot(&area, &area, name.c_str(), D3DFMT_R8G8B8, ImageFile::Jpeg) : E_FAIL;
    const bool saved = hr >= 0;
    if (saved) {
        ScreenshotDelay = 0;
        ++ScreenshotNumber;
    } else {
        Log().Warning(L"CAPTURE ERROR hr = %d", static_cast<int>(hr));
    }
    return saved;
}
