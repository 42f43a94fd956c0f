// An upgrade definition: six ints in the order of the script's AddUpgrade arguments.
#pragma once

struct UpgradeRecord {
    int PlaceType = 0;    // place type the upgrade belongs to
    int Level = 0;        // shown by the upgrade panel
    int UpgradeId = 0;    // installed ids go into PlaceRecord::Upgrades
    int Price = 0;        // money price
    int BonusPrice1 = 0;  // bonus items of kind 1 / kind 2 it costs
    int BonusPrice2 = 0;
};
