// A media file played in a window of its own: its video drawn to fill the window (keeping its
// shape), its sound on the default audio output, both paced by the process clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace media {

enum class MovieError {
    None,
    NoRenderer,    // nothing can draw into the window
    CannotRender,  // the file cannot be read or has nothing to play
    NoVideo,       // the file has sound but no picture
};

class MoviePlayback {
public:
    // window: the native window handle of a platform window. Null with the reason in error; a media
    // module that cannot be loaded (media_module.h) leaves the file unplayable.
    static std::unique_ptr<MoviePlayback> Open(void* window, const std::string& path, MovieError* error);
    virtual ~MoviePlayback() = default;
    MoviePlayback(const MoviePlayback&) = delete;
    MoviePlayback& operator=(const MoviePlayback&) = delete;

    virtual bool IsFullscreen() const = 0;
    virtual bool GoFullscreen() = 0;
    // Shows the first frame and holds the position.
    virtual bool Pause() = 0;
    // Runs from the position held.
    virtual bool Run() = 0;
    virtual void Stop() = 0;
    // Shows the frame due now and keeps the sound fed; true once the end has been reached.
    virtual bool Service() = 0;
    // Microseconds until the next frame is due (0 when it is due already).
    virtual std::uint64_t MicrosToNextFrame() const = 0;

protected:
    MoviePlayback() = default;
};

}  // namespace media
