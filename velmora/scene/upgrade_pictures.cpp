/*
 * Maps an upgrade id to the file name of its picture; HelpUpgradePicture gives its own file names
 * for ids 11 and 12 and falls back to UpgradePicture for every other id.
 */
#include "scene/upgrade_pictures.h"

namespace Scene {

const wchar_t* UpgradePicture(int upgradeId)
{
    // Ids 2 to 6, 11 and any id outside 0 to 19 have no picture here and give null.
    switch (upgradeId) {
    case 0: return L"0Pump.png";
    case 1: return L"0Personal.png";
    case 7: return L"0control.png";
    case 8: return L"0wischer.png";
    case 9: return L"0tort.png";
    case 10: return L"0schlauch.png";
    case 12: return L"0carbon.png.png";
    case 13: return L"0lux.png.png";
    case 14: return L"0tires_spikes.png";
    case 15: return L"0tires_sport.png";
    case 16: return L"0repair.png";
    case 17: return L"0asfalt.png";
    case 18: return L"0reservoar.png";
    case 19: return L"0demolish.png";
    default: return nullptr;
    }
}

const wchar_t* HelpUpgradePicture(int upgradeId)
{
    // Id 11 gives the spiked-tire picture even though UpgradePicture has none for it.
    if (upgradeId == 11)
        return L"0tires_spikes.png";
    if (upgradeId == 12)
        return L"0carbon.png";
    return UpgradePicture(upgradeId);
}

}  // namespace Scene
