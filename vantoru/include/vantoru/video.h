// A video file played into a texture. Made by iRender::OpenVideo and owned by the caller, who deletes
// it. The newest frame due at the playing position reaches the texture when GetFrame is called.
#pragma once

#include "vantoru/export.h"

class iTexture;

class VANTOR_API iVideo {
public:
    // Deletes the texture and closes the file.
    virtual ~iVideo() = default;
    // Copies the frame due now into the texture (when it is new) and returns the texture.
    virtual iTexture* GetFrame() = 0;
    virtual bool Play() = 0;
    // False once stopped, paused or at the end.
    virtual bool IsPlaying() = 0;
    // Stops and keeps the position.
    virtual bool Stop() = 0;
    virtual bool Pause() = 0;
    virtual bool SetPosition(unsigned milliseconds) = 0;
    virtual int GetPosition() = 0;
    virtual int GetDuration() = 0;
};
