// Picture files decoded on a worker thread, one after another in the order they were asked for, so that
// their textures can be made later on the game's thread at the cost of a copy: a few a frame
// (MakeTextures), or at once when one is needed (Texture), which decodes it there and then if the
// worker has not begun it. Everything but the decoding itself happens on the game's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/texture_ref.h"

class iPicture;
class iRender;

class PictureDecoder {
public:
    // One picture file on its way to a texture, shared by whatever waits for it.
    class Pending;

    // While one lives, pictures loaded through LoadPicture (picture_file.h) go to the decoder; otherwise
    // they are made into textures at once.
    class Ahead {
    public:
        Ahead() { ++s_ahead; }
        ~Ahead() { --s_ahead; }
        Ahead(const Ahead&) = delete;
        Ahead& operator=(const Ahead&) = delete;
    };
    static bool DecodingAhead() { return s_ahead > 0; }

    // The program's decoder. Its worker runs while pictures are queued and is ended with the decoder.
    static PictureDecoder& Instance();
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Reads the file's size at once and queues its pixels for decoding; the path names it in a warning.
    // Null when the bytes are no picture.
    std::shared_ptr<Pending> Decode(iRender& render, const void* data, std::size_t size, const std::wstring& path);
    // The picture's texture, made now if it was not yet; every call for the same picture shares it.
    TextureRef Texture(Pending& pending);
    // Makes the textures of up to `most` decoded pictures in the order asked, none before an older one the
    // worker has not finished, and forgets the pictures nobody waits for any more; how many textures it made.
    int MakeTextures(int most);
    // Pictures asked for whose texture is not made and that someone still waits for.
    int Waiting() const;
    // Those of them the worker has decoded.
    int Decoded() const;

private:
    enum class Stage { Queued, Decoding, Decoded, Made };
    // The worker's loop: decodes the queue's pictures until it is empty or the decoder stops.
    void Work();
    // Takes a picture that is still queued off the queue (its texture then decodes it), or waits for the
    // worker to end it.
    void Finish(Pending& pending);
    // Makes the texture of a picture the worker is not decoding, and lets the picture go.
    void Make(Pending& pending);
    Stage StageOf(const Pending& pending) const;

    static inline int s_ahead = 0;

    // Game thread: the pictures in the order asked, until made or nobody waits for them. It holds no texture,
    // so that none outlives the engine.
    std::vector<std::shared_ptr<Pending>> m_pending;
    mutable std::mutex m_mutex;  // guards the queue and the stages
    std::condition_variable m_decoded;
    std::deque<Pending*> m_queue;
    bool m_stopping = false;
    bool m_working = false;
    std::thread m_worker;
};

class PictureDecoder::Pending {
public:
    Pending(iRender& render, iPicture* picture, std::wstring path);
    ~Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

private:
    friend class PictureDecoder;
    iRender& m_render;
    iPicture* m_picture;  // until made
    std::wstring m_path;
    Stage m_stage = Stage::Queued;
    TextureRef m_texture;  // once made
};
