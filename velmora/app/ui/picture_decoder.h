// Picture files decoded on a worker thread, one after another in the order they were asked for, so that
// their textures can be made later on the game's thread at the cost of a copy: a few a frame
// (MakeTextures), or at once when one is needed (Texture), which decodes it there and then if the
// worker has not begun it. Everything but the decoding itself happens on the game's thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ui/texture_ref.h"

class iPicture;
class iRender;

class PictureDecoder {
public:
    // One picture file on its way to a texture, shared by whatever waits for it.
    class Pending;

    // The program's decoder. Its worker runs while pictures are queued and is ended with the decoder.
    static PictureDecoder& Instance();
    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues a copy of the file's bytes for decoding by the renderer; the path names it in a warning.
    std::shared_ptr<Pending> Decode(iRender& render, const void* data, std::size_t size, const std::wstring& path);
    // The picture's texture (null for a file that is no picture), made now if it was not yet; every
    // call for the same picture shares the one texture.
    TextureRef Texture(Pending& pending);
    // Makes the textures of up to `most` decoded pictures, oldest first, and forgets the pictures nobody
    // waits for any more; how many textures it made.
    int MakeTextures(int most);
    // Pictures asked for whose texture is not made and that someone still waits for.
    int Waiting() const;

private:
    enum class Stage { Queued, Decoding, Decoded, Made };
    // The worker's loop: decodes the queue's pictures until it is empty or the decoder stops.
    void Work();
    // Decodes a picture taken off the queue, the lock released meanwhile.
    void DecodeNow(Pending& pending, std::unique_lock<std::mutex>& lock);
    // Decodes a picture that is still queued on the calling thread, or waits for the worker to end it.
    void Finish(Pending& pending);
    // Makes the texture of a decoded picture and lets the picture go.
    void Make(Pending& pending);
    Stage StageOf(const Pending& pending) const;

    std::vector<std::shared_ptr<Pending>> m_pending;  // game thread: in the order asked, until made or dropped
    mutable std::mutex m_mutex;                       // guards the queue, each stage and each picture
    std::condition_variable m_changed;
    std::deque<Pending*> m_queue;
    bool m_stopping = false;
    bool m_working = false;
    std::thread m_worker;
};

class PictureDecoder::Pending {
public:
    Pending(iRender& render, std::vector<std::uint8_t> file, std::wstring path);
    ~Pending();
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

private:
    friend class PictureDecoder;
    iRender& m_render;
    std::vector<std::uint8_t> m_file;  // until decoded
    std::wstring m_path;
    Stage m_stage = Stage::Queued;
    iPicture* m_picture = nullptr;  // from decoded until made
    TextureRef m_texture;           // once made
};
