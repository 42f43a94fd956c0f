// A picture file read ahead of its texture (iRender::ReadPicture): its size is known at once, and the slow
// part, decoding its pixels, may run on another thread, so that the drawing thread only copies them into a
// texture. The owner deletes it, on any thread.
#pragma once

#include "vantoru/export.h"

class VANTOR_API iPicture {
public:
    virtual ~iPicture() = default;
    // Decodes the pixels, once; any thread may call it, but one at a time. False when they cannot be
    // decoded (its texture is then empty). Making the texture decodes a picture that was not.
    virtual bool Decode() = 0;
};
