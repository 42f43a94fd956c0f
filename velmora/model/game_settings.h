// What GameData needs of the settings object: the reader that writes the settings into it while it
// is built, and the "mute" setting. Handing the reader the object under construction keeps the two
// singletons from re-entering each other during start-up.
#pragma once

class GameData;

class iGameSettings {
public:
    virtual ~iGameSettings() = default;

    // Writes the settings and the player profiles into a GameData under construction. It must use the
    // object it is given and never call GameData::Instance, which is still being built.
    virtual void ReadInto(GameData& data) = 0;
    // The "mute" setting.
    virtual bool Mute() const = 0;
};
