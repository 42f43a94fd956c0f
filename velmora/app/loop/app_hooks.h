// What the window procedure and the run loop need from the game (music, sound voices, the
// game state's requests, the graphics device). The game application fills these in; the
// defaults let the framework run on its own.
#pragma once

class iAppHooks {
public:
    virtual ~iAppHooks() = default;

    // The minimise request kept by the game state; true once, and cleared by the call.
    virtual bool TakeMinimiseRequest() { return false; }
    // Stops the music player's music, pauses all sound voices and stops the level's music track.
    virtual void PauseAudio() { }
    // Plays the level's music track again, if there is one.
    virtual void ResumeMusic() { }
    // The player's window offset, clamped by CenterWindow and reset when the window is restored.
    virtual void GetWindowOffset(int& x, int& y)
    {
        x = 0;
        y = 0;
    }
    virtual void SetWindowOffset(int, int) { }
    // False while the graphics device is lost (frames are then skipped).
    virtual bool DeviceUsable() { return true; }
    // The game state's fatal-error flag.
    virtual bool FatalError() { return false; }
};
