// What a place or an upgrade costs: money and owned bonus items of kind 1 and 2. A bonus price of 0
// or below asks for no items.
#pragma once

namespace Scene {

struct BuildCost {
    int Money = 0;
    int Bonus1 = 0;
    int Bonus2 = 0;
};

// Every bonus price above 0 is covered by the owned items of its kind.
bool BonusesCovered(const BuildCost& cost);
// The money covers the price and the bonuses are covered.
bool CostCovered(const BuildCost& cost);
// Takes the money (kept within the int range) and the bonus items.
void PayCost(const BuildCost& cost);

}  // namespace Scene
