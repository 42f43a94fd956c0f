/*
 * Draws the level screen's weather, the script's animated effects, the level-end stars and the
 * award burst, each frame, mostly on lists and timers held by the GameData singleton. Update draws
 * snow and rain and moves them on their own stopwatches. It then steps every effect record except
 * kind 9, which DrawTopEffects draws later. A record moves one frame each time its timer passes
 * its Scale, and it is erased after its last frame when Count is zero. ResetAwardBurst must run
 * before UpdateAwardBurst, which moves the twelve stars, then plays a sound, queues a speech,
 * holds and clears GameData::AwardPending.
 */
#include "scene/menu_effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/random.h"
#include "model/game_data.h"
#include "model/story.h"
#include "plat/format.h"
#include "scene/draw_functions.h"
#include "scene/hud_text.h"
#include "scene/menu_manager.h"
#include "scene/menu_start.h"

namespace Scene {

namespace {

// Update skips records of this kind, and DrawTopEffects draws only these, so they are drawn once
// per frame over the HUD.
constexpr int kFlyInKind = 9;
// The burst ends once BurstSteps passes this: 101 steps taken every 0.02 seconds or more, so it
// lasts at least about 2 seconds.
constexpr int kBurstLastStep = 100;
constexpr double kBurstInterval = 0.02;
constexpr double kHoldSeconds = 3.0;
constexpr int kAwardSound = 23;
// Start point of every burst star; its sprite is drawn 60x60 from this top-left corner.
constexpr double kBurstCentreX = 482.0;
constexpr double kBurstCentreY = 270.0;
// Per-step velocity is the direction divided by this: {150, -259.8} gives (3, -5.196), so over 101
// steps a star moves about 606 pixels.
constexpr double kBurstDivisor = 50.0;
// Twelve directions 30 degrees apart, 300 pixels long.
constexpr double kBurstDirections[MenuEffects::kBurstStars][2] = {{0, -300}, {150, -259.8}, {259.8, -150}, {300, 0},
    {259.8, 150}, {150, 259.8}, {0, 300}, {-150, 259.8}, {-259.8, 150}, {-300, 0}, {-259.8, -150}, {-150, -259.8}};

// Texture name plus a zero-padded frame and ".png": "boom" and frame 7 give "boom07.png". Frames
// of 100 or more print all their digits.
std::wstring FrameName(const std::string& texture, int frame)
{
    return plat::WFormat(L"%ls%02d.png", ToWideString(texture).c_str(), frame);
}

}  // namespace

MenuEffects::MenuEffects()
    : MenuPrototype(0, 0, 0, 0)
{
}

void MenuEffects::LoadTextures() { LoadImageSet(3, L"menu_effects"); }

void MenuEffects::FreeTextures() { ImageSets[3].Clear(); }

void MenuEffects::Update()
{
    // The fade advances before the early returns, so it keeps running while the briefing or pause
    // hides this layer.
    UpdateFade();
    GameData& data = GameData::Instance();
    // While the task briefing is modal, nothing of this layer is drawn or moved.
    if (data.ShowTask && data.BriefingModal == 1)
        return;
    if (data.IsPaused()) {
        // No step is made up after a pause.
        data.SnowTimer.Restart();
        data.RainTimer.Restart();
        return;
    }
    if (data.Snowing) {
        // Snow is drawn every frame but moved only when its timer passes SpeedSnow, so SpeedSnow
        // sets the step interval, not the frame rate.
        DrawSnow();
        if (data.SnowTimer.Elapsed() > data.SpeedSnow) {
            data.SnowTimer.Restart();
            MoveSnow();
        }
    }
    if (data.Raining) {
        DrawRain();
        if (data.RainTimer.Elapsed() > data.SpeedRain) {
            data.RainTimer.Restart();
            data.UpdateRain();
        }
    }
    // The index moves on by hand because an erase shifts the next record into slot i.
    for (std::size_t i = 0; i < data.MyEffects.size();) {
        MyEffectRecord& effect = data.MyEffects[i];
        if (effect.Kind == kFlyInKind) {
            ++i;
            continue;
        }
        // ValueA and ValueB offset the sprite up and left of the effect's X and Y.
        ImageSets[kMainSet].Draw(FrameName(effect.Texture, effect.Frame).c_str(), effect.X - effect.ValueA,
            effect.Y - effect.ValueB, 0, 0, 255, 255, 255, Alpha());
        // Scale is used as the seconds between frames.
        if (effect.Timer.Elapsed() > effect.Scale) {
            effect.Timer.Restart();
            // Frames here is the last frame shown: with Frames 3 the frames are 0, 1, 2, 3. A
            // nonzero Count keeps the effect looping; nothing here changes Count.
            if (++effect.Frame > effect.Frames) {
                effect.Frame = 0;
                if (effect.Count == 0) {
                    data.MyEffects.erase(data.MyEffects.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
            }
        }
        ++i;
    }
}

void MenuEffects::DrawTopEffects()
{
    UpdateFade();
    GameData& data = GameData::Instance();
    // Unlike Update, this wraps when Frame reaches Frames, so Frames 3 shows only 0, 1, 2. The
    // sprite takes its extension from the record and is drawn opaque, whatever the fade.
    for (std::size_t i = 0; i < data.MyEffects.size(); ++i) {
        MyEffectRecord& effect = data.MyEffects[i];
        if (effect.Kind != kFlyInKind)
            continue;
        const std::wstring name = plat::WFormat(
            L"%ls%02d.%ls", ToWideString(effect.Texture).c_str(), effect.Frame, ToWideString(effect.Extension).c_str());
        ImageSets[kMainSet].Draw(
            name.c_str(), effect.X - effect.ValueA, effect.Y - effect.ValueB, 0, 0, 255, 255, 255, 255);
        if (effect.Timer.Elapsed() > effect.Scale) {
            effect.Timer.Restart();
            if (++effect.Frame >= effect.Frames) {
                effect.Frame = 0;
                if (effect.Count == 0) {
                    data.MyEffects.erase(data.MyEffects.begin() + static_cast<std::ptrdiff_t>(i));
                    // Returning ends the pass, so fly-ins after the erased one are not drawn until
                    // the next frame.
                    return;
                }
            }
        }
    }
}

bool MenuEffects::HasEffect(int kind) const
{
    const auto& effects = GameData::Instance().MyEffects;
    return std::any_of(effects.begin(), effects.end(), [kind](const MyEffectRecord& e) { return e.Kind == kind; });
}

void MenuEffects::RemoveEffect(int kind, int id, int x, int y)
{
    auto& effects = GameData::Instance().MyEffects;
    // All four fields must match; only the first matching record goes, and nothing happens when
    // none matches.
    const auto found = std::find_if(effects.begin(), effects.end(),
        [&](const MyEffectRecord& e) { return e.Kind == kind && e.Id == id && e.X == x && e.Y == y; });
    if (found != effects.end())
        effects.erase(found);
}

void MenuEffects::DrawSnow()
{
    for (const SnowFlake& flake : GameData::Instance().SnowFlakes) {
        // The flake is a square whose side is its Speed, truncated.
        const int side = static_cast<int>(flake.Speed);
        ImageSets[kMainSet].DrawStretched(L"snow.png", flake.X, flake.Y, side, side, 255, 255, 255, Alpha());
    }
}

void MenuEffects::MoveSnow()
{
    cRandom& random = GameRandom();
    for (SnowFlake& flake : GameData::Instance().SnowFlakes) {
        // Drift moves the flake steadily; the next line adds a sideways sway of sin(Y * Frequency)
        // * Kind, truncated to whole pixels.
        flake.X += flake.Drift;
        flake.X = static_cast<int>(
            static_cast<float>(flake.X) + std::sin(static_cast<float>(flake.Y * flake.Frequency)) * flake.Kind);
        flake.StartX = flake.X;
        // StartY still holds last step's height, so a flake that passed 768 is drawn there once
        // more before it goes back to the top at a random x.
        if (flake.StartY > 768) {
            flake.X = 5 + random.Below(1015);
            flake.StartX = flake.X;
            flake.Y = 0;
            flake.StartY = 0;
        } else {
            flake.Y += flake.Size;
            flake.StartY = flake.Y;
        }
        // A flake past 1023 gets a new random x. Only an x of exactly 0 is wrapped to 1019.
        if (flake.X > 1023) {
            flake.X = 5 + random.Below(1018);
            flake.StartX = flake.X;
        } else if (flake.X == 0) {
            flake.X = 1019;
            flake.StartX = flake.X;
        }
    }
}

void MenuEffects::DrawRain()
{
    cRandom& random = GameRandom();
    // Each drop is one pixel wide with a random height on every draw, so the streaks change length
    // each frame.
    for (const RainDrop& drop : GameData::Instance().RainDrops)
        ImageSets[kMainSet].DrawStretched(L"rain2.png", drop.X, drop.Y, 1, 1 + random.Below(30), 255, 255, 255, 155);
}

void MenuEffects::DrawLevelStars()
{
    GameData& data = GameData::Instance();
    for (std::size_t i = 0; i < data.Stars.size();) {
        StarRecord& star = data.Stars[i];
        // StartDelay is measured on the shared StarTimer, so stars join one after another. A star
        // still waiting is neither drawn nor advanced.
        if (data.StarTimer.Elapsed() < star.StartDelay) {
            ++i;
            continue;
        }
        const std::wstring name = plat::WFormat(L"%ls%02d.png", star.Image.c_str(), star.Frame);
        ImageSets[kMainSet].Draw(name.c_str(), star.X, star.Y, 0, 0, 255, 255, 255, 155);
        if (star.Timer.Elapsed() > star.FrameInterval) {
            star.Timer.Restart();
            // A star is erased after its LastFrame has shown; the index stays so the next star is
            // not skipped.
            if (++star.Frame > star.LastFrame) {
                data.Stars.erase(data.Stars.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
    // Also set when the list was empty on entry.
    if (data.Stars.empty())
        data.StarsFinished = true;
}

void MenuEffects::ResetAwardBurst()
{
    for (int i = 0; i < kBurstStars; ++i) {
        const auto s = static_cast<std::size_t>(i);
        StarX[s] = kBurstCentreX;
        StarY[s] = kBurstCentreY;
        StarVX[s] = kBurstDirections[i][0] / kBurstDivisor;
        StarVY[s] = kBurstDirections[i][1] / kBurstDivisor;
    }
    // Zeroing BurstPhase makes UpdateAwardBurst start moving the stars again.
    BurstSteps = AwardAlpha = StarFrame = BurstPhase = 0;
    BurstTimer.Restart();
}

void MenuEffects::UpdateAwardBurst()
{
    UpdateFade();
    GameData& data = GameData::Instance();
    if (BurstPhase == 0) {
        if (BurstTimer.Elapsed() > kBurstInterval) {
            BurstTimer.Restart();
            for (std::size_t i = 0; i < kBurstStars; ++i) {
                StarX[i] += StarVX[i];
                StarY[i] += StarVY[i];
            }
            ++BurstSteps;
            // StarFrame cycles through 61 sprite frames, 0 to 60.
            StarFrame = StarFrame >= 60 ? 0 : StarFrame + 1;
            // The award fades in by 2 per step while the stars fade out at 255 - AwardAlpha: after
            // 101 steps AwardAlpha is 202, so the stars end at alpha 53.
            AwardAlpha = std::min(AwardAlpha + 2, 255);
            if (BurstSteps > kBurstLastStep) {
                Story::Instance().StartSound(kAwardSound);
                // Phase 1 stops drawing the stars, and AwardAlpha stops changing, so the award
                // image stays at that alpha.
                BurstPhase = 1;
                HoldTimer.Restart();
                SpeechRecord speech;
                speech.Key = L"award";
                speech.Text = Vocab(314);
                speech.Delay = 3.0;
                speech.Panel = L"award";
                data.QueueSpeech(speech);
            }
        }
        for (std::size_t i = 0; i < kBurstStars; ++i)
            ImageSets[kMainSet].DrawStretched(plat::WFormat(L"star0100%02d.png", StarFrame).c_str(),
                static_cast<int>(StarX[i]), static_cast<int>(StarY[i]), 60, 60, 255, 255, 255, 255 - AwardAlpha);
    }
    // After the 3-second hold AwardPending is cleared again on every later frame until the burst
    // is reset.
    if (BurstPhase == 1 && HoldTimer.Elapsed() > kHoldSeconds)
        data.AwardPending = false;
    // The won award fades in among the stars and stays through the hold.
    if (MenuStart* start = MenuManager::Instance().Start)
        start->DrawAwardImage(data.NewAward, AwardAlpha);
}

}  // namespace Scene
