// A picture file decoded ahead of its texture (iRender::DecodePicture), so that the slow part of loading a
// picture can run on another thread and the drawing thread only copies the pixels into a texture. The owner
// deletes it, on any thread.
#pragma once

#include "vantoru/export.h"

class VANTOR_API iPicture {
public:
    virtual ~iPicture() = default;
};
