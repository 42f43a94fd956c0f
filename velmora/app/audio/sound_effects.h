// What the game needs of the sound-effect player: start a sound by its id. The sound manager implements
// it and installs itself; until then a silent player is in place, so game logic never needs a device.
#pragma once

class iSoundEffects {
public:
    virtual ~iSoundEffects() = default;
    // Starts the sound with that id at (x, y); (0, 0) is not positional. Returns the channel, -1 for none.
    virtual int Play(float x, float y, int id) = 0;
    // Silences every voice while the sounds' channels go on (the window lost the focus).
    virtual void PauseVoices() { }
};

// The installed player; a silent one when none is installed.
iSoundEffects& SoundEffects();
// Installs a player (null restores the silent one). The caller keeps it alive while it is installed.
void SetSoundEffects(iSoundEffects* player);
