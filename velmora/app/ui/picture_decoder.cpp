#include "app/ui/picture_decoder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "app/ui/picture_file.h"
#include "vantoru/picture.h"
#include "vantoru/render.h"

PictureDecoder::Pending::Pending(iRender& render, iPicture* picture, std::wstring path)
    : m_render(render)
    , m_picture(picture)
    , m_path(std::move(path))
{
}

PictureDecoder::Pending::~Pending() { delete m_picture; }

PictureDecoder& PictureDecoder::Instance()
{
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    if (m_worker.joinable())
        m_worker.join();
}

std::shared_ptr<PictureDecoder::Pending> PictureDecoder::Decode(
    iRender& render, const void* data, std::size_t size, const std::wstring& path)
{
    iPicture* picture = render.ReadPicture(data, static_cast<unsigned>(size));
    if (!picture)
        return nullptr;
    auto pending = std::make_shared<Pending>(render, picture, path);
    m_pending.push_back(pending);
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(pending.get());
        start = !m_working && !m_stopping;
        m_working = m_working || start;
    }
    if (start) {
        // A worker that ran out of pictures has ended or is about to.
        if (m_worker.joinable())
            m_worker.join();
        try {
            m_worker = std::thread(&PictureDecoder::Work, this);
        } catch (const std::system_error&) {
            // No thread to be had: each picture is decoded when its texture is made.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_working = false;
        }
    }
    return pending;
}

void PictureDecoder::Work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping && !m_queue.empty()) {
        Pending* pending = m_queue.front();
        m_queue.pop_front();
        pending->m_stage = Stage::Decoding;
        // Only this thread touches the picture until it is marked decoded, and nobody lets go of it
        // before then.
        lock.unlock();
        pending->m_picture->Decode();
        lock.lock();
        pending->m_stage = Stage::Decoded;
        m_decoded.notify_all();
    }
    m_working = false;
}

void PictureDecoder::Finish(Pending& pending)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (pending.m_stage == Stage::Queued) {
        m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &pending));
        pending.m_stage = Stage::Decoded;
        return;
    }
    m_decoded.wait(lock, [&pending] { return pending.m_stage != Stage::Decoding; });
}

void PictureDecoder::Make(Pending& pending)
{
    pending.m_texture = TextureRef(LoadPictureTexture(pending.m_render, pending.m_picture, pending.m_path));
    delete std::exchange(pending.m_picture, nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    pending.m_stage = Stage::Made;
}

PictureDecoder::Stage PictureDecoder::StageOf(const Pending& pending) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return pending.m_stage;
}

TextureRef PictureDecoder::Texture(Pending& pending)
{
    if (StageOf(pending) != Stage::Made) {
        Finish(pending);
        Make(pending);
        // What waits for it holds the texture; the decoder keeps none.
        std::erase_if(m_pending, [&pending](const std::shared_ptr<Pending>& own) { return own.get() == &pending; });
    }
    return pending.m_texture;
}

int PictureDecoder::MakeTextures(int most)
{
    int made = 0;
    // Made in the order asked: a picture decoded while an older one was being looked at waits its turn.
    bool olderUnmade = false;
    std::erase_if(m_pending, [&](const std::shared_ptr<Pending>& pending) {
        const Stage stage = StageOf(*pending);
        if (pending.use_count() == 1) {
            // Nobody waits for it: taken off the queue, unless the worker is decoding it just now.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (pending->m_stage == Stage::Decoding)
                return false;
            std::erase(m_queue, pending.get());
            return true;
        }
        if (stage == Stage::Decoded && made < most && !olderUnmade) {
            Make(*pending);
            ++made;
            return true;
        }
        olderUnmade = olderUnmade || stage != Stage::Made;
        return false;
    });
    return made;
}

int PictureDecoder::Waiting() const
{
    return static_cast<int>(
        std::count_if(m_pending.begin(), m_pending.end(), [this](const std::shared_ptr<Pending>& pending) {
            return pending.use_count() > 1 && StageOf(*pending) != Stage::Made;
        }));
}

int PictureDecoder::Decoded() const
{
    return static_cast<int>(
        std::count_if(m_pending.begin(), m_pending.end(), [this](const std::shared_ptr<Pending>& pending) {
            return pending.use_count() > 1 && StageOf(*pending) == Stage::Decoded;
        }));
}
