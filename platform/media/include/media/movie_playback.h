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
    // window: the native window handle of a platform window. Null with the reason in error.
    static std::unique_ptr<MoviePlayback> Open(void* window, const std::string& path, MovieError* error);
    ~MoviePlayback();
    MoviePlayback(const MoviePlayback&) = delete;
    MoviePlayback& operator=(const MoviePlayback&) = delete;

    bool IsFullscreen() const;
    bool GoFullscreen();
    // Shows the first frame and holds the position.
    bool Pause();
    // Runs from the position held.
    bool Run();
    void Stop();
    // Shows the frame due now and keeps the sound fed; true once the end has been reached.
    bool Service();
    // Microseconds until the next frame is due (0 when it is due already).
    std::uint64_t MicrosToNextFrame() const;

private:
    struct State;
    explicit MoviePlayback(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace media
