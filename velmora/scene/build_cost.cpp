/*
 * Checks and pays a BuildCost against the game's shared state: money comes from GameData and bonus
 * items of kinds 1 and 2 from Story. CostCovered adds the money test to BonusesCovered, and
 * PayCost does no check of its own.
 */
#include "scene/build_cost.h"

#include "model/game_data.h"
#include "model/saturating.h"
#include "model/story.h"

namespace Scene {

bool BonusesCovered(const BuildCost& cost)
{
    const Story& story = Story::Instance();
    return (cost.Bonus1 <= 0 || story.GetMyBonus(1) >= cost.Bonus1)
        && (cost.Bonus2 <= 0 || story.GetMyBonus(2) >= cost.Bonus2);
}

bool CostCovered(const BuildCost& cost) { return GameData::Instance().Money >= cost.Money && BonusesCovered(cost); }

void PayCost(const BuildCost& cost)
{
    GameData& data = GameData::Instance();
    // The subtraction is done in long long before it is saturated back to int, so a large price
    // cannot wrap; for example, 5 money less a price of 10 gives -5.
    data.Money = SaturateToInt(static_cast<long long>(data.Money) - cost.Money);
    Story& story = Story::Instance();
    if (cost.Bonus1 > 0)
        story.DeleteMyBonus(1, cost.Bonus1);
    if (cost.Bonus2 > 0)
        story.DeleteMyBonus(2, cost.Bonus2);
}

}  // namespace Scene
