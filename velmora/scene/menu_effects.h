// The effects layer of the level screen: snow and rain, the script's animated effects, the level-end
// stars and the award burst.
#pragma once

#include <array>

#include "app/stopwatch.h"
#include "scene/menu_prototype.h"

namespace Scene {

class MenuEffects : public MenuPrototype {
public:
    static constexpr int kBurstStars = 12;

    MenuEffects();

    void LoadTextures() override;
    void FreeTextures() override;

    // Weather and running effects, drawn before the HUD.
    virtual void Update();
    // The effects of kind 9 (the bonus fly-in), drawn after the HUD.
    virtual void DrawTopEffects();
    // Whether a running effect has the kind.
    bool HasEffect(int kind) const;
    // Removes the first running effect with the kind, id and position.
    void RemoveEffect(int kind, int id, int x, int y);
    // One frame of the level-complete stars; sets GameData::StarsFinished once none is left.
    void DrawLevelStars();
    // Puts the award burst's twelve stars back in the middle.
    void ResetAwardBurst();
    // One frame of the award burst and its hold; clears GameData::AwardPending when it is over.
    void UpdateAwardBurst();

    std::array<double, 16> StarX {};
    std::array<double, 16> StarY {};
    std::array<double, 16> StarVX {};
    std::array<double, 16> StarVY {};
    int BurstSteps = 0;
    int AwardAlpha = 0;
    int StarFrame = 0;
    int BurstPhase = 0;
    cStopwatch BurstTimer;
    cStopwatch HoldTimer;

private:
    void DrawSnow();
    void MoveSnow();
    void DrawRain();
};

}  // namespace Scene
