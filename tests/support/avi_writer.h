// Writes short AVI files for the tests: a lossless video stream whose frames come from a callback,
// and a 16-bit PCM sine tone, both made with FFmpeg's own encoders. Or a bare MJPEG stream, whose
// container gives neither a frame count nor a duration (lossy: colours come back within a few steps).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

struct AviSpec {
    int width = 16;
    int height = 8;
    int framesPerSecond = 10;
    int frames = 10;
    // The colour (0xRRGGBB) of pixel (x, y) in frame f.
    std::function<std::uint32_t(int frame, int x, int y)> pixel;
    // No audio stream when 0.
    int audioRate = 0;
    int audioChannels = 1;
    double toneHertz = 440.0;
    double toneAmplitude = 0.5;  // of full scale
    bool rawMjpeg = false;       // a bare MJPEG stream instead of an AVI file; no audio
};

// The tone's sample n (per channel; every channel the same).
std::int16_t ToneSample(const AviSpec& spec, long long n);

// False when FFmpeg cannot write it.
bool WriteAvi(const std::string& path, const AviSpec& spec);

}  // namespace testsupport
