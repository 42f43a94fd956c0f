// What the media module hands to the media services: a factory per kind of media object. The module exports
// one C function of this name that returns them; both sides are built together, so C++ types cross.
#pragma once

#include <memory>
#include <string>

#include "media/audio_decoder.h"
#include "media/movie_playback.h"
#include "media/video_decoder.h"

namespace media {

struct ModuleEntry {
    std::unique_ptr<AudioDecoder> (*openAudio)(const std::string& path);
    std::unique_ptr<VideoDecoder> (*openVideo)(const std::string& path);
    std::unique_ptr<MoviePlayback> (*openMovie)(void* window, const std::string& path, MovieError* error);
};

inline constexpr const char* ModuleEntryName = "plat_media_module_entry";

// The module's factories, one in each of its sources.
std::unique_ptr<AudioDecoder> OpenFfmpegAudio(const std::string& path);
std::unique_ptr<VideoDecoder> OpenFfmpegVideo(const std::string& path);
std::unique_ptr<MoviePlayback> OpenFfmpegMovie(void* window, const std::string& path, MovieError* error);

}  // namespace media
