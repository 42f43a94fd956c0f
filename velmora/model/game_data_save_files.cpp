#include <string>

#include "app/files/saved_file.h"
#include "model/game_data.h"
#include "model/game_ids.h"
#include "plat/folders.h"
#include "plat/format.h"
#include "plat/paths.h"
#include "plat/text.h"

std::wstring GameData::CampaignSavePath(const std::wstring& name) const
{
    // Without a per-user folder there is no save folder: the name alone would point at the root of
    // the file system.
    if (HomeFolder.empty())
        return {};
    return HomeFolder + L"\\save\\" + CampaignName(Modus) + L"\\" + name;
}

bool GameData::WriteUtf16File(const std::wstring& path, const std::wstring& text, int* error)
{
    if (error)
        *error = 0;
    if (path.empty())
        return false;
    const std::string target = plat::WideToUtf8(plat::NormalizeSeparators(path));
    // The per-user folder makes the save folders at start; a folder removed since is made again.
    plat::CreateFolderTree(plat::ParentPath(target));
    return SaveWholeFile(plat::ResolveForWrite(target), plat::WideToUtf16Le(text, false), error);
}

bool GameData::SaveCampaignFile(const std::wstring& name, const std::wstring& text)
{
    const std::wstring path = CampaignSavePath(name);
    int error = 0;
    if (WriteUtf16File(path, text, &error))
        return true;
    if (!path.empty())
        ReportFailedSave(error);
    return false;
}
