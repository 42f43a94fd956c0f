// The message box with the talking face: it shows the first spoken hint of GameData::SpeechQueue on the
// panel its kind names ("help" the large tutorial panel, "award" and "unten" the small one), typed out
// beside the animated face, fades in and out through GameData::SpeechAlpha, and takes the hint off the
// queue when its delay has passed or a fade-out ends (the message of a failed save only when it has been
// shown for its delay).
#pragma once

#include <string>

#include "scene/menu_prototype.h"
#include "sonvexu/sound.h"

namespace Scene {

class MenuStraf : public MenuPrototype {
public:
    static constexpr int kFaceFrames = 24;

    MenuStraf();

    void LoadTextures() override;
    void FreeTextures() override;

    // The next message is typed from its first character (level start).
    void ResetTextReveal() { RevealCount = 0; }
    // One frame of the box; called while GameData::ShowStraf is set, visible or not.
    virtual void Update();
    // Plays a spoken sound file at the speech volume and lowers a playing music track (not while muted).
    void PlaySpeech(const std::string& path);

    int RevealCount = 0;  // characters of the current text shown
    int FaceFrame = 0;    // face animation frame 0..23
    int TalkPause = 0;    // 1 while the face rests
    cStopwatch TalkTimer;
    cStopwatch FrameTimer;
    cStopwatch TypeTimer;
    bool SpeechMissing = false;
    Sonvex::Ptr<Sonvex::Sound> Speech;

private:
    // Face animation: talks for 2.5 seconds, rests for 2.5 seconds.
    void AnimateFace();
};

}  // namespace Scene
