/*
 * Keeps the installed sound-effect player, falling back to a silent one whose Play returns -1 for
 * every sound.
 */
#include "app/audio/sound_effects.h"

namespace {
class SilentSoundEffects : public iSoundEffects {
public:
    int Play(float, float, int) override { return -1; }
};

SilentSoundEffects g_silent;
iSoundEffects* g_player = &g_silent;
}  // namespace

iSoundEffects& SoundEffects() { return *g_player; }

void SetSoundEffects(iSoundEffects* player) { g_player = player ? player : &g_silent; }
