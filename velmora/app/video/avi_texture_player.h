// Plays the video stream of an AVI file into an engine texture frame by frame, with the file's
// sound on the game's audio device. Players of the same file share one decoded stream.
#pragma once

#include <string>

#include "app/texture_ref.h"
#include "sonvexu/ref_counted.h"
#include "sonvexu/sound.h"

class iTexture;

class AviTexturePlayer {
public:
    AviTexturePlayer() = default;
    ~AviTexturePlayer() { Close(); }
    AviTexturePlayer(const AviTexturePlayer&) = delete;
    AviTexturePlayer& operator=(const AviTexturePlayer&) = delete;

    // Opens the video (and its sound, when it has one and a device is open) at the first frame of
    // the direction; false, with the player closed, when there is no video or no texture.
    bool Open(const std::wstring& file);
    // Moves on by the seconds: one frame once a frame's time has passed, or (time-synchronised) to
    // the frame of the time played, at most 7 frames a call. At the last frame of the direction it
    // wraps to the first (loop) or stops the sound and returns false.
    bool Update(float seconds, bool timeSynchronised, bool loop);
    bool Seek(int frame);
    // Frames per second above 0.
    bool SetFrameRate(float framesPerSecond);
    void SetDirection(bool forward);
    // -1 when nothing is open.
    int GetFrameCount() const;
    int GetCurrentFrame() const { return m_frame; }
    iTexture* GetTexture() const { return m_texture.Get(); }
    const Sonvex::Ptr<Sonvex::Sound>& GetSound() const { return m_sound; }
    void Close();

    // Files with an open shared stream (for tests).
    static int OpenStreamCount();
    // One file's decoded video, shared by the players that have it open.
    struct SharedStream;

private:
    bool OpenStream();
    void DecodeFrame();
    int FirstFrame() const { return m_direction > 0 ? 0 : GetFrameCount() - 1; }

    Sonvex::Ptr<Sonvex::Sound> m_sound;
    std::string m_path;  // lower case, '/' separators: the shared stream's key
    SharedStream* m_stream = nullptr;
    TextureRef m_texture;
    int m_frame = 0;
    int m_direction = 1;
    int m_lastFrame = 0;
    float m_framesPerSecond = 0.0f;
    float m_secondsPerFrame = 0.0f;
    float m_accumulated = 0.0f;
    bool m_soundStarted = false;
};
