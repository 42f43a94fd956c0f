#include "app/ui/picture_decoder.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "app/ui/picture_file.h"
#include "vantoru/picture.h"
#include "vantoru/render.h"

PictureDecoder::Pending::Pending(iRender& render, std::vector<std::uint8_t> file, std::wstring path)
    : m_render(render)
    , m_file(std::move(file))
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
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    auto pending = std::make_shared<Pending>(render, std::vector<std::uint8_t>(bytes, bytes + size), path);
    m_pending.push_back(pending);
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(pending.get());
        start = !m_working && !m_stopping;
        m_working = m_working || start;
    }
    if (start) {
        // A worker that ran out of pictures has ended or is ending.
        if (m_worker.joinable())
            m_worker.join();
        try {
            m_worker = std::thread(&PictureDecoder::Work, this);
        } catch (const std::system_error&) {
            // No thread to be had: each picture is decoded when its texture is asked for.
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
        DecodeNow(*pending, lock);
    }
    m_working = false;
}

void PictureDecoder::DecodeNow(Pending& pending, std::unique_lock<std::mutex>& lock)
{
    pending.m_stage = Stage::Decoding;
    lock.unlock();
    iPicture* picture = pending.m_render.DecodePicture(pending.m_file.data(), pending.m_file.size());
    std::vector<std::uint8_t>().swap(pending.m_file);
    lock.lock();
    pending.m_picture = picture;
    pending.m_stage = Stage::Decoded;
    m_changed.notify_all();
}

void PictureDecoder::Finish(Pending& pending)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (pending.m_stage == Stage::Queued) {
        m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &pending));
        DecodeNow(pending, lock);
        return;
    }
    m_changed.wait(lock, [&pending] { return pending.m_stage != Stage::Decoding; });
}

void PictureDecoder::Make(Pending& pending)
{
    // Only this thread touches a decoded picture.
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
    }
    return pending.m_texture;
}

int PictureDecoder::MakeTextures(int most)
{
    int made = 0;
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
        if (stage == Stage::Decoded && made < most) {
            Make(*pending);
            ++made;
        }
        return StageOf(*pending) == Stage::Made;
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
